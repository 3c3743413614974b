#pragma once

namespace dresline {

// The user's mark that an upgrade of `product` ("Brindle", "Gemmet",
// "Cavendra") is being installed: the value "Installing" = "Install running"
// of "Software\Qorsoft\<product>\InstallerData". 1 done, 0 failed; clearing
// a mark that is not there fails.
int SetUpgradeFlag(const char* product);
int ClearUpgradeFlag(const char* product);

}  // namespace dresline
