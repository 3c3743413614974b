/*
 * Keeps two maps from account id to secret text, one for passwords and one for passphrases, each
 * behind its own lock. The functions with plain signatures go through the two Access functions,
 * which store, fetch or erase in one locked step. A fetch followed by a store is two steps, so
 * another thread may come between them.
 */
#include "accounts/CredentialCache.h"

#include <map>
#include <mutex>

namespace {

class CredentialCache {
public:
    void Access(const wxString& accountId, wxString& text, CredentialCacheOperation operation)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        switch (operation) {
        case CacheStore:
            // Clone makes a deep copy, so the map and the caller share no string buffer across
            // threads.
            m_secrets[accountId] = text.Clone();
            break;
        case CacheFetch: {
            const auto found = m_secrets.find(accountId);
            // An id without an entry and one stored with empty text look the same to the caller.
            text = found == m_secrets.end() ? wxString() : found->second.Clone();
            break;
        }
        case CacheErase:
            if (accountId.empty())
                m_secrets.clear();
            else
                m_secrets.erase(accountId);
            break;
        }
    }

private:
    std::mutex m_lock;
    std::map<wxString, wxString> m_secrets;
};

// Function statics: made exactly once even when two threads come first together.
CredentialCache& PasswordCache()
{
    static CredentialCache cache;
    return cache;
}

CredentialCache& PassphraseCache()
{
    static CredentialCache cache;
    return cache;
}

}  // namespace

void AccessPasswordCache(const wxString& accountId, wxString& text, CredentialCacheOperation operation)
{
    PasswordCache().Access(accountId, text, operation);
}

void AccessPassphraseCache(const wxString& accountId, wxString& text, CredentialCacheOperation operation)
{
    PassphraseCache().Access(accountId, text, operation);
}

// Unlike the passphrase functions, this one and CachePassword take an empty id as a key like any
// other.
wxString GetCachedPassword(const wxString& accountId)
{
    wxString password;
    AccessPasswordCache(accountId, password, CacheFetch);
    return password;
}

wxString GetCachedPassphrase(const wxString& accountId)
{
    wxString passphrase;
    if (!accountId.empty())
        AccessPassphraseCache(accountId, passphrase, CacheFetch);
    return passphrase;
}

void CachePassword(const wxString& accountId, const wxString& password)
{
    // Access takes a changeable reference, so the constant argument is copied first.
    wxString text = password;
    AccessPasswordCache(accountId, text, CacheStore);
}

void CachePassphrase(const wxString& accountId, const wxString& passphrase)
{
    wxString text = passphrase;
    if (!accountId.empty())
        AccessPassphraseCache(accountId, text, CacheStore);
}

void ForgetCachedPassword(const wxString& accountId)
{
    wxString unused;
    // An empty id would make the erase clear the whole cache.
    if (!accountId.empty())
        AccessPasswordCache(accountId, unused, CacheErase);
}

void ForgetCachedPassphrase(const wxString& accountId)
{
    wxString unused;
    if (!accountId.empty())
        AccessPassphraseCache(accountId, unused, CacheErase);
}
