/*
 * Looks for earlier installations in two ways: by asking for products related to an upgrade code,
 * and by probing the machine's Uninstall keys. The InstallShield detectors combine both, since one
 * upgrade code serves two installer kinds and only the prefixed key tells them apart.
 * DetectAllInstalls runs a product's detectors in turn and reports through installer properties.
 */
#include "installer/Detection.h"

#include "installer/RelatedProducts.h"
#include "platform/Registry.h"

namespace dresline {

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const char kInstallShieldPrefix[] = "InstallShield_";

// The related product of an InstallShield upgrade code and whether the
// InstallShield EXE installer registered it.
bool FindInstallShieldProduct(const char* upgradeCode, bool& byExe)
{
    // Only the first related product is examined. `byExe` is written only when one is found, so
    // callers must test the answer before reading it.
    std::string product;
    if (!FirstRelatedProduct(upgradeCode, product))
        return false;
    byExe = UninstallKeyExists(kInstallShieldPrefix + product);
    return true;
}

}  // namespace

bool UninstallKeyExists(const std::string& name)
{
    using platform::RegistryRoot;
    const wxString path = kUninstallKey + wxString::FromUTF8(name);
    platform::RegistryKey key;
    // Either view is enough; the native one is tried only when the 32-bit one lacks the key.
    return key.Open(RegistryRoot::LocalMachine, platform::KeyPathInView(path, platform::RegistryView::Bits32)) ||
           key.Open(RegistryRoot::LocalMachine, path);
}

std::uint32_t DetectWiseInstall(MSIHANDLE handle, const ProductCodes& codes)
{
    return CountRelatedProducts(handle, codes.wise, "WINUMPRODUCTSINSTALLED");
}

int DetectWiseMsiInstall(const ProductCodes& codes)
{
    std::string product;
    for (const char* code : codes.wiseMsi) {
        // The null check covers products with a single Wise MSI code, whose second array place is
        // empty.
        if (code != nullptr && FirstRelatedProduct(code, product))
            return 1;
    }
    return 0;
}

std::uint32_t DetectInstallShieldExe(MSIHANDLE handle, const char* upgradeCode)
{
    bool byExe = false;
    // No product and a product without the prefixed key both count as success with no property
    // set; kActionFailed is left for a property that cannot be written.
    if (!FindInstallShieldProduct(upgradeCode, byExe) || !byExe)
        return kActionSucceeded;
    return SetProperty(handle, "INSTALLSHIELDEXENUMPRODUCTSINSTALLED", "1") ? kActionSucceeded : kActionFailed;
}

int DetectInstallShieldMsi(const char* upgradeCode)
{
    bool byExe = false;
    // The left side must run first, as it fills `byExe`. A product with the prefixed key gives 0
    // here, so the same product is not reported as both kinds.
    return FindInstallShieldProduct(upgradeCode, byExe) && !byExe ? 1 : 0;
}

int DetectIndigoRoseMsi(const char* upgradeCode)
{
    std::string product;
    return FirstRelatedProduct(upgradeCode, product) ? 1 : 0;
}

int DetectIndigoRoseExe(const char* uninstallKey)
{
    return UninstallKeyExists(uninstallKey) ? 1 : 0;
}

std::uint32_t DetectAllInstalls(MSIHANDLE handle, const ProductCodes& codes, const IndigoRoseCodes& indigoRose,
                                const char* tag)
{
    // The answers of these two detectors are dropped, so a failure in one neither stops the rest
    // nor changes the final result.
    DetectWiseInstall(handle, codes);
    DetectInstallShieldExe(handle, codes.installShield);
    const struct {
        int found;
        const char* kind;
        const char* bits;
    } builds[] = {
        {DetectIndigoRoseMsi(indigoRose.msi32), "IRMSI", "32"},
        {DetectIndigoRoseMsi(indigoRose.msi64), "IRMSI", "64"},
        {DetectIndigoRoseExe(indigoRose.exeKey32), "IREXE", "32"},
        {DetectIndigoRoseExe(indigoRose.exeKey64), "IREXE", "64"},
    };
    for (const auto& build : builds) {
        if (build.found == 1)
            SetProperty(handle, (std::string(build.kind) + tag + build.bits).c_str(), "1");
    }
    return kActionSucceeded;
}

}  // namespace dresline
