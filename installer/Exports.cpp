// Every function the library exports, with C linkage; nothing else is
// visible. Custom actions take the installer handle and answer 0 or 1627;
// plain functions answer 1 or 0.

#include <cstdint>
#include <iterator>

#include "installer/BuildData.h"
#include "installer/DesktopEntry.h"
#include "installer/Detection.h"
#include "installer/HandlerRelease.h"
#include "installer/InstallPath.h"
#include "installer/RelatedProducts.h"
#include "installer/Removal.h"
#include "installer/ShellIntegration.h"
#include "installer/UpgradeFlag.h"

// C linkage keeps each name below unmangled, so a caller can look an export up by exactly the text
// written here; it also means that no two exports may share a name. Default visibility keeps the
// symbol in the library's dynamic table even when the compiler is told to hide symbols. Renaming a
// function below therefore changes the interface that installers bind to.
#define DRESLINE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace dresline;
using Result = std::uint32_t;

// Detection of earlier installations.

DRESLINE_EXPORT Result DetectWiseInstallBN(MSIHANDLE handle) { return DetectWiseInstall(handle, kBrindleCodes); }
DRESLINE_EXPORT Result DetectWiseInstallGM(MSIHANDLE handle) { return DetectWiseInstall(handle, kGemmetCodes); }
DRESLINE_EXPORT Result DetectWiseInstallCV(MSIHANDLE handle) { return DetectWiseInstall(handle, kCavendraCodes); }
// PY goes with kShredderCodes. The suffix does not follow from the table's name, so match new PY
// exports by the table used here.
DRESLINE_EXPORT Result DetectWiseInstallPY(MSIHANDLE handle) { return DetectWiseInstall(handle, kShredderCodes); }

// These take no installer handle, so they have no session whose properties they could set: the
// return value is the caller's answer.
DRESLINE_EXPORT int DetectWiseMSIInstallBN() { return DetectWiseMsiInstall(kBrindleCodes); }
DRESLINE_EXPORT int DetectWiseMSIInstallGM() { return DetectWiseMsiInstall(kGemmetCodes); }
DRESLINE_EXPORT int DetectWiseMSIInstallCV() { return DetectWiseMsiInstall(kCavendraCodes); }
DRESLINE_EXPORT int DetectWiseMSIInstallPY() { return DetectWiseMsiInstall(kShredderCodes); }

DRESLINE_EXPORT Result DetectInstallShieldEXEBN(MSIHANDLE handle)
{
    // Only the InstallShield member of the product's codes is passed on, where the Wise checks
    // above receive the whole set.
    return DetectInstallShieldExe(handle, kBrindleCodes.installShield);
}
DRESLINE_EXPORT Result DetectInstallShieldEXEGM(MSIHANDLE handle)
{
    return DetectInstallShieldExe(handle, kGemmetCodes.installShield);
}
DRESLINE_EXPORT Result DetectInstallShieldEXECV(MSIHANDLE handle)
{
    return DetectInstallShieldExe(handle, kCavendraCodes.installShield);
}
DRESLINE_EXPORT Result DetectInstallShieldEXEPY(MSIHANDLE handle)
{
    return DetectInstallShieldExe(handle, kShredderCodes.installShield);
}
DRESLINE_EXPORT Result DetectInstallShieldEXEOV32(MSIHANDLE handle)
{
    // OV has separate 32-bit and 64-bit constants instead of a table of codes, hence two exports
    // where the other products have one.
    return DetectInstallShieldExe(handle, kOlvexInstallShield32);
}
DRESLINE_EXPORT Result DetectInstallShieldEXEOV64(MSIHANDLE handle)
{
    return DetectInstallShieldExe(handle, kOlvexInstallShield64);
}

DRESLINE_EXPORT int DetectInstallShieldMSIBN() { return DetectInstallShieldMsi(kBrindleCodes.installShield); }
DRESLINE_EXPORT int DetectInstallShieldMSIGM() { return DetectInstallShieldMsi(kGemmetCodes.installShield); }
DRESLINE_EXPORT int DetectInstallShieldMSICV() { return DetectInstallShieldMsi(kCavendraCodes.installShield); }

