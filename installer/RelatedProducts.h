#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "installer/Properties.h"

namespace dresline {

// No more than this many products are asked for per upgrade code.
constexpr std::uint32_t kMaxRelatedProducts = 20;

// Asks for the products related to `upgradeCode` at indexes 0, 1, ... and
// appends them to `products`, at most `limit` of them. Answers the result
// that ended the walk: 259 after the last product, 0 when `limit` products
// were found, anything else when the installer failed.
std::uint32_t ListRelatedProducts(const char* upgradeCode, std::vector<std::string>& products,
                                  std::uint32_t limit = kMaxRelatedProducts);

// The product at index 0, when there is one.
bool FirstRelatedProduct(const char* upgradeCode, std::string& productCode);

// Counts the related products of every upgrade code (absent ones, nullptr,
// skipped) and sets `property` to the count in decimal: 0 when it was set,
// 1627 when an enumeration failed, nothing was found or setting failed.
std::uint32_t CountRelatedProducts(MSIHANDLE handle, std::span<const char* const> upgradeCodes,
                                   const char* property);

}  // namespace dresline
