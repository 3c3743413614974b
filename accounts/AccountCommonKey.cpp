#include "accounts/AccountCommonKey.h"

#include "platform/Registry.h"

namespace {

const char kAccountCommonRegistryKey[] = "Software\\Qorsoft\\Common\\FTP Accounts";

constexpr unsigned long kDefaultLimitMegabytes = 4;
constexpr unsigned long kMaxLimitMegabytes = 1024;

}  // namespace

wxString QueryAccountCommonValue(const wxString& name)
{
    for (const platform::RegistryRoot root : {platform::RegistryRoot::CurrentUser, platform::RegistryRoot::LocalMachine}) {
        platform::RegistryKey key;
        wxString value;
        if (key.Open(root, kAccountCommonRegistryKey) && key.QueryValue(name, value))
            return value;
    }
    return wxString();
}

std::size_t AccountFileLimit()
{
    unsigned long megabytes = 0;
    if (!QueryAccountCommonValue("Account File Limit").ToULong(&megabytes) || megabytes == 0 ||
        megabytes > kMaxLimitMegabytes)
        megabytes = kDefaultLimitMegabytes;
    return static_cast<std::size_t>(megabytes) << 20;
}
