/*
 * Keeps passwords and passphrases in two separate process-wide maps, each behind its own mutex, so
 * forgetting one kind leaves the other in place. The public functions only pick the map and pass
 * the call on.
 */
#include "protocols/NetCredentialCache.h"

#include <map>
#include <mutex>

namespace qor::NetCredentialCache {

namespace {

class SecretMap {
public:
    wxString Get(const wxString& accountId)
    {
        std::lock_guard lock(m_lock);
        const auto found = m_secrets.find(accountId);
        // Cloned while the lock is held, so the caller's string shares no buffer with the stored
        // one. An empty result means either nothing stored or an empty secret stored.
        return found != m_secrets.end() ? found->second.Clone() : wxString();
    }

    void Put(const wxString& accountId, const wxString& secret)
    {
        // Accounts without an id would otherwise all share one entry.
        if (accountId.empty())
            return;
        std::lock_guard lock(m_lock);
        m_secrets[accountId] = secret.Clone();
    }

    void Forget(const wxString& accountId)
    {
        std::lock_guard lock(m_lock);
        m_secrets.erase(accountId);
    }

private:
    std::mutex m_lock;
    std::map<wxString, wxString> m_secrets;
};

SecretMap& Passwords()
{
    // Built on first use, which C++ makes safe when several threads arrive at once.
    static SecretMap passwords;
    return passwords;
}

SecretMap& Passphrases()
{
    static SecretMap passphrases;
    return passphrases;
}

}  // namespace

wxString GetPassword(const wxString& accountId)
{
    return Passwords().Get(accountId);
}

void CachePassword(const wxString& accountId, const wxString& password)
{
    Passwords().Put(accountId, password);
}

void ForgetPassword(const wxString& accountId)
{
    Passwords().Forget(accountId);
}

wxString GetPassphrase(const wxString& accountId)
{
    return Passphrases().Get(accountId);
}

void CachePassphrase(const wxString& accountId, const wxString& passphrase)
{
    Passphrases().Put(accountId, passphrase);
}

void ForgetPassphrase(const wxString& accountId)
{
    Passphrases().Forget(accountId);
}

}  // namespace qor::NetCredentialCache
