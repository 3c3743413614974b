/*
 * Lets the user edit a list of accounts and hands the edited list to the owner as an event. The
 * dialog works on m_accounts; the pages show one account at a time, the one named by
 * m_currentAccountId, and its values go back into m_accounts when another row is selected or the
 * changes are applied. The path is record, AccountControls, widgets and back. The Apply button's
 * enabled state doubles as the mark for unsent changes, and m_initialised and m_controlsReady keep
 * the dialog's own writes from setting it.
 */
#include "dialogs/accountmanager/NetAccountManager.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Net/NetEventTypes.h"
#include "accounts/AccountEnums.h"
#include "accounts/AccountEventData.h"
#include "util/PayloadEvent.h"
#include "util/StringEventData.h"
#include "util/identifiers.h"

namespace {

constexpr int kBorder = 5;

wxSizerFlags Item() { return wxSizerFlags().Border(wxALL, kBorder); }
wxSizerFlags Wide() { return Item().Expand(); }

wxStaticText* Label(wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); }

wxTextCtrl* Text(wxWindow* parent, wxWindowID id, const wxString& value = wxString(), long style = 0)
{
    return new wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style);
}

// A label above its text, both added to `sizer`.
wxTextCtrl* LabelledText(wxWindow* parent, wxSizer* sizer, const wxString& label, wxWindowID id,
                         const wxString& value = wxString(), long style = 0)
{
    sizer->Add(Label(parent, label), Item());
    wxTextCtrl* text = Text(parent, id, value, style);
    sizer->Add(text, Wide());
    return text;
}

// A label left of its text in a two-column grid.
wxTextCtrl* GridText(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindowID id,
                     const wxString& value = wxString())
{
    grid->Add(Label(parent, label), Item().CenterVertical());
    wxTextCtrl* text = Text(parent, id, value);
    grid->Add(text, Wide());
    return text;
}

wxFlexGridSizer* TwoColumns()
{
    auto* grid = new wxFlexGridSizer(2);
    // The second column takes the spare width, so the texts stretch and the labels keep their
    // size.
    grid->AddGrowableCol(1);
    return grid;
}

// A text stretched beside its "..." button: 30 pixels wide, or as wide as
// the desktop's button needs for its label (and a picture given it later)
// where that is more; a button squeezed under that width is drawn cut.
wxTextCtrl* PathRow(wxWindow* parent, wxSizer* sizer, wxWindowID id, wxWindowID buttonId, wxButton** button)
{
    // The button is handed back through `button`, so that the caller can bind, disable or hide it.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxTextCtrl* text = Text(parent, id);
    row->Add(text, wxSizerFlags(1).Expand().Border(wxALL, kBorder));
    *button = new wxButton(parent, buttonId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    if ((*button)->GetBestSize().x < 30)
        (*button)->SetMinSize(wxSize(30, -1));
    row->Add(*button, Item());
    sizer->Add(row, wxSizerFlags().Expand());
    return text;
}

int Selected(wxRadioButton* const (&buttons)[3])
{
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->GetValue())
            return i;
    // With no button set the answer is row 0, so the result can be used as an index into the three
    // buttons.
    return 0;
}

}  // namespace

NetAccountManager::NetAccountManager(wxEvtHandler* owner, const qor::AccountList& accounts, wxWindow* parent,
                                     wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(owner, accounts, parent, id, title, pos, size, style);
}

