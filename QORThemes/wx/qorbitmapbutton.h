#pragma once

// The themed picture button of the setup panels: the picture of the normal
// state in every state, centred and moved by the bitmap offset, under the
// border.

#include <wx/bmpbuttn.h>

#include "QORThemes/wx/themedbutton.h"

namespace qorThemes {

class qorBitmapButton : public ThemedButton<wxBitmapButton> {
public:
    qorBitmapButton() = default;
    qorBitmapButton(int themeStyle, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    qorBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    void SetBitmapOffset(const wxPoint& offset);
    wxPoint GetBitmapOffset() const { return m_offset; }

protected:
    void DrawFace(wxDC& dc, const wxRect& rect, int flags, const Color& background) override;
    wxSize DoGetBestSize() const override;

private:
    wxPoint m_offset;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorBitmapButton);
};

}  // namespace qorThemes
