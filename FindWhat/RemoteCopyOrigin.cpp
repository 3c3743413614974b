/*
 * Traces a local copy back to its account and remote path from its place under the FTP folder and
 * a small index file, which is read anew at each lookup.
 */
#include "FindWhat/RemoteCopyOrigin.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "config/ovConfig.h"
#include "search/SearchResultItem.h"

wxString RemoteCopyFolder()
{
    return ovConfig::GetSessionTempDir(true) + "FTP" + wxFileName::GetPathSeparator();
}

bool IsInFtpFolder(const wxString& path, const wxString& ftpFolder)
{
    // Every path starts with an empty prefix, so an empty folder is ruled out first.
    return !ftpFolder.empty() && path.StartsWith(ftpFolder);
}

bool LookupRemoteOrigin(const wxString& path, const wxString& ftpFolder, wxString& remotePath, wxString& accountId)
{
    wxString rest;
    // The folder must end in a separator: without it the rest would begin with one, c1 would be
    // empty and the lookup would fail.
    if (!path.StartsWith(ftpFolder, &rest) || ftpFolder.empty())
        return false;
    const wxUniChar separator = wxFileName::GetPathSeparator();
    const size_t first = rest.find(separator);
    if (first == wxString::npos)
        return false;
    // With "/" as separator, the rest "a/b/x.txt" gives c1 "a", c2 "b" and the index file
    // "index/a/b"; "a/b" alone has no second separator and is refused.
    const size_t second = rest.find(separator, first + 1);
    if (second == wxString::npos)
        return false;
    const wxString c1 = rest.Left(first);
    const wxString c2 = rest.Mid(first + 1, second - first - 1);
    const wxString indexPath = ftpFolder + "index" + separator + c1 + separator + c2;
    wxFFile index;
    if (c1.empty() || c2.empty() || !wxFileName::FileExists(indexPath) || !index.Open(indexPath, "r"))
        return false;
    wxString text;
    if (!index.ReadAll(&text, wxConvAuto()) || text.empty())
        return false;
    const size_t bar = text.find('|');
    if (bar == wxString::npos)
        return false;
    // Both results are set only from here on, so a failed lookup leaves them untouched. The first
    // bar splits: "7|/p|q" gives account "7" and path "/p|q".
    accountId = text.Left(bar);
    // Only the entry's line end goes: a remote name may end in blanks.
    remotePath = text.Mid(bar + 1);
    if (remotePath.EndsWith("\n"))
        remotePath.RemoveLast();
    return true;
}

wxString RemoteRowAccountId(const SearchResultItem& item, const wxString& ftpFolder)
{
    wxString remotePath, accountId;
    if (LookupRemoteOrigin(item.GetFullPath(), ftpFolder, remotePath, accountId))
        return accountId;
    return item.GetLocalCopyName();
}
