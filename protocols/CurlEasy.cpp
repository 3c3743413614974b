#include "protocols/CurlEasy.h"

namespace qor {

CurlEasy::~CurlEasy()
{
    if (m_handle != nullptr)
        curl_easy_cleanup(m_handle);
}

CURLcode CurlEasy::SetOption(CURLoption option, long value)
{
    return curl_easy_setopt(m_handle, option, value);
}

CURLcode CurlEasy::SetOption(CURLoption option, const std::string& text)
{
    return curl_easy_setopt(m_handle, option, text.c_str());
}

CURLcode CurlEasy::SetOption(CURLoption option, void* pointer)
{
    return curl_easy_setopt(m_handle, option, pointer);
}

CURLcode CurlEasy::Perform()
{
    return curl_easy_perform(m_handle);
}

long CurlEasy::GetResponseCode()
{
    long code = 0;
    return curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK ? code : 0;
}

}  // namespace qor
