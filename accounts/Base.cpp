/*
 * Looks up and merges the key and value texts of one record.
 */
#include "accounts/Base.h"

namespace qor {

// Pure virtual, yet derived destructors call it, so it needs a body.
Base::~Base() = default;

wxString Base::GetValue(const wxString& key) const
{
    const auto found = properties.find(key);
    return found == properties.end() ? wxString() : found->second;
}

void Base::SetValues(const AccountProperties& values)
{
    for (const auto& [key, value] : values)
        properties[key] = value;
}

}  // namespace qor
