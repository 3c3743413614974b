/*
 * Stands in for the network layer so that dialogs can be driven without a connection. A test fills
 * Accounts, ChosenAccountId and ChosenPath before it opens a dialog; the code under test can then
 * look up accounts by address and ask for a remote file, and Dialogs shows afterwards what was
 * asked. The remaining calls do nothing, report false or build plain strings.
 */
#pragma once

#include <utility>
#include <vector>

#include "Net/NetManager.h"

namespace olvex::test {

// A network manager that knows accounts by address prefix and answers the
// remote file dialog with a scripted choice; it builds no folder index.
class AccountNetManager : public qor::NetManager {
public:
    wxString GetManagerId() const override { return "{manager}"; }
    void AddListener(wxEvtHandler*, const std::vector<int>&) override {}
    void RemoveListener(wxEvtHandler*) override {}
    bool BuildFolderIndex(const wxString&, const wxString&, const wxString&, bool, const wxString&,
                          const qor::NetCommandContext&) override
    {
        return false;
    }
    bool BuildFolderIndexDefault(const wxString&, const wxString&, const wxString&, const wxString&,
                                 const qor::NetCommandContext&) override
    {
        return false;
    }
    void CancelRequest(const wxString&) override {}
    wxString GetAccountURL(const wxString&, const wxString& path) override { return "ftp://user@example.org" + path; }
    bool SplitRemotePath(const wxString&, const wxString&, wxArrayString&) override { return false; }
    bool DeleteRemoteFile(const wxString&, const wxString&, const wxString&, const qor::NetCommandContext&) override
    {
        return false;
    }
    bool RenameRemoteFile(const wxString&, const wxString&, const wxString&, const wxString&,
                          const qor::NetCommandContext&) override
    {
        return false;
    }
    wxString ComposeRemotePath(const wxString&, const wxString& folder, const wxString& name, bool) override
    {
        // No separator is inserted, so the folder must end with one: "/a/" and "b.txt" give
        // "/a/b.txt", but "/a" gives "/ab.txt".
        return folder + name;
    }
    void SplitFolderAndName(const wxString&, const wxString&, wxString&, wxString&) override {}
    bool ShowBrowser(wxWindow*) override { return false; }

    wxString FindAccountIdForURL(const wxString& url) override
    {
        // The first match in list order wins, so a longer prefix has to stand before a shorter one
        // that it begins with; an empty result means no account.
        for (const auto& [prefix, id] : Accounts)
            if (url.StartsWith(prefix))
                return id;
        return wxString();
    }
    bool ShowFileDialog(wxWindow*, const qor::NetCommandInfo& info) override
    {
        // The answer is true at once, without a window, so the chosen values must be set
        // beforehand.
        Dialogs.push_back(info);
        return true;
    }
    wxString GetLastChosenAccountId() const override { return ChosenAccountId; }
    wxString GetLastChosenPath() const override { return ChosenPath; }

    // Addresses that begin with the first text belong to the account of the second.
    std::vector<std::pair<wxString, wxString>> Accounts;
    std::vector<qor::NetCommandInfo> Dialogs;
    wxString ChosenAccountId;
    wxString ChosenPath;
};

}  // namespace olvex::test
