/*
 * Calls the exported path readers and upgrade flag functions on a temporary registry and checks
 * what they leave behind. A reader gets a session number and its result is read back from that
 * session's INSTALLDIR; a flag function takes no argument and its effect is read through
 * platform::RegistryKey. The steps of the path test build on one another, since keys added earlier
 * stay in the registry.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "tests/installer/InstallerMachine.h"

namespace {

using namespace dresline::test;

const std::string kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const std::string kAppPaths32 = "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

using InstallPathTest = InstallerMachine;
using UpgradeFlagTest = InstallerMachine;

TEST_F(InstallPathTest, InstallDirComesFromTheNativeViewThenThe32BitOne)
{
    const struct {
        const char* reader;
        const char* program;
    } readers[] = {
        {"GetInstallPath", "brindle32.exe"},
        {"GetInstallPathGM", "gm.exe"},
        {"GetInstallPathCV", "cavendra.exe"},
        {"GetInstallPathOV", "olvex.exe"},
    };
    for (const auto& r : readers) {
        // Starting from a known value tells a reader that leaves the property alone from one that
        // clears it.
        StartSession("INSTALLDIR=/unchanged\n");
        EXPECT_EQ(Export<CustomAction>(r.reader)(kSession), 0u) << r.reader;
        EXPECT_EQ(Property("INSTALLDIR"), "/unchanged") << r.reader << ": missing in both views";

        AddMachineKey(kAppPaths32 + r.program, std::string("Path=/opt/32 bit/") + r.program + "\n");
        EXPECT_EQ(Export<CustomAction>(r.reader)(kSession), 0u) << r.reader;
        EXPECT_EQ(Property("INSTALLDIR"), std::string("/opt/32 bit/") + r.program) << r.reader;

        // The 32-bit key is still there, so this step shows that the native view wins when both
        // have a path.
        AddMachineKey(kAppPaths + r.program, std::string("Path=/opt/native/") + r.program + "\n");
        EXPECT_EQ(Export<CustomAction>(r.reader)(kSession), 0u) << r.reader;
        EXPECT_EQ(Property("INSTALLDIR"), std::string("/opt/native/") + r.program) << r.reader;
    }

    // A value that does not fit the buffer of 260 bytes is not read.
    StartSession("INSTALLDIR=/unchanged\n");
    // The slash and 259 letters make 260 characters, which need 261 bytes with the terminating
    // null. The loop has already added a native gm.exe key; the expected result relies on this
    // later Path replacing that one.
    AddMachineKey(kAppPaths + "gm.exe", "Path=/" + std::string(259, 'x') + "\n");
    auto* decorated = reinterpret_cast<CustomAction*>(dlvsym(Library(), "_GetInstallPathGM", "4"));
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(decorated(kSession), 0u);
    EXPECT_EQ(Property("INSTALLDIR"), "/opt/32 bit/gm.exe") << "the 32-bit view still has one that fits";

    EXPECT_EQ(Export<CustomAction>("GetInstallPathCV")(kSession + 1), kFailed) << "no session to set it in";
}

TEST_F(UpgradeFlagTest, FlagsAreWrittenAndDeletedPerProduct)
{
    const struct {
        const char* flag;
        const char* deflag;
        const char* key;
    } products[] = {
        {"FlagBNUpgradeInstall", "DeFlagBNUpgradeInstall", "Software\\Qorsoft\\Brindle\\InstallerData"},
        {"FlagGMUpgradeInstall", "DeFlagGMUpgradeInstall", "Software\\Qorsoft\\Gemmet\\InstallerData"},
        {"FlagCVUpgradeInstall", "DeFlagCVUpgradeInstall", "Software\\Qorsoft\\Cavendra\\InstallerData"},
    };
    for (const auto& p : products) {
        // These functions answer 1 when they did something and 0 when not, unlike the custom
        // actions, where 0 is success.
        EXPECT_EQ(Export<PlainFunction>(p.deflag)(), 0) << p.deflag << ": nothing to delete";
        EXPECT_EQ(Export<PlainFunction>(p.flag)(), 1) << p.flag;
        platform::RegistryKey key;
        wxString value;
        ASSERT_TRUE(key.Open(platform::RegistryRoot::CurrentUser, p.key)) << p.flag;
        EXPECT_TRUE(key.QueryValue("Installing", value));
        EXPECT_EQ(value, "Install running");
        EXPECT_EQ(Export<PlainFunction>(p.deflag)(), 1) << p.deflag;
        // That the key no longer opens shows that the whole key was deleted, not just its value.
        EXPECT_FALSE(key.Open(platform::RegistryRoot::CurrentUser, p.key)) << p.deflag;
    }
}

}  // namespace
