#pragma once

// The passwords typed at a login prompt and the passphrases of keys and
// certificates, kept in memory for the rest of the run by account id. Two
// process-wide caches, each made once at its first use and locked on every
// access; nothing is ever written to disk or logged.

#include <wx/string.h>

enum CredentialCacheOperation { CacheStore = 0, CacheFetch = 1, CacheErase = 2 };

// Store: `text` replaces the id's entry. Fetch: `text` receives the id's entry
// or empty text. Erase: removes the id's entry, or every entry for an empty id.
void AccessPasswordCache(const wxString& accountId, wxString& text, CredentialCacheOperation operation);
void AccessPassphraseCache(const wxString& accountId, wxString& text, CredentialCacheOperation operation);

wxString GetCachedPassword(const wxString& accountId);
// Empty text for an empty id.
wxString GetCachedPassphrase(const wxString& accountId);
void CachePassword(const wxString& accountId, const wxString& password);
// Stores nothing for an empty id.
void CachePassphrase(const wxString& accountId, const wxString& passphrase);
// Remove the id's entry; an empty id removes nothing.
void ForgetCachedPassword(const wxString& accountId);
void ForgetCachedPassphrase(const wxString& accountId);
