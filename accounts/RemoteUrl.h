#pragma once

#include <cstdint>

#include <wx/string.h>

namespace qor {
class Account;
}

// The URL that the transfer library is given for `path` on the account's
// server: "sftp://host:port/path" for SFTP accounts, "ftp://host:port" plus
// the path in the server type's form for FTP and FTPS accounts, and the empty
// text for every other account type.
wxString BuildRemoteUrl(const qor::Account& account, const wxString& serverAddress, int32_t port,
                        const wxString& path, bool addTrailingSlash);

// The remote path that a URL of BuildRemoteUrl names, from the server's root:
// "/pub/" for "ftp://host:21/pub/" (and for the older "ftp://host:21//pub/").
wxString RemoteUrlPath(const wxString& url);

// Percent-encoding as the transfer library does it: every UTF-8 byte other
// than the ASCII letters, digits and "-._~" becomes "%XX".
wxString EscapeUrlText(const wxString& text);
// Decodes "%XX" sequences; a result that is not UTF-8 gives back the text.
wxString UnescapeUrlText(const wxString& text);
