/*
 * Relates remote URLs and paths to accounts: it matches a URL to an account, puts an account id in
 * front of a URL, and cuts a server path into folder names. The functions keep no state between
 * calls. Stored account records are first made into typed accounts, whose getters supply the
 * values compared.
 */
#include "Net/manager/NetAccountPaths.h"

#include <memory>

#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/uri.h>

#include "accounts/Account.h"
#include "accounts/RemotePath.h"
#include "accounts/RemoteUrl.h"

namespace qor {

namespace {

int AccountPort(const Account& account)
{
    // Port 0 counts as unset and becomes the protocol's default, so such an account still matches
    // a URL that names that port.
    const int port = account.GetPort();
    if (port != 0)
        return port;
    long defaultPort = 0;
    DefaultPortForProtocol(account.GetProtocol()).ToLong(&defaultPort);
    return static_cast<int>(defaultPort);
}

}  // namespace

wxString FindAccountIdForUrl(const AccountList& accounts, const wxString& url)
{
    const wxURI uri(url);
    const bool sftp = url.StartsWith("sftp://");
    const wxString host = uri.GetServer();
    // The URL holds the user percent-encoded but the account's name is compared as plain text:
    // "joe%40x" has to become "joe@x" first.
    const wxString user = UnescapeUrlText(uri.GetUser());
    long port = 0;
    if (!uri.HasPort() || !uri.GetPort().ToLong(&port))
        port = sftp ? 22 : 21;
    for (const auto& [id, record] : accounts.GetAccounts()) {
        const std::unique_ptr<Account> account(CreateAccount(record));
        const wxString server = account->GetServerAddress().Strip(wxString::both);
        // An empty host is refused first, or a URL without one would match an account with a blank
        // server address.
        if (!host.empty() && server.CmpNoCase(host) == 0 && AccountPort(*account) == port &&
            account->GetUserName() == user && (account->GetAccountType() == AccountTypeSFTP) == sftp)
            return id;
    }
    return wxString();
}

wxString MakeQualifiedUrlPath(const wxString& accountId, const wxString& userName, const wxString& url)
{
    wxString qualified = url;
    if (!userName.empty()) {
        const wxString user = EscapeUrlText(userName);
        wxString rest;
        if (qualified.StartsWith("ftp://", &rest))
            qualified = "ftp://" + user + "@" + rest;
        else if (qualified.StartsWith("sftp://", &rest))
            qualified = "sftp://" + user + "@" + rest;
    }
    return "QORNET::" + accountId + "::" + qualified;
}

bool SplitRemoteFolders(ServerType serverType, const wxString& path, wxArrayString& names)
{
    switch (serverType) {
    case ServerTypeOpenVMS: {
        const wxFileName vms(path, wxPATH_VMS);
        for (const wxString& dir : vms.GetDirs())
            names.Add(dir);
        return true;
    }
    case ServerTypeStratusVOS: {
        // A leading ">" yields an empty token, which is dropped below: ">a>b" gives "a" and "b".
        wxStringTokenizer tokens(path, ">");
        while (tokens.HasMoreTokens()) {
            const wxString token = tokens.GetNextToken();
            if (!token.empty())
                names.Add(token);
        }
        return true;
    }
    case ServerTypeTandemGuardian: {
        wxString system, volume, subvolume, file;
        SplitGuardianPath(path, system, volume, subvolume, file);
        // The file part is parsed but not appended. Because names can grow here although the
        // answer is false, callers must go by the result.
        for (const wxString& part : {system, volume, subvolume})
            if (!part.empty())
                names.Add(part);
        return false;
    }
    case ServerTypeAS400:
    case ServerTypeBS2000:
    case ServerTypeHP3000MPE:
    case ServerTypeHP3000VeSoft:
    case ServerTypeMVS:
    case ServerTypeOS9000:
        return false;
    default: {
        // Text after the last slash counts as a file name: "/a/b/c" gives "a" and "b", while
        // "/a/b/c/" gives all three.
        const wxFileName unix(path, wxPATH_UNIX);
        for (const wxString& dir : unix.GetDirs())
            names.Add(dir);
        return true;
    }
    }
}

}  // namespace qor
