/*
 * Declares a dialog that keeps an account list by value next to the widgets that display and edit
 * an account. The accounts are addressed by a string id, while the list box works with row
 * numbers, so the class has helpers to go between the two. Public setters store the list, the
 * wanted id and the path chooser without touching a widget. Account data and widget values are
 * separate state, which the methods taking an account id connect.
 */
#pragma once

#include <functional>

#include "accounts/accountlist.h"
#include "dialogs/accountmanager/AccountControls.h"
#include "util/qorDialog.h"

// Forward declarations are enough for these classes because the header uses them only through
// pointers. AccountList is held by value in m_accounts, so its full definition has to be included.
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxChoicebook;
class wxListBox;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// The dialog in which the user adds, edits and removes remote accounts. It
// edits a working copy of the accounts and hands the whole list to its owner
// (an account event 11000, processed at once) only on Apply or OK.
class NetAccountManager : public qorDialog {
public:
    // What the "..." buttons ask: a file (with the dialog's title) or a
    // folder; the chosen path, empty when cancelled.
    using PathChooser = std::function<wxString(const wxString& title, bool folder)>;

    // The owner and the parent are separate arguments: the owner receives the account event, while
    // the parent is the window the dialog belongs to. They need not be the same object.
    NetAccountManager(wxEvtHandler* owner, const qor::AccountList& accounts, wxWindow* parent, wxWindowID id,
                      const wxString& title, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Nothing is deleted here. wxWidgets destroys child windows with their parent, and the owner
    // is a borrowed pointer.
    ~NetAccountManager() override = default;

    bool Create(wxEvtHandler* owner, const qor::AccountList& accounts, wxWindow* parent, wxWindowID id,
                const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    // Replaces the working copy only. The list box, the widgets and m_currentAccountId keep their
    // old state, so a call on a dialog already showing accounts needs a refresh afterwards.
    void SetAccounts(const qor::AccountList& accounts) { m_accounts = accounts; }
    // Stores the request without selecting a row or checking that the id exists in m_accounts.
    void SetSelectedAccountId(const wxString& accountId) { m_pendingAccountId = accountId; }
    // Tests choose paths here instead of the modal file and folder dialogs.
    void SetPathChooser(PathChooser chooser) { m_chooser = std::move(chooser); }

    // Returns a reference into the dialog, not a snapshot: it changes with later edits and dangles
    // once the dialog is destroyed. Copy the list to keep it. Widget values are not read here.
    const qor::AccountList& GetAccounts() const { return m_accounts; }
    wxString GetCurrentAccountId() const { return m_currentAccountId; }

    void RefreshAccountList();
    void SelectAccount(int row, bool selected);
    void AccountToControls(const wxString& accountId);
    void ControlsToAccount(const wxString& accountId);
    // Both parameters are non-const references, so the caller must pass variables, not
    // temporaries.
    void NewAccount(int& row, wxString& accountId);
    void ApplyChanges();
    void UpdatePages();
    void UpdateKeyControls();

    // The values the controls show now, and setting them all.
    AccountControls ReadControls() const;
    void WriteControls(const AccountControls& controls);

private:
    void CreateControls();
    wxPanel* CreateGeneralPage(wxNotebook* book);
    wxPanel* CreateProtocolPage(wxNotebook* book);
    wxPanel* CreateProxyPage(wxNotebook* book);
    void CreateConnectionPage();
    void CreateParsingPage();
    void CreateSshPage();
    void CreateSslPage();
    void CreateAdvancedPage();
    // The choice book's pages: the common ones, with the SSL and SSH pages
    // as asked.
    void SetProtocolPages(bool ssl, bool ssh);
    wxString RowAccountId(int row) const;
    int RowOfAccount(const wxString& accountId) const;
    void SelectPendingRow();
    void EnableApplyOnChange();
    void ChoosePath(wxTextCtrl* text, const wxString& title, bool folder);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelectAccount(wxCommandEvent& event);
    void OnButtonAddAccount(wxCommandEvent& event);
    void OnButtonRemoveAccount(wxCommandEvent& event);
    void OnSelectProtocol(wxCommandEvent& event);
    void OnSelectServerType(wxCommandEvent& event);
    void OnAuthenticationChanged(wxCommandEvent& event);
    void OnButtonApply(wxCommandEvent& event);
    void OnButtonOk(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnButtonHelp(wxCommandEvent& event);
    // Takes the base wxEvent, unlike the handlers above, so one function can serve controls that
    // send different event classes.
    void OnSettingChanged(wxEvent& event);

    // Not owned, so it must stay alive for as long as the dialog may send it events.
    wxEvtHandler* m_owner = nullptr;
    qor::AccountList m_accounts;
    // An id survives changes in the list box where a row number does not: after row 1 is deleted,
    // the entry from row 2 sits at row 1, but its id is unchanged.
    wxString m_currentAccountId;
    wxString m_pendingAccountId;
    bool m_initialised = false;
    bool m_controlsReady = true;
    // Empty until SetPathChooser is called. Calling an empty std::function throws, so it has to be
    // tested before use.
    PathChooser m_chooser;

    // The widget pointers from here on start null and are usable only once their controls have
    // been created.
    wxBoxSizer* m_mainRow = nullptr;
    wxListBox* m_accountList = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxStaticText* m_emptyMessage = nullptr;
    wxButton* m_applyButton = nullptr;
    // General
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_protocol = nullptr;
    wxTextCtrl* m_server = nullptr;
    // A text control yields a string, so this value, like the other numbers typed as text below,
    // has to be converted before use as a number and may be empty.
    wxTextCtrl* m_port = nullptr;
    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxCheckBox* m_savePassword = nullptr;
    wxCheckBox* m_noPassword = nullptr;
    wxCheckBox* m_cachePassword = nullptr;
    // Protocol
    wxChoice* m_serverType = nullptr;
    wxChoicebook* m_protocolPages = nullptr;
    // These pages are kept as fields because the set shown in the choice book varies, so a page
    // must be reachable even when it is not in the book.
    wxPanel* m_connectionPage = nullptr;
    wxPanel* m_parsingPage = nullptr;
    wxPanel* m_sshPage = nullptr;
    wxPanel* m_sslPage = nullptr;
    wxPanel* m_advancedPage = nullptr;
    wxRadioButton* m_ascii = nullptr;
    wxRadioButton* m_binary = nullptr;
    wxCheckBox* m_extendedCommands = nullptr;
    wxCheckBox* m_passive = nullptr;
    wxCheckBox* m_overridePassive = nullptr;
    wxTextCtrl* m_connectionLimit = nullptr;
    wxRadioButton* m_cwdSingle = nullptr;
    wxRadioButton* m_cwdMultiple = nullptr;
    wxRadioButton* m_filterRemote = nullptr;
    wxRadioButton* m_filterLocal = nullptr;
    wxTextCtrl* m_listFilter = nullptr;
    wxTextCtrl* m_leadingCharacter = nullptr;
    wxTextCtrl* m_separator = nullptr;
    wxTextCtrl* m_nameIndex = nullptr;
    wxTextCtrl* m_sizeIndex = nullptr;
    wxTextCtrl* m_dateIndex = nullptr;
    // The empty braces set all three pointers to null; valid indexes are 0 to 2. wxWidgets groups
    // radio buttons by creation order, so the order in which they are created matters.
    wxRadioButton* m_sshAuthentication[3] = {};
    wxCheckBox* m_sshKeyPassphrase = nullptr;
    wxStaticText* m_privateKeyLabel = nullptr;
    wxTextCtrl* m_privateKeyPath = nullptr;
    wxButton* m_privateKeyButton = nullptr;
    wxTextCtrl* m_publicKeyPath = nullptr;
    wxCheckBox* m_sshCompression = nullptr;
    wxSlider* m_compressionLevel = nullptr;
    wxRadioButton* m_sslAuthentication[3] = {};
    wxCheckBox* m_sslPassphrase = nullptr;
    wxTextCtrl* m_certificatePath = nullptr;
    wxTextCtrl* m_sessionName = nullptr;
    wxTextCtrl* m_sendAfterLogin = nullptr;
    wxTextCtrl* m_userAccount = nullptr;
    wxTextCtrl* m_initialDirectory = nullptr;
    wxTextCtrl* m_localRoot = nullptr;
    // Proxy
    wxCheckBox* m_useProxy = nullptr;
    wxTextCtrl* m_proxyServer = nullptr;
    wxTextCtrl* m_proxyPort = nullptr;
    wxTextCtrl* m_proxyUser = nullptr;
    wxTextCtrl* m_proxyPassword = nullptr;
    wxChoice* m_proxyType = nullptr;
};
