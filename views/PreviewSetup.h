#pragma once

// The preview pane beside a result list: the selected file through a
// previewer, else as a picture, else a message saying why there is none.

#include "QORThemes/wx/qorpanel.h"

class wxBoxSizer;
class qorImagePreview;
class qorPreviewHandlerPanel;
namespace qorThemes {
class qorHeaderCtrlSimple;
class qorStaticText;
}  // namespace qorThemes

enum PreviewMode { PreviewHandler = 0, PreviewImage = 1, PreviewTooLarge = 2, PreviewNone = 3 };

class PreviewSetup : public qorThemes::qorPanel {
public:
    PreviewSetup() = default;
    PreviewSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void ShowFile(const wxString& path);
    void ClearPreview();

    PreviewMode GetMode() const { return m_mode; }
    qorImagePreview* GetImagePreview() const { return m_imagePreview; }
    qorPreviewHandlerPanel* GetHandlerPanel() const { return m_handlerPanel; }
    qorThemes::qorStaticText* GetMessage() const { return m_message; }

private:
    void CreateControls();
    void ShowOnly(wxWindow* shown);

    wxBoxSizer* m_headerRow = nullptr;
    wxBoxSizer* m_contentRow = nullptr;
    qorImagePreview* m_imagePreview = nullptr;
    qorPreviewHandlerPanel* m_handlerPanel = nullptr;
    qorThemes::qorStaticText* m_message = nullptr;
    qorThemes::qorHeaderCtrlSimple* m_header = nullptr;
    PreviewMode m_mode = PreviewNone;

    wxDECLARE_DYNAMIC_CLASS(PreviewSetup);
};

// Splitting an output beside its preview pane, or taking the pane away, moves
// windows under GTK without drawing again the parts of the frame's other
// panes that were exposed meanwhile (the explorer tree kept blank patches
// until the window was minimised and restored): the frame around `output`
// is drawn again whole.
void RedrawFrameAround(wxWindow* output);

