#pragma once

// The preview pane's document previewer: finds the provider registered for
// a file's extension, hands it the file by path or as a stream (files over
// kPreviewStreamLimit are refused as too large), lets it draw into this
// panel, keeps its rectangle up to date and releases it before the next file.

#include <cstdint>
#include <memory>

#include "QORThemes/wx/qorpanel.h"
#include "platform/PreviewProvider.h"

constexpr std::uint64_t kPreviewStreamLimit = 52428800;  // 50 MiB

// The registry of the program's own previewers (text and HTML).
const platform::PreviewProviderRegistry& DefaultPreviewProviders();

class qorPreviewHandlerPanel : public qorThemes::qorPanel {
public:
    qorPreviewHandlerPanel() = default;
    qorPreviewHandlerPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~qorPreviewHandlerPanel() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // Tests put their own previewers here; the registry must outlive the panel.
    void SetProviders(const platform::PreviewProviderRegistry* providers) { m_providers = providers; }

    bool LoadPreview(const wxString& path);
    void UnloadPreview();
    bool IsTooLarge() const { return m_tooLarge; }
    bool HasPreview() const { return m_provider != nullptr; }

    void OnThemeChanged() override;

private:
    bool CreatePreviewHandler(const wxString& path);
    void ShowPreview();
    void ReleaseProvider();
    void UpdateRect(const wxSize& size);
    wxRect PreviewRect() const;
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    const platform::PreviewProviderRegistry* m_providers = nullptr;
    std::unique_ptr<platform::PreviewProvider> m_provider;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    wxString m_extension;
    bool m_tooLarge = false;

    wxDECLARE_DYNAMIC_CLASS(qorPreviewHandlerPanel);
    wxDECLARE_EVENT_TABLE();
};
