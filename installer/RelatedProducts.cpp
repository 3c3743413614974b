/*
 * Walks the installer's list of products that share an upgrade code. Both other functions rest on
 * ListRelatedProducts: one asks for a single product, the other gathers several codes into one
 * list and publishes its size.
 */
#include "installer/RelatedProducts.h"

namespace dresline {

std::uint32_t ListRelatedProducts(const char* upgradeCode, std::vector<std::string>& products, std::uint32_t limit)
{
    for (std::uint32_t index = 0; index < limit; ++index) {
        char productCode[platform::kProductCodeBufferSize] = {};
        const std::uint32_t result = platform::MsiEnumRelatedProductsA(upgradeCode, 0, index, productCode);
        if (result != platform::kMsiSuccess)
            return result;
        // Products are appended as they are found, so those listed before an error stay in the
        // vector for the caller.
        products.emplace_back(productCode);
    }
    return platform::kMsiSuccess;
}

bool FirstRelatedProduct(const char* upgradeCode, std::string& productCode)
{
    std::vector<std::string> products;
    // The result can be ignored because an empty vector already covers both an error and no
    // product.
    ListRelatedProducts(upgradeCode, products, 1);
    if (products.empty())
        return false;
    productCode = products.front();
    return true;
}

std::uint32_t CountRelatedProducts(MSIHANDLE handle, std::span<const char* const> upgradeCodes, const char* property)
{
    std::vector<std::string> products;
    for (const char* code : upgradeCodes) {
        if (code == nullptr)
            continue;
        const std::uint32_t result = ListRelatedProducts(code, products);
        // Success here means that the limit was reached and 259 that the list ended; both are
        // normal ends.
        if (result != platform::kMsiSuccess && result != platform::kMsiNoMoreItems)
            return kActionFailed;
    }
    // The sizes add up over the codes: 3 products for one and 2 for the next give "5".
    if (products.empty() || !SetProperty(handle, property, std::to_string(products.size())))
        return kActionFailed;
    return kActionSucceeded;
}

}  // namespace dresline