DRESLINE_EXPORT Result DetectInstallShieldBNInstallMSI(MSIHANDLE handle)
{
    // The braces make a span of length 1 over a single constant, so no array is needed. Finding no
    // product is answered with 1627 and leaves the property unset; two related products would set
    // it to "2".
    return CountRelatedProducts(handle, {&kBrindleInstallShieldMsi, 1}, "BNMSINUMPRODUCTSINSTALLED");
}
DRESLINE_EXPORT Result DetectInstallShieldCVInstallMSI(MSIHANDLE handle)
{
    // The property differs from the one used for BN, so both counts can stand side by side in one
    // installer session.
    return CountRelatedProducts(handle, {&kCavendraInstallShieldMsi, 1}, "CVMSINUMPRODUCTSINSTALLED");
}

DRESLINE_EXPORT int DetectInstallIndigoRoseMSIBN_32bit() { return DetectIndigoRoseMsi(kBrindleIndigoRose.msi32); }
DRESLINE_EXPORT int DetectInstallIndigoRoseMSIBN_64bit() { return DetectIndigoRoseMsi(kBrindleIndigoRose.msi64); }
DRESLINE_EXPORT int DetectInstallIndigoRoseMSIGM_32bit() { return DetectIndigoRoseMsi(kGemmetIndigoRose.msi32); }
DRESLINE_EXPORT int DetectInstallIndigoRoseMSIGM_64bit() { return DetectIndigoRoseMsi(kGemmetIndigoRose.msi64); }
DRESLINE_EXPORT int DetectInstallIndigoRoseMSICV_32bit() { return DetectIndigoRoseMsi(kCavendraIndigoRose.msi32); }
DRESLINE_EXPORT int DetectInstallIndigoRoseMSICV_64bit() { return DetectIndigoRoseMsi(kCavendraIndigoRose.msi64); }

// These pass a registry key of the product's Indigo Rose data, while the MSI checks above pass its
// msi32 or msi64 member. Keep the 32 and 64 in the member name in step with the export's suffix.
DRESLINE_EXPORT int DetectInstallIndigoRoseEXEBN_32bit() { return DetectIndigoRoseExe(kBrindleIndigoRose.exeKey32); }
DRESLINE_EXPORT int DetectInstallIndigoRoseEXEBN_64bit() { return DetectIndigoRoseExe(kBrindleIndigoRose.exeKey64); }
DRESLINE_EXPORT int DetectInstallIndigoRoseEXEGM_32bit() { return DetectIndigoRoseExe(kGemmetIndigoRose.exeKey32); }
DRESLINE_EXPORT int DetectInstallIndigoRoseEXEGM_64bit() { return DetectIndigoRoseExe(kGemmetIndigoRose.exeKey64); }
DRESLINE_EXPORT int DetectInstallIndigoRoseEXECV_32bit() { return DetectIndigoRoseExe(kCavendraIndigoRose.exeKey32); }
DRESLINE_EXPORT int DetectInstallIndigoRoseEXECV_64bit() { return DetectIndigoRoseExe(kCavendraIndigoRose.exeKey64); }

DRESLINE_EXPORT Result DetectAllInstalls(MSIHANDLE handle)
{
    // Four arguments select the overload in the dresline namespace, not this one-argument export,
    // so the call does not recurse. The same holds for the matching call with fewer letters in its
    // name: only the argument count tells the two apart.
    return DetectAllInstalls(handle, kBrindleCodes, kBrindleIndigoRose, "BN");
}
DRESLINE_EXPORT Result DetectAllInstallsGM(MSIHANDLE handle)
{
    return DetectAllInstalls(handle, kGemmetCodes, kGemmetIndigoRose, "GM");
}
DRESLINE_EXPORT Result DetectAllInstallsCV(MSIHANDLE handle)
{
    return DetectAllInstalls(handle, kCavendraCodes, kCavendraIndigoRose, "CV");
}
DRESLINE_EXPORT Result DetectAllInstallsOV(MSIHANDLE handle)
{
    // The second check runs whatever the first answers, and both results are dropped. The export
    // answers 0 in either case, so its return value does not tell whether a check failed.
    DetectInstallShieldExe(handle, kOlvexInstallShield32);
    DetectInstallShieldExe(handle, kOlvexInstallShield64);
    return kActionSucceeded;
}

// Removal of earlier installations.

