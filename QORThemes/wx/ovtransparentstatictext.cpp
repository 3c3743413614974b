#include "QORThemes/wx/ovtransparentstatictext.h"

ovTransparentStaticText::ovTransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                                 const wxPoint& pos, const wxSize& size, long style,
                                                 const wxString& name)
{
    // The background style is set before the window exists, as the toolkit
    // requires for transparency.
    SetBackgroundStyle(wxBG_STYLE_TRANSPARENT);
    Create(parent, id, label, pos, size, style, name);
}
