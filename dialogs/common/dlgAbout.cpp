/*
 * Builds the about box: the version text, contact links and a folding list of the projects used.
 * The constructor goes through Create, where CreateDialogWindow makes the window and then calls
 * back CreateControls, since the controls need an existing parent. The version field starts out
 * holding a translated pattern, which CreateControls reads back at the end and fills through
 * FillVersionBlock.
 */
#include "dialogs/common/dlgAbout.h"

#include <wx/collpane.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FindWhat/FTPSearchPathDownloader.h"
#include "util/ProductVersion.h"
#include "dialogs/common/DialogWindow.h"
#include "QORThemes/wx/appimagelists.h"

// Lets wxWidgets make the dialog by class name with the default constructor; such an object has no
// window until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(dlgAbout, ovDialog);

namespace {

// Contact addresses of the program's own.
constexpr char kSupportMail[] = "support@olvex.example";
constexpr char kCompanySite[] = "https://www.olvex-software.example/";
constexpr char kProductSite[] = "https://www.olvex.example/";

// One row of the project list. The text pointers refer to string literals, so nothing here is
// owned or freed.
struct Credit {
    const char* name;
    wxWindowID homeId;
    const char* home;
    wxWindowID licenseId;
    const char* license;
};

// The projects the program is built on, in the order shown.
const Credit kCredits[] = {
    {"wxWidgets", ID_ABOUT_WXWIDGETS, "https://www.wxwidgets.org/", ID_ABOUT_WXWIDGETS_LICENSE,
     "https://www.wxwidgets.org/about/licence/"},
    {"cURL", ID_ABOUT_CURL, "https://curl.se/", ID_ABOUT_CURL_LICENSE, "https://curl.se/docs/copyright.html"},
    {"libssh2", ID_ABOUT_LIBSSH2, "https://libssh2.org/", ID_ABOUT_LIBSSH2_LICENSE,
     "https://libssh2.org/license.html"},
    {"OpenSSL", ID_ABOUT_OPENSSL, "https://www.openssl.org/", ID_ABOUT_OPENSSL_LICENSE,
     "https://www.openssl.org/source/license.html"},
};

wxString HostOf(const wxString& url)
{
    return url.AfterFirst('/').AfterFirst('/').BeforeFirst('/');
}

wxHyperlinkCtrl* Link(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url)
{
    return new wxHyperlinkCtrl(parent, id, label, url, wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE,
                               "hyperlink");
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

}  // namespace

dlgAbout::dlgAbout(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                   long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool dlgAbout::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    CreateDialogWindow(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
    return true;
}

wxBitmap dlgAbout::GetBitmapResource(const wxString& name)
{
    // The name is only a key and no file is opened: this one name maps to the program's own icon,
    // and others give a null bitmap.
    if (name != "../resource/images/ov.xpm")
        return wxNullBitmap;
    wxIcon icon;
    GetAppIconExtraLarge(icon, kAppIconImageIndex, 0);
    return icon.IsOk() ? wxBitmap(icon) : wxNullBitmap;
}

wxString dlgAbout::FillVersionBlock(const wxString& format, const wxString& edition, const wxString& version,
                                    const wxString& built)
{
    const wxString values[] = {edition, version, built};
    wxString text;
    size_t next = 0;
    size_t from = 0;
    // Each search resumes in the pattern, past the last placeholder, so a "%s" inside a value is
    // not replaced. "A %s B %s" with "x" and "1" first gives "A x" with from at 4, then "A x B 1"
    // with from at 9. The values go in by position, so a translation must keep the order edition,
    // version, build time.
    for (size_t at = format.find("%s"); at != wxString::npos && next < 3; at = format.find("%s", from)) {
        text += format.substr(from, at - from) + values[next++];
        from = at + 2;
    }
    // Adds what follows the last placeholder used. A pattern without placeholders comes back
    // whole, and a fourth "%s" stays as text.
    return text + format.substr(from);
}

void dlgAbout::CreateControls()
{
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    SetSizer(top);

    auto* versionRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(versionRow, 0, wxEXPAND | wxALL, 5);
    m_icon = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxSize(48, 48), 0,
                                "staticBitmap");
    versionRow->Add(m_icon, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    // The pattern is only parked here as the field's value; the last line of this method replaces
    // it with the finished text.
    m_version = new wxTextCtrl(this, wxID_STATIC, _("Olvex Professional %s\nVersion: %s\nCreated: %s"),
                               wxDefaultPosition, wxSize(300, -1),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL | wxBORDER_NONE, wxDefaultValidator,
                               "text");
    versionRow->Add(m_version, 0, wxEXPAND | wxALL, 5);

    auto* contact = new wxBoxSizer(wxVERTICAL);
    top->Add(contact, 0, wxEXPAND | wxALL, 5);
    contact->Add(Label(this, _("Olvex is provided as is, without warranty of any kind.")), 0,
                 wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    contact->Add(Link(this, ID_ABOUT_MAIL, kSupportMail, wxString("mailto:") + kSupportMail), 0,
                 wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* sites = new wxFlexGridSizer(1, 3, 0, 0);
    contact->Add(sites, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sites->Add(Link(this, ID_ABOUT_COMPANY_SITE, HostOf(kCompanySite), kCompanySite), 0, wxALIGN_CENTER | wxALL, 5);
    sites->Add(Label(this, _("or")), 0, wxALIGN_CENTER | wxALL, 5);
    sites->Add(Link(this, ID_ABOUT_PRODUCT_SITE, HostOf(kProductSite), kProductSite), 0, wxALIGN_CENTER | wxALL, 5);

    auto* pane = new wxCollapsiblePane(this, ID_ABOUT_LICENSED_SOFTWARE, _("Licensed Software"), wxDefaultPosition,
                                       wxDefaultSize, wxCP_DEFAULT_STYLE, wxDefaultValidator, "collapsiblePane");
    top->Add(pane, 0, wxEXPAND | wxALL, 5);
    // The rows need this inner window as their parent, not the dialog, or they would not fold away
    // with the pane.
    wxWindow* credits = pane->GetPane();
    auto* creditSizer = new wxBoxSizer(wxVERTICAL);
    credits->SetSizer(creditSizer);
    creditSizer->Add(Label(credits, _("Olvex uses software from the following projects:")), 0, wxEXPAND | wxALL, 5);
    // Three columns and as many rows as needed: each pass of the loop must add exactly three
    // items, or the following rows shift.
    auto* rows = new wxFlexGridSizer(0, 3, 0, 0);
    creditSizer->Add(rows, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
    for (const Credit& credit : kCredits) {
        rows->Add(Label(credits, credit.name), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        rows->Add(Link(credits, credit.homeId, HostOf(credit.home), credit.home), 0, wxALIGN_CENTER | wxALL, 5);
        rows->Add(Link(credits, credit.licenseId, _("License"), credit.license), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    // Bound before SetValue below, so a size change that the final text brings about already
    // refits the dialog.
    m_version->Bind(wxEVT_SIZE, &dlgAbout::OnVersionSize, this);
    m_icon->SetBitmap(GetBitmapResource("../resource/images/ov.xpm"));
    SetProgramIcon(*this);
    // With no border and the dialog's own colour, the read-only field looks like a label while its
    // text can still be selected.
    m_version->SetBackgroundColour(GetBackgroundColour());
    m_version->SetValue(FillVersionBlock(m_version->GetValue(), "(x86)", OV_PRODUCT_VERSION, qor::GetBuildDateTime()));
}

void dlgAbout::OnVersionSize(wxSizeEvent& event)
{
    // Fit sizes the dialog to what its sizer now needs, and Skip passes the event on to the text
    // control's own size handling.
    Fit();
    event.Skip();
}
