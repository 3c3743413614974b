/*
 * Declares a previewer that works from a path and holds just that path and one window between
 * calls.
 */
#pragma once

// The HTML previewer: the page, read by path, in the toolkit's HTML window.

#include "platform/PreviewProvider.h"

class wxHtmlWindow;

class HtmlPreviewProvider : public platform::PreviewProvider {
public:
    Initialization GetInitialization() const override { return Initialization::File; }
    bool InitializeWithFile(const wxString& path) override;
    void SetWindow(wxWindow* parent, const wxRect& rect) override;
    void SetRect(const wxRect& rect) override;
    void DoPreview() override;
    void Unload() override;

    wxHtmlWindow* Window() const { return m_window; }

private:
    wxString m_path;
    // Null until SetWindow and after Unload. The parent window owns it, so Unload has to run while
    // the parent lives.
    wxHtmlWindow* m_window = nullptr;
};

void RegisterHtmlPreviewProvider(platform::PreviewProviderRegistry& registry);
