#include "protocols/NetProtocolCurl.h"

namespace qor {

NetProtocolCurl::NetProtocolCurl(const NetAccountProperties& properties, wxEvtHandler* owner)
    : NetProtocolFileBased(properties, owner), m_curl(curl_easy_init())
{
}

NetProtocolCurl::~NetProtocolCurl()
{
    if (m_curl != nullptr)
        curl_easy_cleanup(m_curl);
}

wxString NetProtocolCurl::BuildUrl(const wxString& host, int port, const wxString& path, bool asFolder)
{
    NetAccountAddress address = m_account->GetAddress();
    address.serverAddress = host;
    address.port = port;
    return BuildNetUrl(address, path, asFolder);
}

wxString NetProtocolCurl::GetErrorText()
{
    return wxString::FromUTF8(m_errorBuffer);
}

}  // namespace qor
