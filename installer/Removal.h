#pragma once

// Removal of earlier installations with msiexec. Each upgrade code's related
// products (at most 20) are listed before the first is removed: removing one
// moves the others to lower indexes, so removing while counting up would
// pass some over.

#include <cstdint>
#include <span>

#include "installer/Properties.h"

namespace dresline {

// Removes the related products of every upgrade code (absent ones, nullptr,
// skipped): quietly ("/qn") when "SILENTINSTALL" is exactly "1" or when
// `alwaysQuiet`, else with a basic interface ("/qb"). 1627 when a property
// cannot be read, an enumeration fails (after removing what it listed) or an
// uninstall could not be run; else 0.
std::uint32_t RemoveRelatedProducts(MSIHANDLE handle, std::span<const char* const> upgradeCodes, bool alwaysQuiet);

// The same for the Indigo Rose installer, which gives its interface level in
// "UILevel": quiet when it is 3 or less. A failing enumeration ends only its
// own upgrade code.
std::uint32_t RemoveRelatedProductsForIndigoRose(MSIHANDLE handle, std::span<const char* const> upgradeCodes);

}  // namespace dresline