DRESLINE_EXPORT Result RemoveWiseInstallBN(MSIHANDLE handle)
{
    // With false, the SILENTINSTALL property decides between a quiet removal and one with a basic
    // interface.
    return RemoveRelatedProducts(handle, kBrindleCodes.wise, false);
}
DRESLINE_EXPORT Result RemoveWiseInstallGM(MSIHANDLE handle)
{
    return RemoveRelatedProducts(handle, kGemmetCodes.wise, false);
}
DRESLINE_EXPORT Result RemoveWiseInstallCV(MSIHANDLE handle)
{
    return RemoveRelatedProducts(handle, kCavendraCodes.wise, false);
}
DRESLINE_EXPORT Result RemoveWiseInstallBN_ForIndigo(MSIHANDLE handle)
{
    // This variant takes its interface level from UILevel instead of SILENTINSTALL, and a failing
    // enumeration does not make it answer 1627.
    return RemoveRelatedProductsForIndigoRose(handle, kBrindleCodes.wise);
}
DRESLINE_EXPORT Result RemoveInstallShieledBNInstallMSI(MSIHANDLE handle)
{
    // With true, the removal is quiet whatever SILENTINSTALL holds, though that property must
    // still be readable.
    return RemoveRelatedProducts(handle, {&kBrindleInstallShieldMsi, 1}, true);
}
DRESLINE_EXPORT Result RemoveInstallShieledCVInstallMSI(MSIHANDLE handle)
{
    return RemoveRelatedProducts(handle, {&kCavendraInstallShieldMsi, 1}, true);
}

// Upgrade flags.

DRESLINE_EXPORT int FlagBNUpgradeInstall() { return SetUpgradeFlag("Brindle"); }
DRESLINE_EXPORT int FlagGMUpgradeInstall() { return SetUpgradeFlag("Gemmet"); }
DRESLINE_EXPORT int FlagCVUpgradeInstall() { return SetUpgradeFlag("Cavendra"); }
// The text must equal the one given to the matching Flag export, because it becomes part of the
// registry path. Clearing twice in a row answers 1 and then 0, since the second call finds no
// mark.
DRESLINE_EXPORT int DeFlagBNUpgradeInstall() { return ClearUpgradeFlag("Brindle"); }
DRESLINE_EXPORT int DeFlagGMUpgradeInstall() { return ClearUpgradeFlag("Gemmet"); }
DRESLINE_EXPORT int DeFlagCVUpgradeInstall() { return ClearUpgradeFlag("Cavendra"); }

// Install paths. The compare tool's installers know the export only by its
// decorated name: the alias below carries it, as version "4" of
// "_GetInstallPathGM" (the ELF spelling of "_GetInstallPathGM@4").

DRESLINE_EXPORT Result GetInstallPath(MSIHANDLE handle) { return SetInstallDirFromAppPaths(handle, "brindle32.exe"); }
// The program name is the name of the App Paths subkey to read. A product without an entry still
// gives 0, with INSTALLDIR left as it was, so 0 does not prove that a path was found.
DRESLINE_EXPORT Result GetInstallPathGM(MSIHANDLE handle) { return SetInstallDirFromAppPaths(handle, "gm.exe"); }
DRESLINE_EXPORT Result GetInstallPathCV(MSIHANDLE handle) { return SetInstallDirFromAppPaths(handle, "cavendra.exe"); }
DRESLINE_EXPORT Result GetInstallPathOV(MSIHANDLE handle) { return SetInstallDirFromAppPaths(handle, "olvex.exe"); }

// The .set line gives the second name the address of GetInstallPathGM, so both run the same code
// without a wrapper. It has to stay in the source file that defines the function, and it relies on
// C linkage: with a mangled name the plain symbol would not be found.
__asm__(".globl \"_GetInstallPathGM@4\"\n"
        ".type \"_GetInstallPathGM@4\", @function\n"
        ".set \"_GetInstallPathGM@4\", GetInstallPathGM\n");

// Shell integration. The two middle arguments of IntegrateWithShell are not
// used.

DRESLINE_EXPORT int IntegrateWithShell(int add, int, int, int kind, const char* installFolder)
{
    // Any non-zero `add` adds and 0 removes. The folder is not looked at when removing, so it may
    // then be null.
    return dresline::IntegrateWithShell(add != 0, kind, installFolder);
}

DRESLINE_EXPORT int RemoveShell(int kind, const char* installFolder)
{
    // No registry key or desktop entry is touched here: the programs are moved aside and copied
    // back. Taking the integration away is IntegrateWithShell with `add` 0.
    return ReleaseHandlerPrograms(kind, installFolder);
}

// Asks the file managers to read the changed entries again.
DRESLINE_EXPORT int RunWindowsExplorer()
{
    // The outcome of the update is not looked at, so the answer is 1 even when it achieves
    // nothing.
    StartDesktopDatabaseUpdate();
    return 1;
}
