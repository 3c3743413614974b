/*
 * Expands the shared row list into a constant table, one entry per settings key, and exposes it as
 * a read-only span.
 */
#include "config/ovConfigCatalogue.h"

namespace {

const ovConfigRow kRows[] = {
#define OV_CONFIG_ROW(number, label, section, key, defaultText, store, field) \
    {number, ovConfigType::label, section, key, defaultText, ovConfigStore::store, #field},
#include "config/ovConfigRows.inc"
#undef OV_CONFIG_ROW
};

}  // namespace

std::span<const ovConfigRow> GetConfigCatalogue()
{
    return kRows;
}
