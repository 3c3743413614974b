/*
 * Checks the installer's exported detectors against a machine and session set up by the fixture. A
 * test adds products under upgrade codes or uninstall keys, calls a detector by its export name
 * and reads the answer. Detectors run as custom actions take a session, return a status and report
 * through its properties; the plain ones take nothing and return 0 or 1. What a test adds stays
 * until the database is written anew, and properties stay until a new session starts, so the order
 * of steps within a test matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/BuildData.h"
#include "tests/installer/InstallerMachine.h"

namespace {

using namespace dresline;
using namespace dresline::test;

const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// On 64-bit Windows, 32-bit programs have their uninstall keys under Wow6432Node, so a product may
// be found in either branch.
const std::string kUninstall32 = "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

using DetectionTest = InstallerMachine;

TEST_F(DetectionTest, WiseCountsAtMostTwentyProductsPerUpgradeCode)
{
    // The limit shows where 21 products count as 20, under the first code or the second. Counts of
    // two codes are added: 2 and 3 give 5. When nothing is found the detector fails and leaves its
    // property unset.
    const struct {
        const char* detector;
        const ProductCodes& codes;
        int first;
        int second;
        const char* count;  // nullptr: nothing found
    } cases[] = {
        {"DetectWiseInstallBN", kBrindleCodes, 21, 0, "20"},
        {"DetectWiseInstallGM", kGemmetCodes, 2, 3, "5"},
        {"DetectWiseInstallCV", kCavendraCodes, 0, 21, "20"},
        {"DetectWiseInstallPY", kShredderCodes, 1, 0, "1"},
        {"DetectWiseInstallBN", kBrindleCodes, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        // An empty database and a new session drop what the previous row left; otherwise the last
        // row would still find the first row's products.
        WriteDatabase("");
        StartSession("");
        AddRelatedProducts(c.codes.wise[0], c.first);
        // A product may have just one Wise code, with null in the second place; `second` is then
        // ignored.
        if (c.codes.wise[1] != nullptr)
            AddRelatedProducts(c.codes.wise[1], c.second);
        // Products of other upgrade codes do not count.
        AddRelatedProducts(c.codes.wiseMsi[0], 1);
        EXPECT_EQ(Export<CustomAction>(c.detector)(kSession), c.count ? 0u : kFailed) << c.detector << c.first;
        EXPECT_EQ(Property("WINUMPRODUCTSINSTALLED"), c.count ? c.count : "<none>") << c.detector << c.first;
    }

    WriteDatabase("not a database line\n");
    EXPECT_EQ(Export<CustomAction>("DetectWiseInstallBN")(kSession), kFailed);
    WriteDatabase("");
    AddRelatedProducts(kBrindleCodes.wise[0], 1);
    // The product added just above would be found, so the failure comes from the session alone.
    EXPECT_EQ(Export<CustomAction>("DetectWiseInstallBN")(kSession + 1), kFailed) << "a session that is not there";
}

TEST_F(DetectionTest, WiseMsiLooksAtEitherUpgradeCode)
{
    // The steps build on one another: nothing, then a product under a Wise EXE code, then one
    // under the second MSI code. The check on PY below uses the first MSI code, so both places in
    // the array are covered.
    auto detect = Export<PlainFunction>("DetectWiseMSIInstallGM");
    EXPECT_EQ(detect(), 0);
    AddRelatedProducts(kGemmetCodes.wise[1], 1);
    EXPECT_EQ(detect(), 0) << "a Wise EXE product is no MSI product";
    AddRelatedProducts(kGemmetCodes.wiseMsi[1], 1);
    EXPECT_EQ(detect(), 1);
    AddRelatedProducts(kShredderCodes.wiseMsi[0], 1);
    EXPECT_EQ(Export<PlainFunction>("DetectWiseMSIInstallPY")(), 1);
}

// A related product alone counts as an MSI install; an uninstall key named "InstallShield_" plus
// its product code turns it into an EXE install. The EXE detector returns 0 even when it finds
// nothing, unlike the Wise one, so its property has to be read.
TEST_F(DetectionTest, TheInstallShieldUninstallKeyTellsExeFromMsi)
{
    auto exe = Export<CustomAction>("DetectInstallShieldEXECV");
    auto msi = Export<PlainFunction>("DetectInstallShieldMSICV");
    EXPECT_EQ(exe(kSession), 0u);
    EXPECT_EQ(msi(), 0);

    AddRelatedProducts(kCavendraCodes.installShield, 1);
    EXPECT_EQ(exe(kSession), 0u);
    EXPECT_EQ(Property("INSTALLSHIELDEXENUMPRODUCTSINSTALLED"), "<none>");
    EXPECT_EQ(msi(), 1) << "without its InstallShield_ key the product was installed from an MSI";

    for (const std::string& branch : {kUninstall32, kUninstall}) {
        WriteDatabase("");
        StartSession("");
        // The key must carry the code of the product just added, which AddRelatedProducts hands
        // back.
        AddMachineKey(branch + "InstallShield_" + AddRelatedProducts(kGemmetCodes.installShield, 1).front());
        EXPECT_EQ(Export<CustomAction>("DetectInstallShieldEXEGM")(kSession), 0u) << branch;
        EXPECT_EQ(Property("INSTALLSHIELDEXENUMPRODUCTSINSTALLED"), "1") << branch;
        EXPECT_EQ(Export<PlainFunction>("DetectInstallShieldMSIGM")(), 0) << branch;
    }

    // Only the session is renewed here; the products and keys of the loop's last turn remain.
    StartSession("");
    AddMachineKey(kUninstall + "InstallShield_" + AddRelatedProducts(kOlvexInstallShield64, 1).front());
    // The product stands under the 64-bit upgrade code, so the 32-bit detector succeeds without
    // setting the property, and the 64-bit one then counts it.
    EXPECT_EQ(Export<CustomAction>("DetectInstallShieldEXEOV32")(kSession), 0u);
    EXPECT_EQ(Property("INSTALLSHIELDEXENUMPRODUCTSINSTALLED"), "<none>");
    EXPECT_EQ(Export<CustomAction>("DetectInstallShieldEXEOV64")(kSession), 0u);
    EXPECT_EQ(Property("INSTALLSHIELDEXENUMPRODUCTSINSTALLED"), "1");
}

TEST_F(DetectionTest, InstallShieldMsiProductsAreCounted)
{
    // Finding nothing is a failure here, with the property left unset. BN and CV report under
    // property names of their own, so the second count does not overwrite the first.
    auto detect = Export<CustomAction>("DetectInstallShieldBNInstallMSI");
    EXPECT_EQ(detect(kSession), kFailed);
    EXPECT_EQ(Property("BNMSINUMPRODUCTSINSTALLED"), "<none>");
    AddRelatedProducts(kBrindleInstallShieldMsi, 2);
    EXPECT_EQ(detect(kSession), 0u);
    EXPECT_EQ(Property("BNMSINUMPRODUCTSINSTALLED"), "2");
    AddRelatedProducts(kCavendraInstallShieldMsi, 1);
    EXPECT_EQ(Export<CustomAction>("DetectInstallShieldCVInstallMSI")(kSession), 0u);
    EXPECT_EQ(Property("CVMSINUMPRODUCTSINSTALLED"), "1");
}

TEST_F(DetectionTest, DetectAllSetsTheIndigoRosePropertiesOfWhatIsThere)
{
    // One product of each kind is added, in opposite widths: the MSI as 64-bit, the EXE as 32-bit.
    // A detector that mixed up the two would set the wrong pair of properties.
    AddRelatedProducts(kGemmetIndigoRose.msi64, 1);
    AddMachineKey(kUninstall32 + kGemmetIndigoRose.exeKey32);
    AddRelatedProducts(kGemmetCodes.wise[0], 3);
    EXPECT_EQ(Export<CustomAction>("DetectAllInstallsGM")(kSession), 0u);
    EXPECT_EQ(Property("IRMSIGM32"), "<none>");
    EXPECT_EQ(Property("IRMSIGM64"), "1");
    EXPECT_EQ(Property("IREXEGM32"), "1");
    EXPECT_EQ(Property("IREXEGM64"), "<none>");
    EXPECT_EQ(Property("WINUMPRODUCTSINSTALLED"), "3") << "the Wise detector ran too";

    AddMachineKey(kUninstall + kBrindleIndigoRose.exeKey64);
    AddRelatedProducts(kBrindleIndigoRose.msi32, 1);
    EXPECT_EQ(Export<CustomAction>("DetectAllInstalls")(kSession), 0u);
    EXPECT_EQ(Property("IRMSIBN32"), "1");
    EXPECT_EQ(Property("IREXEBN64"), "1");
    EXPECT_EQ(Property("IREXEBN32"), "<none>");

    // The plain functions answer from the same machine: Gemmet has the 64-bit MSI and the 32-bit
    // EXE, Brindle the 64-bit EXE, and Cavendra nothing.
    const struct {
        const char* detector;
        int expected;
    } plain[] = {
        {"DetectInstallIndigoRoseMSIGM_64bit", 1}, {"DetectInstallIndigoRoseMSIGM_32bit", 0},
        {"DetectInstallIndigoRoseEXEGM_32bit", 1}, {"DetectInstallIndigoRoseEXEGM_64bit", 0},
        {"DetectInstallIndigoRoseEXEBN_64bit", 1}, {"DetectInstallIndigoRoseMSICV_32bit", 0},
    };
    for (const auto& c : plain)
        EXPECT_EQ(Export<PlainFunction>(c.detector)(), c.expected) << c.detector;
}

// The combined detectors return 0 even with a broken database or an unknown session, where
// DetectWiseInstallBN on its own returns kFailed. Their return value therefore says nothing about
// what was found.
TEST_F(DetectionTest, DetectAllAnswersSuccessWhenEverythingFails)
{
    WriteDatabase("broken\n");
    for (const char* detector : {"DetectAllInstalls", "DetectAllInstallsGM", "DetectAllInstallsCV",
                                 "DetectAllInstallsOV"}) {
        EXPECT_EQ(Export<CustomAction>(detector)(kSession), 0u) << detector;
        EXPECT_EQ(Export<CustomAction>(detector)(kSession + 1), 0u) << detector << " without a session";
    }
}

}  // namespace
