/*
 * Runs the exported removers with a shell script in the place of msiexec. The session's
 * SystemFolder property leads the library to the script, which logs its arguments and deletes the
 * product's line from the database that AddRelatedProducts filled. The tests then read two traces:
 * Calls() for what was started and DatabaseText() for what is left. The log grows with each call,
 * so a test that checks calls one case at a time deletes it first.
 */
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "installer/BuildData.h"
#include "tests/installer/InstallerMachine.h"
#include "tests/support/TempDir.h"

namespace {

using namespace dresline;
using namespace dresline::test;

// Stands in for the system installer: records its arguments and, as the real
// one does, removes the uninstalled product from the installer database, so
// that the products after it move to lower indexes.
const char kMsiexecStub[] = R"(#!/bin/sh
printf '%s\n' "$*" >> "$(dirname "$0")/calls"
grep -v -F "$2" "$RELATED_PRODUCTS" > "$RELATED_PRODUCTS.new"
mv "$RELATED_PRODUCTS.new" "$RELATED_PRODUCTS"
exit "${MSIEXEC_EXIT:-0}"
)";

// The script learns the database's path and its own exit status from environment variables. The
// base class does not save these two, so the destructor removes them before the next test.
class RemovalTest : public InstallerMachine {
protected:
    RemovalTest()
    {
        ::chmod(WriteFile("system folder/msiexec", kMsiexecStub).c_str(), 0755);
        setenv("RELATED_PRODUCTS", Path("machine/Qorsoft/related-products.ini").c_str(), 1);
    }
    ~RemovalTest() override
    {
        unsetenv("RELATED_PRODUCTS");
        unsetenv("MSIEXEC_EXIT");
    }

    void StartRemovalSession(const std::string& more)
    {
        // The folder's name has a space in it, so the path to msiexec must reach the system as one
        // piece.
        StartSession("SystemFolder=" + Path("system folder/") + "\n" + more);
    }
    std::string Calls() const { return olvex::test::ReadFile(Path("system folder/calls")); }
};

TEST_F(RemovalTest, EveryRelatedProductIsRemovedThoughTheOthersMoveDown)
{
    const auto first = AddRelatedProducts(kBrindleCodes.wise[0], 3);
    const auto second = AddRelatedProducts(kBrindleCodes.wise[1], 1);
    const auto other = AddRelatedProducts(kGemmetCodes.wise[0], 1);
    StartRemovalSession("SILENTINSTALL=1\n");
    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallBN")(kSession), 0u);
    // After first[0] is gone, first[1] moves from index 1 to index 0. A loop that went on to index
    // 1 would skip it and remove first[2], so the log has to name all three.
    EXPECT_EQ(Calls(), "/x " + first[0] + " /qn\n/x " + first[1] + " /qn\n/x " + first[2] + " /qn\n/x " +
                           second[0] + " /qn\n");
    EXPECT_EQ(DatabaseText(), std::string(kGemmetCodes.wise[0]) + "=" + other[0] + "\n");
}

TEST_F(RemovalTest, TheUserInterfaceFollowsTheSessionProperties)
{
    // "/qn" shows no user interface and "/qb" a basic one. For the Wise removers "1" gives "/qn",
    // while "01" or no value gives "/qb". The InstallShield removers use "/qn" in both cases here,
    // and the one for Indigo follows UILevel even where SILENTINSTALL points the other way.
    const struct {
        const char* remover;
        const char* upgradeCode;
        const char* properties;
        const char* userInterface;
    } cases[] = {
        {"RemoveWiseInstallCV", kCavendraCodes.wise[1], "SILENTINSTALL=1\n", "/qn"},
        {"RemoveWiseInstallCV", kCavendraCodes.wise[1], "SILENTINSTALL=01\n", "/qb"},
        {"RemoveWiseInstallGM", kGemmetCodes.wise[0], "", "/qb"},
        {"RemoveInstallShieledBNInstallMSI", kBrindleInstallShieldMsi, "SILENTINSTALL=0\n", "/qn"},
        {"RemoveInstallShieledCVInstallMSI", kCavendraInstallShieldMsi, "", "/qn"},
        {"RemoveWiseInstallBN_ForIndigo", kBrindleCodes.wise[1], "UILevel=3\nSILENTINSTALL=0\n", "/qn"},
        {"RemoveWiseInstallBN_ForIndigo", kBrindleCodes.wise[0], "UILevel=5\nSILENTINSTALL=1\n", "/qb"},
    };
    for (const auto& c : cases) {
        ::unlink(Path("system folder/calls").c_str());
        // The script has deleted the product of the round before, so one product is registered for
        // this call.
        const std::string product = AddRelatedProducts(c.upgradeCode, 1).front();
        StartRemovalSession(c.properties);
        EXPECT_EQ(Export<CustomAction>(c.remover)(kSession), 0u) << c.remover << " " << c.properties;
        EXPECT_EQ(Calls(), "/x " + product + " " + c.userInterface + "\n") << c.remover << " " << c.properties;
    }
}

TEST_F(RemovalTest, FailuresAnswer1627)
{
    // A failing uninstall does not stop the others and is not an error.
    setenv("MSIEXEC_EXIT", "1", 1);
    AddRelatedProducts(kGemmetCodes.wise[0], 2);
    StartRemovalSession("");
    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallGM")(kSession), 0u);
    // The script deletes the line before it exits with 1, so an empty database shows that both
    // uninstalls were tried.
    EXPECT_EQ(DatabaseText(), "");
    unsetenv("MSIEXEC_EXIT");
    ::unlink(Path("system folder/calls").c_str());

    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallGM")(kSession), 0u) << "nothing to remove";

    // With nothing to remove the answer is 0, so a product is needed to bring out the failures
    // below.
    AddRelatedProducts(kGemmetCodes.wise[1], 1);
    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallGM")(kSession + 1), kFailed) << "no session";
    StartSession("SystemFolder=" + Path("nowhere/") + "\n");
    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallGM")(kSession), kFailed) << "msiexec cannot be started";

    // A line without "=" makes the enumeration fail.
    WriteDatabase("broken\n");
    StartRemovalSession("UILevel=2\n");
    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallGM")(kSession), kFailed);
    EXPECT_EQ(Export<CustomAction>("RemoveWiseInstallBN_ForIndigo")(kSession), 0u)
        << "for Indigo Rose a failing enumeration only ends its upgrade code";
    EXPECT_EQ(Calls(), "") << "nothing was started";
}

}  // namespace