bool NetAccountManager::Create(wxEvtHandler* owner, const qor::AccountList& accounts, wxWindow* parent, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    // The owner is sent nothing while the user edits; it gets this list, with the edits, through
    // the event in ApplyChanges.
    m_accounts = accounts;
    m_owner = owner;
    // Keeps command events of the controls from travelling past the dialog to its parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    // The order counts: the sizer can work out the least size only once the controls exist, and
    // centring needs the final size.
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void NetAccountManager::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Kept as a member because UpdatePages later adds the empty message to this row and takes it
    // out again.
    m_mainRow = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    // The box sorts its rows by name, so a row number says nothing about the order in m_accounts.
    // Each row therefore carries its account id.
    m_accountList = new wxListBox(this, 10003, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxLB_SINGLE | wxLB_SORT | wxLB_HSCROLL);
    left->Add(m_accountList, wxSizerFlags(1).Expand().Border(wxALL, kBorder));
    left->Add(new wxButton(this, 10005, _("Add Account")), Wide());
    left->Add(new wxButton(this, 10006, _("Remove Account")), Wide());
    m_mainRow->Add(left, wxSizerFlags(1).Expand().Border(wxALL, kBorder));
    m_notebook = new wxNotebook(this, 10004);
    m_notebook->AddPage(CreateGeneralPage(m_notebook), _("General"));
    m_notebook->AddPage(CreateProtocolPage(m_notebook), _("Protocol"));
    m_notebook->AddPage(CreateProxyPage(m_notebook), _("Proxy"));
    m_mainRow->Add(m_notebook, wxSizerFlags(3).Expand().Border(wxALL, kBorder));
    // Starts as a hidden child outside any sizer; UpdatePages puts it into the main row when there
    // are no accounts.
    m_emptyMessage = new wxStaticText(this, wxID_STATIC, _("Click Add Account to create a new account."),
                                      wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_emptyMessage->Hide();
    m_emptyMessage->Disable();
    top->Add(m_mainRow, wxSizerFlags(1).Expand().Border(wxALL, kBorder));

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    m_applyButton = new wxButton(this, wxID_APPLY, _("&Apply"));
    // Stays disabled until a setting changes. OnButtonOk reads this state to decide whether there
    // is something to send.
    m_applyButton->Disable();
    buttons->AddButton(m_applyButton);
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    // Puts the buttons into the order usual on the platform, and must follow the last AddButton.
    buttons->Realize();
    top->Add(buttons, Item().Right());
    SetSizer(top);

    // The accounts are loaded in this event, not during creation, so the caller can still prepare
    // the dialog between Create and showing it.
    Bind(wxEVT_INIT_DIALOG, &NetAccountManager::OnInitDialog, this);
    m_accountList->Bind(wxEVT_LISTBOX, &NetAccountManager::OnSelectAccount, this);
    Bind(wxEVT_BUTTON, &NetAccountManager::OnButtonAddAccount, this, 10005);
    Bind(wxEVT_BUTTON, &NetAccountManager::OnButtonRemoveAccount, this, 10006);
    m_protocol->Bind(wxEVT_CHOICE, &NetAccountManager::OnSelectProtocol, this);
    m_serverType->Bind(wxEVT_CHOICE, &NetAccountManager::OnSelectServerType, this);
    for (wxRadioButton* button : m_sshAuthentication)
        button->Bind(wxEVT_RADIOBUTTON, &NetAccountManager::OnAuthenticationChanged, this);
    m_proxyType->Bind(wxEVT_CHOICE, &NetAccountManager::OnAuthenticationChanged, this);
    m_privateKeyButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ChoosePath(m_privateKeyPath, _("Choose private key file"), false);
    });
    // This button and the folder button below were not kept as members and are looked up by id, so
    // the pages must exist by now.
    FindWindow(10060)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ChoosePath(m_certificatePath, _("Choose SSL certificate file"), false);
    });
    FindWindow(10068)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ChoosePath(m_localRoot, _("Choose a folder"), true);
    });
    Bind(wxEVT_BUTTON, &NetAccountManager::OnButtonOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &NetAccountManager::OnButtonCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &NetAccountManager::OnButtonApply, this, wxID_APPLY);
    Bind(wxEVT_BUTTON, &NetAccountManager::OnButtonHelp, this, wxID_HELP);
    // One handler on the dialog sees the changes of the controls on the pages, because command
    // events travel up from child to parent. A handler bound to a control itself must therefore
    // call Skip, or its change would not enable Apply.
    for (const wxEventType type : {wxEVT_TEXT, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_CHOICE, wxEVT_SLIDER})
        Bind(type, &NetAccountManager::OnSettingChanged, this);
    UpdateKeyControls();
}

wxPanel* NetAccountManager::CreateGeneralPage(wxNotebook* book)
{
    auto* page = new wxPanel(book, 10007);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_name = LabelledText(page, sizer, _("Account Name:"), 10012);
    sizer->Add(Label(page, _("Protocol:")), Item());
    m_protocol = new wxChoice(page, 10016, wxDefaultPosition, wxDefaultSize, AccountProtocolChoices());
    // The first protocol, "FTP", goes with the port "21" set below. Both match the defaults of
    // AccountControls.
    m_protocol->SetSelection(0);
    sizer->Add(m_protocol, Wide());
    auto* serverRow = new wxFlexGridSizer(2);
    // The two columns share the spare width two to one, in favour of the host name.
    serverRow->AddGrowableCol(0, 2);
    serverRow->AddGrowableCol(1, 1);
    serverRow->Add(Label(page, _("Server Hostname:")), Item());
    serverRow->Add(Label(page, _("Port:")), Item());
    m_server = Text(page, 10014);
    m_port = Text(page, 10074, "21");
    serverRow->Add(m_server, Wide());
    serverRow->Add(m_port, Wide());
    sizer->Add(serverRow, wxSizerFlags().Expand());
    m_user = LabelledText(page, sizer, _("Username:"), 10014);
    m_password = LabelledText(page, sizer, _("Password:"), 10015, wxString(), wxTE_PASSWORD);
    auto* checks = new wxFlexGridSizer(2);
    checks->AddGrowableCol(0);
    checks->AddGrowableCol(1);
    m_savePassword = new wxCheckBox(page, 10017, _("Save Password"));
    m_savePassword->SetValue(true);
    m_noPassword = new wxCheckBox(page, 10018, _("No Password"));
    m_cachePassword = new wxCheckBox(page, 10056, _("Cache Password"));
    m_cachePassword->SetValue(true);
    checks->Add(m_savePassword, Item());
    checks->Add(m_noPassword, Item());
    checks->Add(m_cachePassword, Item());
    sizer->Add(checks, wxSizerFlags().Expand());
    page->SetSizer(sizer);
    return page;
}

