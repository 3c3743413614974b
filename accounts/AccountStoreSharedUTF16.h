#pragma once

#include <string>
#include <vector>

#include "accounts/AccountStore.h"
#include "accounts/CINIWrapper.h"
#include "platform/GuardedFileRead.h"

namespace qor {

// The accounts in the UTF-16 account file that the maker's products share,
// with a one-time take-over of the accounts that only the older ANSI account
// file holds. A save changes only the sections of the accounts removed or
// changed here and writes everything else back as it was read.
class AccountStoreSharedUTF16 : public AccountStore {
public:
    AccountStoreSharedUTF16(const wxString& unicodePath, const wxString& olderPath)
        : unicodePath(unicodePath), olderPath(olderPath)
    {
    }

    // False when the UTF-16 file exists but cannot be read (the list is then
    // left as given); a missing file gives an empty list.
    bool Load(AccountList& list) override;
    // Applies the list's removals and changes to the UTF-16 file; its removed
    // and changed sets are emptied once the file is written.
    bool Save(AccountList& list) override;

private:
    enum class FileState { Loaded, Missing, Unreadable };

    static FileState LoadFile(AccountList& list, const wxString& path);
    static FileState Refused(const wxString& path, platform::FileReadResult result);
    // False when the file was not written; one larger than the next start
    // reads is not written, and the user told so with `undone` (what was
    // left undone).
    static bool SaveFile(AccountList& list, const wxString& path, bool unicode, const wxString& undone);
    // The file text `bytes` with the list's removals and changes applied, as
    // the file holds it; false when it cannot be made.
    static bool ComposeFile(const AccountList& list, const std::string& bytes, bool unicode, std::string& content);
    // The file at `path` saved with the list's changes would load at the next start.
    static bool FitsWhenSaved(const AccountList& list, const wxString& path, bool unicode);
    void TakeOverOlderAccounts(AccountList& older, AccountList& accounts);
    void TellHeldAlready(const AccountList& older, const std::vector<wxString>& ids, size_t takenOver) const;

    wxString unicodePath;
    wxString olderPath;
};

}  // namespace qor
