#pragma once

#include <cstdint>

#include <wx/string.h>

#include "accounts/AccountEnums.h"

// Resolves the proxy type "Windows (Internet Explorer)". There is no system
// proxy setting to take over here: the answer is ProxyTypeNone (connect
// without a proxy) and the four outputs stay as they were.
ProxyType ResolveSystemProxyType(wxString& serverAddress, int32_t& port, wxString& user, wxString& password);