wxPanel* NetAccountManager::CreateProtocolPage(wxNotebook* book)
{
    auto* page = new wxPanel(book, 10008);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* typeRow = TwoColumns();
    typeRow->Add(Label(page, _("Server Type:")), Item().CenterVertical());
    m_serverType = new wxChoice(page, 10026, wxDefaultPosition, wxDefaultSize, AccountServerTypeChoices());
    m_serverType->SetStringSelection("Auto");
    typeRow->Add(m_serverType, Wide());
    sizer->Add(typeRow, wxSizerFlags().Expand());
    // The five protocol pages are children of this book from the start, but they become pages of
    // it just through SetProtocolPages.
    m_protocolPages = new wxChoicebook(page, 10024);
    sizer->Add(m_protocolPages, wxSizerFlags(1).Expand().Border(wxALL, kBorder));
    page->SetSizer(sizer);
    CreateConnectionPage();
    CreateParsingPage();
    CreateSshPage();
    CreateSslPage();
    CreateAdvancedPage();
    // Every page in the book counts towards the least size the window takes
    // at its start; an account's protocol later keeps only its own pages.
    SetProtocolPages(true, true);
    return page;
}

void NetAccountManager::SetProtocolPages(bool ssl, bool ssh)
{
    // RemovePage takes a page out of the book without destroying its window. ReadControls and
    // WriteControls use the controls of all five pages whatever the protocol, so deleting a page
    // here would leave them with dangling pointers.
    while (m_protocolPages->GetPageCount() > 0)
        m_protocolPages->RemovePage(0);
    m_protocolPages->AddPage(m_connectionPage, _("Connection"), false);
    m_protocolPages->AddPage(m_parsingPage, _("Parsing and Filtering"), false);
    if (ssl)
        m_protocolPages->AddPage(m_sslPage, _("SSL"), false);
    if (ssh)
        m_protocolPages->AddPage(m_sshPage, _("SSH"), false);
    m_protocolPages->AddPage(m_advancedPage, _("Advanced"), false);
    // A panel that is not in the book is still its child window and could show over the current
    // page, so it is hidden. With SFTP, for example, `ssl` is false and the SSL panel is always
    // hidden.
    m_sslPage->Show(ssl && m_protocolPages->GetCurrentPage() == m_sslPage);
    m_sshPage->Show(ssh && m_protocolPages->GetCurrentPage() == m_sshPage);
}

