#include "QORThemes/wx/ovtransparentstatictext.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovTransparentStaticText, wxStaticText);

// clang-format off
wxBEGIN_EVENT_TABLE(ovTransparentStaticText, wxStaticText)
    EVT_ERASE_BACKGROUND(ovTransparentStaticText::OnEraseBackground)
wxEND_EVENT_TABLE()
// clang-format on

ovTransparentStaticText::ovTransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                                 const wxPoint& pos, const wxSize& size, long style,
                                                 const wxString& name)
{
    // The background style is set before the window exists, as the toolkit
    // requires for transparency.
    SetBackgroundStyle(wxBG_STYLE_TRANSPARENT);
    Create(parent, id, label, pos, size, style, name);
}

void ovTransparentStaticText::OnEraseBackground(wxEraseEvent& /*event*/)
{
    // What lies behind the text shows through.
}
