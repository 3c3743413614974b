#pragma once

// A static text drawn on its parent's background, as the toolbars' text items
// show it.

#include <wx/stattext.h>

class ovTransparentStaticText : public wxStaticText {
public:
    ovTransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0, const wxString& name = wxASCII_STR(wxStaticTextNameStr));
};
