#pragma once

#include <curl/curl.h>

#include "protocols/NetProtocolFileBased.h"

namespace qor {

// The file-transfer protocol on libcurl: one easy handle per protocol object.
// Which protocol a connection speaks follows from the account.
class NetProtocolCurl : public NetProtocolFileBased {
public:
    NetProtocolCurl(const NetAccountProperties& properties, wxEvtHandler* owner);
    ~NetProtocolCurl() override;

    wxString BuildUrl(const wxString& host, int port, const wxString& path, bool asFolder) override;
    wxString GetErrorText() override;

protected:
    CURL* m_curl;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace qor
