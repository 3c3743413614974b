#include "util/qorHtmlMessageDialog.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/webview.h>

wxIMPLEMENT_DYNAMIC_CLASS(qorHtmlMessageDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(qorHtmlMessageDialog, wxDialog)
    EVT_CUSTOM(wxEVT_INIT_DIALOG, wxID_ANY, qorHtmlMessageDialog::OnSkip)
    EVT_CUSTOM(wxEVT_CREATE, wxID_ANY, qorHtmlMessageDialog::OnSkip)
    EVT_CUSTOM(wxEVT_SHOW, wxID_ANY, qorHtmlMessageDialog::OnSkip)
    EVT_CUSTOM(wxEVT_SIZE, wxID_ANY, qorHtmlMessageDialog::OnSkip)
wxEND_EVENT_TABLE()
// clang-format on

qorHtmlMessageDialog::qorHtmlMessageDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxString& name)
{
    wxDialog::Create(parent, id, title, pos, size, style, name);
    if (wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        m_webView = wxWebView::New(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxWebViewBackendDefault, 0, "wxWebView");
    wxWindow* page = m_webView;
    if (m_webView == nullptr) {
        m_fallback = new wxHtmlWindow(this, wxID_ANY);
        m_fallback->Bind(wxEVT_HTML_LINK_CLICKED, &qorHtmlMessageDialog::OnFallbackLink, this);
        page = m_fallback;
    }
    // A button to close it by, which Esc presses too, and which keeps the
    // keyboard's focus away from the page.
    auto* close = new wxButton(this, wxID_CLOSE, _("Close"));
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    close->SetDefault();
    close->SetFocus();
    Centre(wxBOTH);
    if (m_webView != nullptr)
        m_webView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &qorHtmlMessageDialog::OnNewWindow, this);
}

qorHtmlMessageDialog::~qorHtmlMessageDialog()
{
    // Child windows: the toolkit destroys them with the dialog.
    m_webView = nullptr;
    m_fallback = nullptr;
}

wxWindow* qorHtmlMessageDialog::GetPageWindow() const
{
    return m_webView != nullptr ? static_cast<wxWindow*>(m_webView) : m_fallback;
}

void qorHtmlMessageDialog::LoadURL(const wxString& url)
{
    // Callers pass page paths of the program's folder; the web engine takes
    // them as file URLs.
    if (m_webView != nullptr) {
        m_webView->LoadURL(wxFileName::FileExists(url) ? wxFileName::FileNameToURL(wxFileName(url)) : url);
        return;
    }
    if (m_fallback == nullptr)
        return;
    if (wxFileName::FileExists(url))
        m_fallback->LoadFile(wxFileName(url));
    else
        m_fallback->LoadPage(url);
}

void qorHtmlMessageDialog::OnNewWindow(wxWebViewEvent& event)
{
    wxLaunchDefaultBrowser(event.GetURL());
}

void qorHtmlMessageDialog::OnFallbackLink(wxHtmlLinkEvent& event)
{
    // The simple window knows no new windows: a link aimed at one goes to
    // the default browser, any other is followed in place.
    const wxHtmlLinkInfo& link = event.GetLinkInfo();
    if (link.GetTarget().empty()) {
        event.Skip();
        return;
    }
    wxLaunchDefaultBrowser(link.GetHref());
}
