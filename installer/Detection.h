#pragma once

// The detectors of earlier installations made by other installer kinds.
// Custom actions answer 0 or 1627 and report through installer properties;
// plain detectors answer 1 (found) or 0.

#include <cstdint>
#include <string>

#include "installer/BuildData.h"
#include "installer/Properties.h"

namespace dresline {

// Whether the machine's Uninstall key `name` exists in the 32-bit or the
// native view.
bool UninstallKeyExists(const std::string& name);

// Wise: "WINUMPRODUCTSINSTALLED" := the related products of the Wise codes.
std::uint32_t DetectWiseInstall(MSIHANDLE handle, const ProductCodes& codes);
int DetectWiseMsiInstall(const ProductCodes& codes);

// InstallShield EXE: a related product that has an "InstallShield_" Uninstall
// key sets "INSTALLSHIELDEXENUMPRODUCTSINSTALLED" to 1; otherwise 0 without
// a property. The MSI detector finds the same product without that key.
std::uint32_t DetectInstallShieldExe(MSIHANDLE handle, const char* upgradeCode);
int DetectInstallShieldMsi(const char* upgradeCode);

// Indigo Rose builds, by their MSI upgrade code or their EXE Uninstall key.
int DetectIndigoRoseMsi(const char* upgradeCode);
int DetectIndigoRoseExe(const char* uninstallKey);

// Runs the product's Wise and InstallShield EXE detectors and sets "IRMSI",
// "IREXE" + `tag` + "32" / "64" to "1" for the Indigo Rose builds found.
// Always 0.
std::uint32_t DetectAllInstalls(MSIHANDLE handle, const ProductCodes& codes, const IndigoRoseCodes& indigoRose,
                                 const char* tag);

}  // namespace dresline
