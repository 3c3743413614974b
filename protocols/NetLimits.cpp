#include "protocols/NetLimits.h"

#include <mutex>
#include <optional>

#include "platform/Registry.h"

namespace qor {

namespace {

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
        if (key.Open(root, "Software\\Qorsoft\\Olvex\\Network") && key.QueryValue(name, text)) {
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
        ReadLimit("Listing Entry Limit", read.listingEntryLimit);
        ReadLimit("Listing Byte Limit", read.listingByteLimit);
        ReadLimit("Listing Time Limit", read.listingSeconds);
        ReadLimit("Folder Depth Limit", read.folderDepthLimit);
        ReadLimit("Folder Entry Limit", read.folderEntryLimit);
        ReadLimit("Folder Walk Time Limit", read.folderWalkSeconds);
        ReadLimit("Folder Walk Byte Limit", read.folderWalkBytes);
        limits = read;
    }
    return *limits;
}

void SetNetLimits(const NetLimits& value)
{
    std::lock_guard lock(limitsLock);
    limits = value;
}

}  // namespace qor
