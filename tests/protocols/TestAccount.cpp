/*
 * Builds a property map for a password login over unencrypted FTP on the loopback address, then
 * lays the caller's changes over it, so that a test spells out just what differs from that base.
 */
#include "tests/protocols/TestAccount.h"

namespace olvex::test {

qor::NetAccountProperties TestAccount(const wxString& id, const wxString& user, const wxString& password,
                                      std::initializer_list<std::pair<const wxString, wxString>> changes)
{
    qor::NetAccountProperties account{{"Account Id", id},
                                      {"Account Type", "AccountTypeFTP"},
                                      {"Protocol", "FTP"},
                                      {"Server Address", "127.0.0.1"},
                                      {"User Name", user},
                                      {"Password", password},
                                      {"No Password", "false"},
                                      {"Save Password", "true"},
                                      {"Cache Password", "false"},
                                      {"Use Proxy", "false"},
                                      {"Passive Mode", "true"},
                                      {"Override Passive", "false"},
                                      {"SSH Authentication Type", "AuthenticationTypePassword"},
                                      {"SSL Authentication Type", "AuthenticationTypePassword"},
                                      {"SSH Key Requires Passphrase", "false"},
                                      {"SSL Certificate Requires Passphrase", "false"}};
    // Each change is assigned by key, so it replaces a default or adds a property the base lacks,
    // and of two changes to one key the later wins. Nothing else follows along: {"Protocol",
    // "SFTP"} alone leaves "Account Type" at "AccountTypeFTP".
    for (const auto& [key, value] : changes)
        account[key] = value;
    return account;
}

}  // namespace olvex::test
