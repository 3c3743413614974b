#include "accounts/SystemProxy.h"

ProxyType ResolveSystemProxyType(wxString& /*serverAddress*/, int32_t& /*port*/, wxString& /*user*/,
                                 wxString& /*password*/)
{
    return ProxyTypeNone;
}
