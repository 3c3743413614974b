#pragma once

// The picture button of the theme manager: not themed, it paints a rounded
// face in the desktop's colours and shows a greyed copy of its picture
// while disabled. Its size scales with the screen.

#include <wx/bmpbuttn.h>

#include "QORThemes/wx/paintedbutton.h"

class bnBitmapButton : public qorThemes::PaintedButton<wxBitmapButton> {
public:
    bnBitmapButton() = default;
    // `size` is the size at 100 %.
    bnBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size,
                   long style = 0, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = wxASCII_STR(wxButtonNameStr));

    void Draw(wxDC& dc, const wxRect& rect);
    const wxBitmap& GetDisabledPicture() const { return m_disabled; }

protected:
    void DoSetBitmap(const wxBitmapBundle& bitmap, wxAnyButtonBase::State which) override;
    wxSize DoGetBestSize() const override { return m_size; }

private:
    wxBitmap m_disabled;
    wxSize m_size;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(bnBitmapButton);
};
