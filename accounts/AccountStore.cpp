#include "accounts/AccountStore.h"

#include "accounts/AccountStoreConfig.h"
#include "accounts/AccountStoreLegacy.h"
#include "accounts/AccountStoreSharedUTF16.h"
#include "platform/AppDataFolder.h"

std::atomic<bool> AllowAccountFileMerge{false};

namespace {

const char kConfigMarker[] = "file://";
const char kSharedUtf16Marker[] = "utf16://";
const char kLegacyMarker[] = "legacy://";

// The text after the first `marker`; false when it does not occur.
bool AfterMarker(const wxString& locator, const char* marker, wxString& rest)
{
    const size_t at = locator.find(marker);
    if (at == wxString::npos)
        return false;
    rest = locator.substr(at + wxStrlen(marker));
    return true;
}

}  // namespace

qor::AccountStore* CreateAccountStore(const wxString& locator)
{
    wxString rest;
    if (AfterMarker(locator, kConfigMarker, rest))
        return new qor::AccountStoreConfig(rest);
    if (AfterMarker(locator, kSharedUtf16Marker, rest)) {
        const size_t plus = rest.find('+');
        if (plus != wxString::npos)
            return new qor::AccountStoreSharedUTF16(rest.substr(0, plus), rest.substr(plus + 1));
    }
    if (AfterMarker(locator, kLegacyMarker, rest))
        return new qor::AccountStoreLegacy(rest);
    return nullptr;
}

wxString BuildDefaultAccountLocator(const wxString& appDataDir)
{
    const wxString folder = appDataDir + "/Qorsoft/Common/FTP Accounts/";
    return wxString("shared+") + kSharedUtf16Marker + folder + "QorFTPAccountsU.txt" + "+" + folder +
           "QorFTPAccounts.txt";
}

wxString BuildDefaultAccountLocator() { return BuildDefaultAccountLocator(platform::GetUserAppDataDir()); }
