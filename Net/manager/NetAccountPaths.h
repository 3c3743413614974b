#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "accounts/AccountEnums.h"
#include "accounts/accountlist.h"

namespace qor {

// The id of the first account, in id order, whose server and port are the
// URL's (the port the URL names, else its scheme's), whose user is the URL's
// exactly, and which is an SFTP account exactly when the URL is "sftp://";
// empty when none is.
wxString FindAccountIdForUrl(const AccountList& accounts, const wxString& url);

// "QORNET::" account id "::" URL, the account's user (percent-encoded, so a
// user holding "@" or ":" keeps the URL whole) put in front of the host of an
// "ftp://" or "sftp://" URL.
wxString MakeQualifiedUrlPath(const wxString& accountId, const wxString& userName, const wxString& url);

// Appends the folder names of `path` by the server type's rules; false for
// the types whose paths are not split this way (their Guardian parts are
// still appended).
bool SplitRemoteFolders(ServerType serverType, const wxString& path, wxArrayString& names);

}  // namespace qor
