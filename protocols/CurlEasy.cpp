#include "protocols/CurlEasy.h"

#include <sys/select.h>

namespace qor {

namespace {

// The longest wait while libcurl has no socket to watch. Its own perform
// waits up to a second there, which it often is just before it opens an FTP
// data connection: a second lost per file.
constexpr long kNoSocketPollMilliseconds = 1;
// The longest wait for socket activity otherwise: a reply wakes the wait at
// once, and a cancel is seen within this time. Shorter waits only wake the
// thread for nothing, and take the processor from the server it waits for.
constexpr long kMaxPollMilliseconds = 100;
// How many times in a row a transfer is driven on at once while libcurl has
// no socket to watch: right after an FTP server's EPSV or PASV reply it has
// only decided to open the data connection, and opens it on the next call.
constexpr int kMaxRunsWithoutSocket = 4;

// Whether libcurl watches any socket of `multi` now.
bool WatchesSocket(CURLM* multi)
{
    fd_set read;
    fd_set write;
    fd_set error;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&error);
    int highest = -1;
    return curl_multi_fdset(multi, &read, &write, &error, &highest) != CURLM_OK || highest >= 0;
}

}  // namespace

CurlEasy::~CurlEasy()
{
    // The connection belongs to the multi handle: closed with it.
    if (m_multi != nullptr)
        curl_multi_cleanup(m_multi);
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
    if (m_multi == nullptr)
        m_multi = curl_multi_init();
    if (m_multi == nullptr || curl_multi_add_handle(m_multi, m_handle) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    int running = 1;
    int runsWithoutSocket = 0;
    CURLMcode state = CURLM_OK;
    while (running > 0 && state == CURLM_OK) {
        state = curl_multi_perform(m_multi, &running);
        if (running == 0 || state != CURLM_OK)
            break;
        const bool watching = WatchesSocket(m_multi);
        if (!watching && runsWithoutSocket < kMaxRunsWithoutSocket) {
            ++runsWithoutSocket;
            continue;
        }
        runsWithoutSocket = 0;
        const long longest = watching ? kMaxPollMilliseconds : kNoSocketPollMilliseconds;
        long wait = -1;
        curl_multi_timeout(m_multi, &wait);
        if (wait < 0 || wait > longest)
            wait = longest;
        state = curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(wait), nullptr);
    }
    CURLcode result = state == CURLM_OK ? CURLE_OK : CURLE_OUT_OF_MEMORY;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_handle)
            result = message->data.result;
    }
    curl_multi_remove_handle(m_multi, m_handle);
    return result;
}

long CurlEasy::GetResponseCode()
{
    long code = 0;
    return curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK ? code : 0;
}

double CurlEasy::GetTransferredBytes()
{
    curl_off_t down = 0;
    curl_off_t up = 0;
    if (curl_easy_getinfo(m_handle, CURLINFO_SIZE_DOWNLOAD_T, &down) != CURLE_OK)
        down = 0;
    if (curl_easy_getinfo(m_handle, CURLINFO_SIZE_UPLOAD_T, &up) != CURLE_OK)
        up = 0;
    return static_cast<double>(down + up);
}

}  // namespace qor
