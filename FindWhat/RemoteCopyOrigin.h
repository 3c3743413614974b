#pragma once

#include <wx/string.h>

struct SearchResultItem;

// Local copies of remote files lie in the run's folder "FTP", as
// FTP/<c1>/<c2>/...; the text file FTP/index/<c1>/<c2> holds the account id,
// "|" and the remote path they were copied from.

// The run's folder of remote copies, with its trailing separator.
wxString RemoteCopyFolder();

// Whether `path` lies in `ftpFolder` (compared case-sensitively, as given).
bool IsInFtpFolder(const wxString& path, const wxString& ftpFolder);

// The account and remote path that the local copy `path` came from; false
// when it is no such copy or its index file is missing, empty or has no "|".
bool LookupRemoteOrigin(const wxString& path, const wxString& ftpFolder, wxString& remotePath, wxString& accountId);

// The account a remote result row came from: the account recorded with its
// local copy in `ftpFolder`, else the row's copy name. A find in files keeps
// the account id there, a name search the name of the copy's folder.
wxString RemoteRowAccountId(const SearchResultItem& item, const wxString& ftpFolder);
