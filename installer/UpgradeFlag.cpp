/*
 * Keeps a per-user registry mark while an upgrade runs. Both functions build the path with
 * FlagKey, so they meet only when given the same product text.
 */
#include "installer/UpgradeFlag.h"

#include "platform/Registry.h"

namespace dresline {

namespace {

wxString FlagKey(const char* product)
{
    return wxString("Software\\Qorsoft\\") + product + "\\InstallerData";
}

}  // namespace

int SetUpgradeFlag(const char* product)
{
    return platform::SetRegistryValue(platform::RegistryRoot::CurrentUser, FlagKey(product), "Installing",
                                      "Install running")
               ? 1
               : 0;
}

int ClearUpgradeFlag(const char* product)
{
    // Deletes the whole InstallerData key, so other values stored in it go as well.
    return platform::DeleteRegistryTree(platform::RegistryRoot::CurrentUser, FlagKey(product)) ==
                   platform::RegistryDeletion::Deleted
               ? 1
               : 0;
}

}  // namespace dresline
