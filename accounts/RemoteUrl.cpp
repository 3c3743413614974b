/*
 * Builds the URL for a remote path and recovers the path from such a URL. BuildRemoteUrl chooses
 * the scheme by account type; for FTP and FTPS, AppendFtpPath then spells the path by server type.
 * Only the Stratus VOS form percent-encodes the path here, the other forms append its characters
 * as they are. The two escape functions wrap curl's and free its buffers themselves.
 */
#include "accounts/RemoteUrl.h"

#include <curl/curl.h>

#include "accounts/Account.h"
#include "accounts/RemotePath.h"

namespace {

wxString StripSlashes(const wxString& path)
{
    wxString copy = path;
    while (copy.EndsWith("/"))
        copy.RemoveLast();
    while (copy.StartsWith("/"))
        copy.Remove(0, 1);
    return copy;
}

void FinishTrailingSlash(wxString& url, bool addTrailingSlash)
{
    if (addTrailingSlash) {
        url = EnsureTrailingSeparator("/", url);
        return;
    }
    while (url.EndsWith("/"))
        url.RemoveLast();
}

void AppendFtpPath(wxString& url, ServerType serverType, const wxString& path, bool addTrailingSlash)
{
    switch (serverType) {
    // The path and the flag are both ignored: the URL ends after the port.
    case ServerTypeMVS:
        return;
    case ServerTypeOpenVMS:
        if (!path.empty() && !path.StartsWith("/"))
            url += "/";
        url += path;
        // Tests the path, not the URL, so an empty path gets its slash here. A slash that the path
        // already ends in stays even without the flag.
        if (addTrailingSlash && !path.EndsWith("/"))
            url += "/";
        return;
    case ServerTypeStratusVOS:
        if (!path.empty()) {
            if (!path.StartsWith("/"))
                url += "/";
            // The final slash must go before the escape, which would turn it into "%2F". Inner
            // slashes are encoded: "a/b" gives "/a%2Fb".
            wxString body = path;
            if (body.EndsWith("/"))
                body.RemoveLast();
            url += EscapeUrlText(body);
        }
        if (addTrailingSlash && !url.EndsWith("/"))
            url += "/";
        return;
    case ServerTypeTandemGuardian:
        if (!path.empty())
            url += "/" + StripSlashes(path);
        if (addTrailingSlash && !url.EndsWith("/"))
            url += "/";
        return;
    default:
        // The path as the user reads it, from the server's root after a
        // single slash; the transfers build URLs of their own.
        if (!path.empty())
            url += EnsureLeadingSeparator("/", path);
        FinishTrailingSlash(url, addTrailingSlash);
        return;
    }
}

}  // namespace

wxString BuildRemoteUrl(const qor::Account& account, const wxString& serverAddress, int32_t port,
                        const wxString& path, bool addTrailingSlash)
{
    const wxString hostPort = serverAddress + wxString::Format(":%d", port);
    wxString url;
    switch (account.GetAccountType()) {
    case AccountTypeSFTP: {
        url = "sftp://" + hostPort;
        if (!path.empty()) {
            // Stripping first lets "~", "/~" and "~/" all take the home folder form, while
            // "/pub/a/" becomes "/pub/a".
            const wxString copy = StripSlashes(path);
            url += copy == "~" ? wxString("/~/") : "/" + copy;
        }
        FinishTrailingSlash(url, addTrailingSlash);
        break;
    }
    case AccountTypeFTP:
    case AccountTypeFTPS:
        // FTPS uses the same scheme: the connection setup chooses encryption.
        url = "ftp://" + hostPort;
        AppendFtpPath(url, account.GetServerType(), path, addTrailingSlash);
        break;
    default:
        break;
    }
    return url;
}

wxString RemoteUrlPath(const wxString& url)
{
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == wxString::npos ? 0 : scheme + 3);
    wxString path = slash == wxString::npos ? wxString("/") : url.Mid(slash);
    while (path.StartsWith("//"))
        path.Remove(0, 1);
    return path;
}

wxString EscapeUrlText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    char* escaped = curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.length()));
    if (escaped == nullptr)
        return wxString();
    const wxString result = wxString::FromAscii(escaped);
    curl_free(escaped);
    return result;
}

wxString UnescapeUrlText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    int length = 0;
    char* plain = curl_easy_unescape(nullptr, utf8.data(), static_cast<int>(utf8.length()), &length);
    if (plain == nullptr)
        return text;
    const wxString result = wxString::FromUTF8(plain, static_cast<size_t>(length));
    curl_free(plain);
    // The length tells an empty text from a failed conversion: "%FF" decodes to one byte that is
    // not UTF-8, so "%FF" itself comes back.
    return result.empty() && length > 0 ? text : result;
}
