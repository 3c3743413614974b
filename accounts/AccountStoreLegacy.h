#pragma once

#include "accounts/AccountRecordCodec.h"
#include "accounts/AccountStore.h"

namespace qor {

class qorIniFile;

// The accounts in the older shared INI file. Several products write it, so a
// save merges: it reads the file first, keeps what other products added, lets
// a newer change counter ("Share Version") win for an account and counts its
// own changes up.
class AccountStoreLegacy : public AccountStore {
public:
    explicit AccountStoreLegacy(const wxString& path) : path(path) {}

    // True when the file is missing (the list left as given) or was read.
    bool Load(AccountList& list) override;
    // False when an existing file cannot be read (nothing of other products'
    // accounts is dropped), a password cannot be stored, or the write fails.
    // The list's change sets are left as they are.
    bool Save(AccountList& list) override;

private:
    wxString path;
};

// The stored pairs of every listed account of an older account file.
StoredAccounts LoadFromIni(const qorIniFile& file);
// Writes the stored pairs and the account list section into the file; false
// when a password cannot be enciphered.
bool FillIni(const StoredAccounts& stored, qorIniFile& file);
// Merges the file's pairs into the new ones by their change counters.
void MergeSharedAccounts(const StoredAccounts& fromFile, StoredAccounts& updated);

}  // namespace qor
