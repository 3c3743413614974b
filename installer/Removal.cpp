/*
 * Uninstalls the products related to a set of upgrade codes, one msiexec run after another. The
 * two public functions read the system folder and an interface setting, turn the setting into a
 * msiexec switch and leave the work to RemoveAll. Both properties are read before the first
 * removal, so an unreadable one ends the call with everything still installed.
 */
#include "installer/Removal.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "installer/RelatedProducts.h"
#include "installer/Uninstaller.h"

namespace dresline {

namespace {

const char kQuiet[] = "/qn";
const char kBasicInterface[] = "/qb";

// Removes the related products of each upgrade code. `stopOnEnumerationError`
// makes a failing enumeration end the whole removal with 1627.
std::uint32_t RemoveAll(std::span<const char* const> upgradeCodes, const std::string& systemFolder,
                        const char* userInterface, bool stopOnEnumerationError)
{
    // Remembers a failed uninstall without stopping: the remaining products are still tried, and
    // the final answer is 1627.
    bool failed = false;
    for (const char* code : upgradeCodes) {
        if (code == nullptr)
            continue;
        std::vector<std::string> products;
        const std::uint32_t result = ListRelatedProducts(code, products);
        for (const std::string& product : products) {
            if (!Uninstall(systemFolder, product, userInterface))
                failed = true;
        }
        // Tested after the inner loop so that products listed before the error are still removed.
        // When the flag is false, the error is dropped and does not count as a failure.
        if (stopOnEnumerationError && result != platform::kMsiSuccess && result != platform::kMsiNoMoreItems)
            return kActionFailed;
    }
    return failed ? kActionFailed : kActionSucceeded;
}

}  // namespace

std::uint32_t RemoveRelatedProducts(MSIHANDLE handle, std::span<const char* const> upgradeCodes, bool alwaysQuiet)
{
    std::string systemFolder;
    std::string silent;
    if (!GetProperty(handle, "SystemFolder", systemFolder) || !GetProperty(handle, "SILENTINSTALL", silent))
        return kActionFailed;
    // The comparison is exact: "1" is quiet, while "01" or an empty value gives the basic
    // interface.
    const char* userInterface = alwaysQuiet || silent == "1" ? kQuiet : kBasicInterface;
    return RemoveAll(upgradeCodes, systemFolder, userInterface, true);
}

std::uint32_t RemoveRelatedProductsForIndigoRose(MSIHANDLE handle, std::span<const char* const> upgradeCodes)
{
    std::string systemFolder;
    std::string level;
    if (!GetProperty(handle, "SystemFolder", systemFolder) || !GetProperty(handle, "UILevel", level))
        return kActionFailed;
    // atoi gives 0 for text that is not a number, so an empty level counts as quiet; "3" is quiet
    // too, and "5" shows the basic interface.
    const char* userInterface = std::atoi(level.c_str()) <= 3 ? kQuiet : kBasicInterface;
    return RemoveAll(upgradeCodes, systemFolder, userInterface, false);
}

}  // namespace dresline
