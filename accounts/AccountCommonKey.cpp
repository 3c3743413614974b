/*
 * Looks up values under the common registry key, first in the user's registry file and then in the
 * machine's, and derives the size limit of account files from one of them. A limit that cannot be
 * used is replaced by the default and reported through a startup notice.
 */
#include "accounts/AccountCommonKey.h"

#include <mutex>
#include <set>

#include <wx/translation.h>

#include "platform/Registry.h"
#include "platform/StartupNotices.h"

namespace {

const char kAccountCommonRegistryKey[] = "Software\\Qorsoft\\Common\\FTP Accounts";

constexpr unsigned long kDefaultLimitMegabytes = 4;
constexpr unsigned long kMaxLimitMegabytes = 1024;

// The user is told once a run of each value of "Account File Limit" that is
// not used.
void TellLimitNotUsed(const wxString& file, const wxString& text)
{
    // Shared by all callers for the whole run, hence the lock. The set holds file and text
    // together, so the same text in the other registry file gets its own notice.
    static std::mutex lock;
    static std::set<wxString> told;
    const std::lock_guard hold(lock);
    if (told.insert(file + "\n" + text).second)
        platform::AddStartupNotice(wxString::Format(
            _("\"Account File Limit\" is \"%s\" in the registry file \"%s\": that is no whole number of megabytes "
              "from 1 to %lu, so the limit of %lu MB is used."),
            text, file, kMaxLimitMegabytes, kDefaultLimitMegabytes));
}

}  // namespace

wxString QueryAccountCommonValue(const wxString& name, wxString* file)
{
    for (const platform::RegistryRoot root : {platform::RegistryRoot::CurrentUser, platform::RegistryRoot::LocalMachine}) {
        platform::RegistryKey key;
        wxString value;
        if (key.Open(root, kAccountCommonRegistryKey) && key.QueryValue(name, value)) {
            // Left untouched when neither file has the value.
            if (file != nullptr)
                *file = platform::GetRegistryFile(root);
            return value;
        }
    }
    return wxString();
}

std::size_t AccountFileLimit()
{
    wxString file;
    const wxString text = QueryAccountCommonValue("Account File Limit", &file);
    unsigned long megabytes = 0;
    // A number outside the range is refused like a text that is no number. The shift turns
    // megabytes into bytes: 4 gives 4194304.
    if (text.ToULong(&megabytes) && megabytes >= 1 && megabytes <= kMaxLimitMegabytes)
        return static_cast<std::size_t>(megabytes) << 20;
    // An empty text, as for a missing value, takes the default without a notice.
    if (!text.empty())
        TellLimitNotUsed(file, text);
    return static_cast<std::size_t>(kDefaultLimitMegabytes) << 20;
}
