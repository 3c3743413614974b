#pragma once

#include "accounts/AccountProperties.h"

namespace qor {

// A property bag holding its own copy of a record.
class Base {
public:
    explicit Base(const AccountProperties& record) : properties(record) {}
    virtual ~Base() = 0;

    // Empty text for an absent key.
    wxString GetValue(const wxString& key) const;
    void SetValue(const wxString& key, const wxString& value) { properties[key] = value; }
    // Stores every pair of `values`; keys it lacks keep their values.
    void SetValues(const AccountProperties& values);
    AccountProperties GetProperties() const { return properties; }

protected:
    AccountProperties properties;
};

}  // namespace qor
