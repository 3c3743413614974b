#pragma once

// The preview pane's picture: a file loaded with the toolkit's image handlers,
// painted centred, shrunk to fit the panel when larger than it.

#include <wx/bitmap.h>
#include <wx/image.h>

#include "QORThemes/wx/qorpanel.h"
#include "views/ImageFit.h"

class qorImagePreview : public qorThemes::qorPanel {
public:
    qorImagePreview() = default;
    qorImagePreview(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // On failure the previous picture's size stays; the pane clears first.
    bool LoadImage(const wxString& path, wxBitmapType type = wxBITMAP_TYPE_ANY);
    void Clear();
    bool HasImage() const { return m_aspect != -1.0f; }

    // Where the picture goes in the current client area; empty when nothing
    // is drawn.
    ImagePlacement CurrentPlacement() const;
    // How many times the picture was scaled for drawing.
    int ScaleCount() const { return m_scaleCount; }

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxImage m_image;
    wxBitmap m_shown;
    wxSize m_shownSize;
    int m_width = -1;
    int m_height = -1;
    float m_aspect = -1.0f;
    int m_scaleCount = 0;

    wxDECLARE_DYNAMIC_CLASS(qorImagePreview);
    wxDECLARE_EVENT_TABLE();
};
