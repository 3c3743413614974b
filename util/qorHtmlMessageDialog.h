#pragma once

// A modal dialog that shows one HTML page from the program's folder. Links
// that ask for a new window open in the user's default web browser; the page
// in the dialog stays.

#include <wx/dialog.h>

class wxHtmlLinkEvent;
class wxHtmlWindow;
class wxWebView;
class wxWebViewEvent;

class qorHtmlMessageDialog : public wxDialog {
public:
    qorHtmlMessageDialog() = default;
    qorHtmlMessageDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                         const wxString& name = wxASCII_STR(wxDialogNameStr));
    ~qorHtmlMessageDialog() override;

    // Shows the page at a URL or file path.
    void LoadURL(const wxString& url);
    // True when the page is shown by the web engine, false when by the
    // simple HTML window it falls back on where no web engine can start.
    bool UsesWebEngine() const { return m_webView != nullptr; }
    // The window that shows the page.
    wxWindow* GetPageWindow() const;

    void OnNewWindow(wxWebViewEvent& event);

private:
    void OnSkip(wxEvent& event) { event.Skip(); }
    void OnFallbackLink(wxHtmlLinkEvent& event);

    wxWebView* m_webView = nullptr;
    wxHtmlWindow* m_fallback = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qorHtmlMessageDialog);
    wxDECLARE_EVENT_TABLE();
};
