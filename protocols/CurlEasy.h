#pragma once

#include <string>

#include <curl/curl.h>

namespace qor {

// One libcurl easy handle, behind a seam so that tests can record the
// options a connection sets and script what a transfer answers.
class CurlEasy {
public:
    CurlEasy() : m_handle(curl_easy_init()) {}
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;
    virtual ~CurlEasy();

    // False when libcurl could not make the handle.
    virtual bool IsValid() const { return m_handle != nullptr; }
    virtual CURLcode SetOption(CURLoption option, long value);
    // libcurl keeps its own copy of the text.
    virtual CURLcode SetOption(CURLoption option, const std::string& text);
    // A pointer: a callback, its data, a list or a buffer; null clears it.
    virtual CURLcode SetOption(CURLoption option, void* pointer);
    // Runs the transfer; the connection stays open for the next one.
    virtual CURLcode Perform();
    // The last server response code; 0 when there is none.
    virtual long GetResponseCode();
    // The bytes the last transfer moved, down or up.
    virtual double GetTransferredBytes();

private:
    CURL* m_handle;
    CURLM* m_multi = nullptr;  // holds the open connection between transfers
};

}  // namespace qor
