#pragma once

#include <wx/string.h>

namespace qor {

// The process-wide caches of typed passwords and passphrases, by account id.
// Held in memory only, never written or logged; callable from any thread.
namespace NetCredentialCache {

wxString GetPassword(const wxString& accountId);
void CachePassword(const wxString& accountId, const wxString& password);
void ForgetPassword(const wxString& accountId);
wxString GetPassphrase(const wxString& accountId);
void CachePassphrase(const wxString& accountId, const wxString& passphrase);
void ForgetPassphrase(const wxString& accountId);

}  // namespace NetCredentialCache

}  // namespace qor
