#include "protocols/NetLimits.h"

#include <mutex>
#include <optional>

#include <wx/intl.h>

#include "platform/Registry.h"

namespace qor {

namespace {

constexpr char kNetworkKey[] = "Software\\Qorsoft\\Olvex\\Network";

// The settings of the bounds, as the registry file names them.
constexpr char kListingEntryLimit[] = "Listing Entry Limit";
constexpr char kListingByteLimit[] = "Listing Byte Limit";
constexpr char kListingTimeLimit[] = "Listing Time Limit";
constexpr char kFolderDepthLimit[] = "Folder Depth Limit";
constexpr char kFolderEntryLimit[] = "Folder Entry Limit";
constexpr char kFolderWalkTimeLimit[] = "Folder Walk Time Limit";
constexpr char kFolderWalkByteLimit[] = "Folder Walk Byte Limit";

std::mutex limitsLock;
std::optional<NetLimits> limits;

// The positive number under `name`, from the user's file, else the machine's.
template <class Number>
void ReadLimit(const char* name, Number& value)
{
    for (const platform::RegistryRoot root : {platform::RegistryRoot::CurrentUser, platform::RegistryRoot::LocalMachine}) {
        platform::RegistryKey key;
        wxString text;
        long number = 0;
        if (key.Open(root, kNetworkKey) && key.QueryValue(name, text)) {
            if (text.ToLong(&number) && number > 0)
                value = static_cast<Number>(number);
            return;
        }
    }
}

}  // namespace

NetLimits GetNetLimits()
{
    std::lock_guard lock(limitsLock);
    if (!limits) {
        NetLimits read;
        ReadLimit("Connect Timeout", read.connectTimeout);
        ReadLimit("Response Timeout", read.responseTimeout);
        ReadLimit("Low Speed Timeout", read.lowSpeedTimeout);
        ReadLimit(kListingEntryLimit, read.listingEntryLimit);
        ReadLimit(kListingByteLimit, read.listingByteLimit);
        ReadLimit(kListingTimeLimit, read.listingSeconds);
        ReadLimit(kFolderDepthLimit, read.folderDepthLimit);
        ReadLimit(kFolderEntryLimit, read.folderEntryLimit);
        ReadLimit(kFolderWalkTimeLimit, read.folderWalkSeconds);
        ReadLimit(kFolderWalkByteLimit, read.folderWalkBytes);
        limits = read;
    }
    return *limits;
}

void SetNetLimits(const NetLimits& value)
{
    std::lock_guard lock(limitsLock);
    limits = value;
}

wxString NetBoundMessage(NetBound bound, const NetLimits& limits)
{
    // What stopped, with the bound's value; the setting; the unit it counts in.
    struct Text {
        const char* stop;
        long value;
        const char* setting;
        const char* unit;
    };
    const Text text = [&]() -> Text {
        switch (bound) {
        case NetBound::ListingEntries:
            return {wxTRANSLATE("The listing was stopped: it ran past its limit of %ld entries."),
                    limits.listingEntryLimit, kListingEntryLimit, wxTRANSLATE("entries")};
        case NetBound::ListingBytes:
            return {wxTRANSLATE("The listing was stopped: it ran past its limit of %ld bytes."),
                    limits.listingByteLimit, kListingByteLimit, wxTRANSLATE("bytes")};
        case NetBound::ListingTime:
            return {wxTRANSLATE("The listing was stopped: it ran past its time limit of %ld seconds."),
                    limits.listingSeconds, kListingTimeLimit, wxTRANSLATE("seconds")};
        case NetBound::WalkDepth:
            return {wxTRANSLATE("Folders more than %ld levels below the start were not entered."),
                    limits.folderDepthLimit, kFolderDepthLimit, wxTRANSLATE("levels")};
        case NetBound::WalkEntries:
            return {wxTRANSLATE("The folder walk stopped at its limit of %ld entries; what it found before is kept."),
                    limits.folderEntryLimit, kFolderEntryLimit, wxTRANSLATE("entries")};
        case NetBound::WalkBytes:
            return {wxTRANSLATE("The folder walk stopped at its limit of %ld bytes held; what it found before is "
                                "kept."),
                    limits.folderWalkBytes, kFolderWalkByteLimit, wxTRANSLATE("bytes")};
        case NetBound::WalkTime:
            break;
        }
        // NetBound::WalkTime
        return {wxTRANSLATE("The folder walk stopped at its time limit of %ld seconds; what it found before is "
                            "kept."),
                limits.folderWalkSeconds, kFolderWalkTimeLimit, wxTRANSLATE("seconds")};
    }();
    return wxString::Format(wxGetTranslation(text.stop), text.value) + " " +
           wxString::Format(_("A larger limit in %s can be set as \"%s\" under [%s] in the registry file."),
                            wxGetTranslation(text.unit), text.setting, kNetworkKey);
}

}  // namespace qor