void NetAccountManager::CreateConnectionPage()
{
    auto* page = m_connectionPage = new wxPanel(m_protocolPages, 10019);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* transfer = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Default Transfer Type"));
    // wxRB_GROUP starts a new group and the next button joins it, so setting one clears the other.
    // The buttons are children of the static box, not of the page, as they lie inside it.
    m_ascii = new wxRadioButton(transfer->GetStaticBox(), 10033, _("ASCII (7-bit)"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
    m_binary = new wxRadioButton(transfer->GetStaticBox(), 10034, _("Binary"));
    m_binary->SetValue(true);
    transfer->Add(m_ascii, Item());
    transfer->Add(m_binary, Item());
    sizer->Add(transfer, Wide());
    m_extendedCommands = new wxCheckBox(page, 10021, _("Use MDTM and SIZE (Will decrease FTP performance)"));
    m_passive = new wxCheckBox(page, 10022, _("Passive Transfers"));
    m_passive->SetValue(true);
    m_overridePassive = new wxCheckBox(page, 10023, _("Do not use IP address returned by server"));
    sizer->Add(m_extendedCommands, Item());
    sizer->Add(m_passive, Item());
    sizer->Add(m_overridePassive, Item());
    auto* limit = TwoColumns();
    m_connectionLimit = GridText(page, limit, _("Connection Limit:"), 10025, "4");
    sizer->Add(limit, wxSizerFlags().Expand());
    auto* cwd = new wxStaticBoxSizer(wxHORIZONTAL, page, _("CWD Method"));
    // A second group, so that this choice is independent of the transfer type above.
    m_cwdSingle = new wxRadioButton(cwd->GetStaticBox(), 10104, _("Single"), wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
    m_cwdMultiple = new wxRadioButton(cwd->GetStaticBox(), 10105, _("Multiple"));
    m_cwdMultiple->SetValue(true);
    cwd->Add(m_cwdSingle, Item());
    cwd->Add(m_cwdMultiple, Item());
    sizer->Add(cwd, Wide());
    page->SetSizer(sizer);
}

void NetAccountManager::CreateParsingPage()
{
    auto* page = m_parsingPage = new wxPanel(m_protocolPages, 10020);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* filtering = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Filtering"));
    wxWindow* box = filtering->GetStaticBox();
    auto* radios = new wxBoxSizer(wxVERTICAL);
    m_filterRemote = new wxRadioButton(box, 10035, _("Remote - Use LIST command"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    m_filterLocal = new wxRadioButton(box, 10053, _("Local - Perl regular expressions"));
    radios->Add(m_filterRemote, Item());
    radios->Add(m_filterLocal, Item());
    filtering->Add(radios);
    auto* filter = new wxBoxSizer(wxVERTICAL);
    m_listFilter = LabelledText(box, filter, _("Default LIST Filter:"), 10036);
    filtering->Add(filter, wxSizerFlags(1).Expand());
    sizer->Add(filtering, Wide());
    auto* parsing = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Parsing"));
    box = parsing->GetStaticBox();
    auto* characters = TwoColumns();
    // The start texts here and in the index fields below equal the defaults of AccountControls,
    // which RecordToControls keeps when a record has no value for them.
    m_leadingCharacter = GridText(box, characters, _("Leading Character:"), 10028, "/");
    m_separator = GridText(box, characters, _("Separator:"), 10029, "/");
    auto* indexes = TwoColumns();
    m_nameIndex = GridText(box, indexes, _("Name Index:"), 10030, "-1");
    m_sizeIndex = GridText(box, indexes, _("Size Index:"), 10031, "-1");
    m_dateIndex = GridText(box, indexes, _("Date Index:"), 10032, "-1");
    parsing->Add(characters, wxSizerFlags(1));
    parsing->Add(indexes, wxSizerFlags(1));
    sizer->Add(parsing, Wide());
    page->SetSizer(sizer);
}

void NetAccountManager::CreateSshPage()
{
    auto* page = m_sshPage = new wxPanel(m_protocolPages, 10010);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    auto* authentication = new wxStaticBoxSizer(wxVERTICAL, page, _("Authentication"));
    // The order is that of the stored authentication names, as the row number is what gets stored.
    // The doubled ampersand shows as a single one.
    const wxString names[] = {_("Password Only"), _("Public/Private Key Only"), _("Password && Public/Private Key")};
    for (int i = 0; i < 3; ++i) {
        // Ids run from 10045 to 10047. The group flag goes to the first button alone, or each
        // button would form its own group.
        m_sshAuthentication[i] = new wxRadioButton(authentication->GetStaticBox(), 10045 + i, names[i],
                                                   wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        authentication->Add(m_sshAuthentication[i], Item());
    }
    m_sshAuthentication[0]->SetValue(true);
    groups->Add(authentication, Item());
    auto* format = new wxStaticBoxSizer(wxVERTICAL, page, _("Key Format"));
    m_sshKeyPassphrase = new wxCheckBox(format->GetStaticBox(), 10048, _("Key Requires Password"));
    format->Add(m_sshKeyPassphrase, Item());
    groups->Add(format, Item());
    sizer->Add(groups);
    m_privateKeyLabel = Label(page, _("Private Key Path:"));
    sizer->Add(m_privateKeyLabel, Item());
    // The button goes into a member because UpdateKeyControls enables and disables it together
    // with the path.
    m_privateKeyPath = PathRow(page, sizer, 10049, 10050, &m_privateKeyButton);
    // The public key path is not offered; its value still goes from load to store.
    wxStaticText* publicLabel = Label(page, _("Public Key Path:"));
    sizer->Add(publicLabel, Item());
    wxButton* publicButton = nullptr;
    m_publicKeyPath = PathRow(page, sizer, 10061, wxID_ANY, &publicButton);
    for (wxWindow* hidden : {static_cast<wxWindow*>(publicLabel), static_cast<wxWindow*>(m_publicKeyPath),
                             static_cast<wxWindow*>(publicButton)})
        hidden->Hide();
    m_sshCompression = new wxCheckBox(page, 10051, _("Enable Compression"));
    sizer->Add(m_sshCompression, Item());
    sizer->Add(Label(page, _("Compression Level:")), Item());
    // The range 0 to 9 is the one RecordToControls cuts a stored level to.
    m_compressionLevel = new wxSlider(page, 10052, 0, 0, 9, wxDefaultPosition, wxDefaultSize,
                                      wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL);
    sizer->Add(m_compressionLevel, Wide());
    page->SetSizer(sizer);
}

void NetAccountManager::CreateSslPage()
{
    auto* page = m_sslPage = new wxPanel(m_protocolPages, 10076);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, _("Authentication"));
    wxWindow* box = group->GetStaticBox();
    const wxString names[] = {_("Password Only"), _("SSL Certificate Only"), _("Password && SSL Certificate")};
    // The ids are not consecutive, so they come from a table and not from a sum as on the SSH
    // page.
    const wxWindowID ids[] = {10000, 10001, 10057};
    for (int i = 0; i < 3; ++i) {
        m_sslAuthentication[i] =
            new wxRadioButton(box, ids[i], names[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        group->Add(m_sslAuthentication[i], Item());
    }
    m_sslAuthentication[0]->SetValue(true);
    m_sslPassphrase = new wxCheckBox(box, 10058, _("SSL Certificate Requires Passphrase"));
    group->Add(m_sslPassphrase, Item());
    group->Add(Label(box, _("SSL Certificate Path:")), Item());
    wxButton* button = nullptr;
    // The pointer is dropped after this; CreateControls finds the button again by its id, 10060.
    m_certificatePath = PathRow(box, group, 10059, 10060, &button);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, Wide());
    page->SetSizer(sizer);
}

void NetAccountManager::CreateAdvancedPage()
{
    auto* page = m_advancedPage = new wxPanel(m_protocolPages, 10027);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_sessionName = LabelledText(page, sizer, _("Session Name:"), 10054);
    m_sendAfterLogin = LabelledText(page, sizer, _("Send After Login:"), 10055);
    m_userAccount = LabelledText(page, sizer, _("User Account:"), 10013);
    m_initialDirectory = LabelledText(page, sizer, _("Initial Directory:"), 10037);
    sizer->Add(Label(page, _("Initial Local Directory:")), Item());
    wxButton* button = nullptr;
    // The button's id, 10068, is how CreateControls finds it to attach the folder chooser.
    m_localRoot = PathRow(page, sizer, 10038, 10068, &button);
    page->SetSizer(sizer);
}

wxPanel* NetAccountManager::CreateProxyPage(wxNotebook* book)
{
    auto* page = new wxPanel(book, 10009);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_useProxy = new wxCheckBox(page, 10039, _("Use Proxy"));
    sizer->Add(m_useProxy, Item());
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
    wxWindow* box = group->GetStaticBox();
    m_proxyServer = LabelledText(box, group, _("Proxy Server:"), 10040);
    m_proxyPort = LabelledText(box, group, _("Proxy Port:"), 10041);
    m_proxyUser = LabelledText(box, group, _("Proxy User:"), 10042);
    // A secret is never shown in the clear.
    m_proxyPassword = LabelledText(box, group, _("Proxy Password:"), 10043, wxString(), wxTE_PASSWORD);
    group->Add(Label(box, _("Proxy Type:")), Item());
    wxArrayString proxyTypes;
    // Translated one by one in the same order, so that the row still equals the proxy type's
    // number. Translated text must not be stored, and ReadControls takes the row for that reason.
    for (const wxString& name : AccountProxyTypeChoices())
        proxyTypes.Add(wxGetTranslation(name));
    m_proxyType = new wxChoice(box, 10044, wxDefaultPosition, wxDefaultSize, proxyTypes);
    // Row 3 is "HTTP", the default of AccountControls.
    m_proxyType->SetSelection(3);
    group->Add(m_proxyType, Wide());
    sizer->Add(group, Wide());
    page->SetSizer(sizer);
    return page;
}

// ---- the controls and the record

AccountControls NetAccountManager::ReadControls() const
{
    // Pages that are out of the book at the moment are read as well, so the SSH and SSL values of
    // an account survive a change of protocol.
    AccountControls c;
    c.name = m_name->GetValue();
    // The choice shows the untranslated texts of AccountProtocolChoices, so the selected text can
    // be stored as it is.
    c.protocol = m_protocol->GetStringSelection();
    c.server = m_server->GetValue();
    c.port = m_port->GetValue();
    c.user = m_user->GetValue();
    c.password = m_password->GetValue();
    c.savePassword = m_savePassword->GetValue();
    c.noPassword = m_noPassword->GetValue();
    c.cachePassword = m_cachePassword->GetValue();
    c.serverType = m_serverType->GetStringSelection();
    c.ascii = m_ascii->GetValue();
    c.extendedCommands = m_extendedCommands->GetValue();
    c.passive = m_passive->GetValue();
    c.overridePassive = m_overridePassive->GetValue();
    c.connectionLimit = m_connectionLimit->GetValue();
    c.cwdSingle = m_cwdSingle->GetValue();
    c.filterRemote = m_filterRemote->GetValue();
    c.listFilter = m_listFilter->GetValue();
    c.leadingCharacter = m_leadingCharacter->GetValue();
    c.separator = m_separator->GetValue();
    c.nameIndex = m_nameIndex->GetValue();
    c.sizeIndex = m_sizeIndex->GetValue();
    c.dateIndex = m_dateIndex->GetValue();
    c.sshAuthentication = Selected(m_sshAuthentication);
    c.sshKeyPassphrase = m_sshKeyPassphrase->GetValue();
    c.privateKeyPath = m_privateKeyPath->GetValue();
    c.publicKeyPath = m_publicKeyPath->GetValue();
    c.sshCompression = m_sshCompression->GetValue();
    c.compressionLevel = m_compressionLevel->GetValue();
    c.sslAuthentication = Selected(m_sslAuthentication);
    c.sslPassphrase = m_sslPassphrase->GetValue();
    c.certificatePath = m_certificatePath->GetValue();
    c.sessionName = m_sessionName->GetValue();
    c.sendAfterLogin = m_sendAfterLogin->GetValue();
    c.userAccount = m_userAccount->GetValue();
    c.initialDirectory = m_initialDirectory->GetValue();
    c.localRoot = m_localRoot->GetValue();
    c.useProxy = m_useProxy->GetValue();
    c.proxyServer = m_proxyServer->GetValue();
    c.proxyPort = m_proxyPort->GetValue();
    c.proxyUser = m_proxyUser->GetValue();
    c.proxyPassword = m_proxyPassword->GetValue();
    c.proxyType = m_proxyType->GetSelection();
    return c;
}

void NetAccountManager::WriteControls(const AccountControls& c)
{
    // Setting a text control sends wxEVT_TEXT just as typing does. AccountToControls clears
    // m_controlsReady around this method so that loading an account does not count as a change.
    m_name->SetValue(c.name);
    m_protocol->SetStringSelection(c.protocol);
    m_server->SetValue(c.server);
    m_port->SetValue(c.port);
    m_user->SetValue(c.user);
    m_password->SetValue(c.password);
    m_savePassword->SetValue(c.savePassword);
    m_noPassword->SetValue(c.noPassword);
    m_cachePassword->SetValue(c.cachePassword);
    m_serverType->SetStringSelection(c.serverType);
    (c.ascii ? m_ascii : m_binary)->SetValue(true);
    m_extendedCommands->SetValue(c.extendedCommands);
    m_passive->SetValue(c.passive);
    m_overridePassive->SetValue(c.overridePassive);
    m_connectionLimit->SetValue(c.connectionLimit);
    (c.cwdSingle ? m_cwdSingle : m_cwdMultiple)->SetValue(true);
    (c.filterRemote ? m_filterRemote : m_filterLocal)->SetValue(true);
    m_listFilter->SetValue(c.listFilter);
    m_leadingCharacter->SetValue(c.leadingCharacter);
    m_separator->SetValue(c.separator);
    m_nameIndex->SetValue(c.nameIndex);
    m_sizeIndex->SetValue(c.sizeIndex);
    m_dateIndex->SetValue(c.dateIndex);
    // The row must be 0, 1 or 2. Both Selected and LoadAuthentication keep to that range, and the
    // SSL row further down depends on it in the same way.
    m_sshAuthentication[c.sshAuthentication]->SetValue(true);
    m_sshKeyPassphrase->SetValue(c.sshKeyPassphrase);
    m_privateKeyPath->SetValue(c.privateKeyPath);
    m_publicKeyPath->SetValue(c.publicKeyPath);
    m_sshCompression->SetValue(c.sshCompression);
    m_compressionLevel->SetValue(c.compressionLevel);
    m_sslAuthentication[c.sslAuthentication]->SetValue(true);
    m_sslPassphrase->SetValue(c.sslPassphrase);
    m_certificatePath->SetValue(c.certificatePath);
    m_sessionName->SetValue(c.sessionName);
    m_sendAfterLogin->SetValue(c.sendAfterLogin);
    m_userAccount->SetValue(c.userAccount);
    m_initialDirectory->SetValue(c.initialDirectory);
    m_localRoot->SetValue(c.localRoot);
    m_useProxy->SetValue(c.useProxy);
    m_proxyServer->SetValue(c.proxyServer);
    m_proxyPort->SetValue(c.proxyPort);
    m_proxyUser->SetValue(c.proxyUser);
    m_proxyPassword->SetValue(c.proxyPassword);
    m_proxyType->SetSelection(c.proxyType);
}

void NetAccountManager::AccountToControls(const wxString& accountId)
{
    if (!accountId.empty()) {
        // An id that is not in the list loads an empty record, which OnButtonRemoveAccount uses to
        // reset the pages.
        const AccountProperties* stored = m_accounts.FindProperties(accountId);
        // A copy, because RecordToControls may write a protocol into it and loading should not
        // alter the stored record.
        AccountProperties record = stored != nullptr ? *stored : AccountProperties();
        m_controlsReady = false;
        // The current contents are the base that the record is laid over: where RecordToControls
        // keeps a value, the control goes on showing what it showed before.
        AccountControls controls = ReadControls();
        RecordToControls(record, controls);
        WriteControls(controls);
        m_controlsReady = true;
    }
    // Setting a radio button from code sends no event, so the key controls are brought up to date
    // by hand.
    UpdateKeyControls();
}

void NetAccountManager::ControlsToAccount(const wxString& accountId)
{
    // With no current account the controls belong to nobody and nothing is stored.
    if (accountId.empty())
        return;
    m_controlsReady = false;
    const AccountProperties* stored = m_accounts.FindProperties(accountId);
    // Starts from the stored record so that keys without a control, such as "Display Type", are
    // not lost.
    AccountProperties record = stored != nullptr ? *stored : AccountProperties();
    // Needed when no record was found: the new one would otherwise have no id.
    record["Account Id"] = accountId;
    ControlsToRecord(ReadControls(), record);
    m_accounts.Insert(record);
    m_controlsReady = true;
}

// ---- pages

void NetAccountManager::UpdatePages()
{
    if (!m_accounts.GetAccounts().empty()) {
        m_emptyMessage->Hide();
        m_emptyMessage->Disable();
        m_notebook->Show();
        // Detach takes the message out of the row without destroying it, so it can be added again
        // later. If it is not in the row, nothing happens.
        m_mainRow->Detach(m_emptyMessage);
        Layout();
        Protocol protocol = ProtocolFTP;
        // Starts as FTP, so a text that sets no protocol gets the plain FTP pages.
        ParseProtocol(m_protocol->GetStringSelection(), protocol);
        const bool sftp = protocol == ProtocolSFTP;
        // Relies on the FTPS values of the enumeration standing side by side, from
        // ProtocolFTPSControl to ProtocolFTPSImplicit.
        const bool ftps = protocol >= ProtocolFTPSControl && protocol <= ProtocolFTPSImplicit;
        for (wxWindow* control : {static_cast<wxWindow*>(m_cwdSingle), static_cast<wxWindow*>(m_cwdMultiple),
                                  static_cast<wxWindow*>(m_filterLocal), static_cast<wxWindow*>(m_filterRemote),
                                  static_cast<wxWindow*>(m_listFilter)})
            control->Enable(!sftp);
        // An account sees at most one of the two extra pages: SSL for the FTPS protocols, SSH for
        // SFTP, neither for FTP.
        SetProtocolPages(ftps, sftp);
    } else {
        m_notebook->Hide();
        m_emptyMessage->Show();
        m_emptyMessage->Enable();
        // This branch can run several times in a row, but a window may be in a sizer only once.
        if (m_mainRow->GetItem(m_emptyMessage) == nullptr)
            m_mainRow->Add(m_emptyMessage, wxSizerFlags(3).Expand().Border(wxALL, kBorder));
        Layout();
        // The keyboard goes to the focused control; one left on the hidden
        // pages would leave the window deaf to Esc, Enter and Tab.
        if (wxWindow* focus = FindFocus();
            focus == nullptr || wxGetTopLevelParent(focus) != this || !focus->IsShownOnScreen())
            FindWindow(10005)->SetFocus();
    }
    Refresh();
    Update();
}

void NetAccountManager::UpdateKeyControls()
{
    // Row 0 is "Password Only"; the other two use a key, so the key's path, button and passphrase
    // box are enabled for them.
    const bool key = !m_sshAuthentication[0]->GetValue();
    for (wxWindow* control : {static_cast<wxWindow*>(m_sshKeyPassphrase), static_cast<wxWindow*>(m_privateKeyLabel),
                              static_cast<wxWindow*>(m_privateKeyPath), static_cast<wxWindow*>(m_privateKeyButton)})
        control->Enable(key);
}

// ---- the account list

void NetAccountManager::RefreshAccountList()
{
    // Rebuilding also drops the selection, so a caller that wants one must select a row
    // afterwards.
    m_accountList->Clear();
    for (const AccountRow& row : AccountListRows(m_accounts))
        m_accountList->Append(row.name, new qor::StringEventData(row.id));
}

wxString NetAccountManager::RowAccountId(int row) const { return qor::GetItemString(*m_accountList, row); }

int NetAccountManager::RowOfAccount(const wxString& accountId) const
{
    return qor::FindItemByString(*m_accountList, accountId);
}

void NetAccountManager::SelectAccount(int row, bool selected)
{
    // The controls still show the account being left, so they are stored first. Once
    // m_currentAccountId changes, the same values would be written into the wrong account. A
    // caller that wants nothing stored clears m_currentAccountId beforehand.
    if (!m_currentAccountId.empty())
        ControlsToAccount(m_currentAccountId);
    // A deselection leaves no current account, and the next call then stores nothing.
    m_currentAccountId = selected ? RowAccountId(row) : wxString();
    if (!m_currentAccountId.empty())
        AccountToControls(m_currentAccountId);
    UpdatePages();
}

void NetAccountManager::SelectPendingRow()
{
    // Without a pending account the first row is taken.
    int row = 0;
    if (!m_pendingAccountId.empty()) {
        row = RowOfAccount(m_pendingAccountId);
        // The request counts once; later calls fall back to the first row.
        m_pendingAccountId.clear();
    }
    // A pending account that is not in the list selects nothing at all, not the first row.
    if (m_accountList->GetCount() > 0 && row != wxNOT_FOUND) {
        m_accountList->SetSelection(row);
        // SetSelection sends no event when called from code, so the account has to be loaded
        // explicitly.
        SelectAccount(row, true);
    }
}

void NetAccountManager::NewAccount(int& row, wxString& accountId)
{
    const AccountProperties record = NewAccountRecord(NewAccountName(m_accountList->GetStrings()));
    accountId = record.at("Account Id");
    // In a sorted box the new row need not be the last. Append returns the position it really got,
    // which the caller then selects.
    row = m_accountList->Append(record.at("Account Name"), new qor::StringEventData(accountId));
    m_accounts.Insert(record);
}

void NetAccountManager::ApplyChanges()
{
    // The account on screen has not reached m_accounts yet, so it is stored before the list is
    // sent.
    ControlsToAccount(m_currentAccountId);
    auto* data = new qor::AccountEventData(qor::AccountEventReplaceList);
    data->SetAccountList(m_accounts);
    qor::PayloadEvent event(qorEVT_NET_ACCOUNT, qor::AccountEventReplaceList);
    event.SetClientObject(data);
    event.SetEventObject(this);
    if (m_owner != nullptr)
        m_owner->ProcessEvent(event);
    // An account may have been renamed on the pages, and the rows show the names they were built
    // with.
    RefreshAccountList();
    m_applyButton->Disable();
}

void NetAccountManager::EnableApplyOnChange()
{
    // m_initialised shuts out the events of creation and of the first load, and m_controlsReady
    // those of each later load. What remains is a change by the user.
    if (m_initialised && m_controlsReady)
        m_applyButton->Enable();
}

void NetAccountManager::ChoosePath(wxTextCtrl* text, const wxString& title, bool folder)
{
    wxString path;
    // A chooser that has been set replaces the two system dialogs.
    if (m_chooser)
        path = m_chooser(title, folder);
    else if (folder)
        path = wxDirSelector(title, wxString(), wxDD_DEFAULT_STYLE);
    else
        path = wxFileSelector(title, wxString(), wxString(), wxString(), "*.*");
    // A cancelled dialog gives an empty path and leaves the old one. A new path sends wxEVT_TEXT
    // like typed input and so enables Apply.
    if (!path.empty())
        text->SetValue(path);
}

// ---- handlers

void NetAccountManager::OnInitDialog(wxInitDialogEvent& event)
{
    // The rows must be there before one can be selected.
    RefreshAccountList();
    SelectPendingRow();
    // SelectPendingRow does not reach UpdatePages when it selects no row, so this call is what
    // brings up the message for an empty list.
    UpdatePages();
    // Set last, so that filling the dialog does not enable Apply.
    m_initialised = true;
    event.Skip();
}

void NetAccountManager::OnSelectAccount(wxCommandEvent& event)
{
    SelectAccount(event.GetSelection(), event.IsSelection());
    event.Skip();
}

void NetAccountManager::OnButtonAddAccount(wxCommandEvent& event)
{
    int row = 0;
    wxString accountId;
    NewAccount(row, accountId);
    m_accountList->SetSelection(row);
    // Stores the account edited until now, then loads the new one, which is already in m_accounts.
    SelectAccount(row, true);
    UpdatePages();
    // Loading is shielded from enabling Apply, yet an added account is a change, so it is reported
    // here.
    EnableApplyOnChange();
    event.Skip();
}

void NetAccountManager::OnButtonRemoveAccount(wxCommandEvent& event)
{
    event.Skip();
    const int row = m_accountList->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    // Read before the row is deleted, since the id is attached to the row.
    const wxString accountId = RowAccountId(row);
    m_accountList->Delete(row);
    // Cleared before the next account is selected. Otherwise SelectAccount would first store the
    // controls under the removed id and bring the account back.
    m_currentAccountId.clear();
    m_accounts.Remove(accountId);
    if (m_accountList->GetCount() > 0) {
        // Moves to the row above: after row 2 is removed, row 1 is selected. After row 0 is
        // removed, the row that moved up into its place is taken.
        const int next = row > 0 ? row - 1 : 0;
        m_accountList->SetSelection(next);
        SelectAccount(next, true);
    } else {
        // A fresh id matches no account, so an empty record is loaded and texts such as the name
        // and the password are blanked. m_currentAccountId stays empty, so these values are not
        // stored anywhere.
        AccountToControls(CreateGuidString());
    }
    UpdatePages();
    EnableApplyOnChange();
}

void NetAccountManager::OnSelectProtocol(wxCommandEvent& event)
{
    // Replaces a port typed by hand as well: choosing "SFTP" sets "22" whatever stood there.
    m_port->SetValue(DefaultPortText(m_protocol->GetStringSelection()));
    // The pages offered depend on the protocol, so the book is filled again.
    UpdatePages();
    event.Skip();
}

void NetAccountManager::OnSelectServerType(wxCommandEvent& event)
{
    if (ServerTypeClearsListFilter(m_serverType->GetStringSelection())) {
        m_listFilter->SetValue(wxString());
        // ASCII and binary form one radio group, so this also clears the binary button.
        m_ascii->SetValue(true);
    }
    event.Skip();
}

void NetAccountManager::OnAuthenticationChanged(wxCommandEvent& event)
{
    UpdateKeyControls();
    // The event must go on to the dialog, where OnSettingChanged enables Apply.
    event.Skip();
}

void NetAccountManager::OnButtonApply(wxCommandEvent& event)
{
    ApplyChanges();
    // ApplyChanges rebuilt the rows and so lost the selection; a row is selected again and its
    // account loaded.
    SelectPendingRow();
    event.Skip();
}

void NetAccountManager::OnButtonOk(wxCommandEvent& /*event*/)
{
    // An enabled Apply button means that there are changes the owner has not received.
    if (m_applyButton->IsEnabled())
        ApplyChanges();
    // Must come after ApplyChanges: wxDialog by default answers a close request with a Cancel
    // command, and OnButtonCancel empties m_accounts.
    Close();
}

void NetAccountManager::OnButtonCancel(wxCommandEvent& event)
{
    // With no current account, nothing can be stored into the emptied list afterwards.
    m_currentAccountId.clear();
    m_accounts.Clear();
    m_applyButton->Disable();
    // Leaves the closing itself to the handling in wxDialog.
    event.Skip();
}

void NetAccountManager::OnButtonHelp(wxCommandEvent& /*event*/)
{
    if (wxWindow* parent = GetParent()) {
        // Help is requested as the parent's own menu command, so the parent decides what to show.
        // Without a parent the button does nothing.
        wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTENTS);
        parent->GetEventHandler()->ProcessEvent(help);
    }
}

void NetAccountManager::OnSettingChanged(wxEvent& event)
{
    EnableApplyOnChange();
    // Passes the event on, as this handler only takes note of the change.
    event.Skip();
}
