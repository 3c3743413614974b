#pragma once

// Output lines about local copies of remote files (the listings downloaded
// below the run's folder "FTP") show the remote location instead of the copy.

#include <functional>
#include <map>
#include <utility>

#include <wx/string.h>

#include "FindWhat/OutputWindowMessage.h"

class RemoteLineRewriter {
public:
    // The URL of an account's server with a remote path; empty when the
    // account is unknown.
    using UrlLookup = std::function<wxString(const wxString& accountId, const wxString& remotePath)>;

    // `copyFolder` is the run's folder of remote copies (RemoteCopyFolder).
    RemoteLineRewriter(const wxString& copyFolder, UrlLookup lookup);

    // When the line's Path lies in a copied remote folder and its Text names
    // that folder, the folder in Text becomes the remote URL and the line
    // carries the URL, the account and the remote kind. Other lines stay.
    void Rewrite(OUTWINSTRUCT& line);

    // `path` with "." and ".." resolved and doubled or trailing separators
    // dropped (a folder keeps its one trailing separator when `folder`).
    static wxString NormalisePath(const wxString& path, bool folder);

private:
    struct Origin {
        bool found = false;
        wxString accountId;
        wxString remotePath;
    };
    // Each copied folder's index file is read once.
    const Origin& FindOrigin(const wxString& account, const wxString& folder);

    wxString m_copyFolder;
    UrlLookup m_lookup;
    std::map<std::pair<wxString, wxString>, Origin> m_origins;
};
