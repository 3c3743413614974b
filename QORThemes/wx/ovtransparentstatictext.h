#pragma once

// A static text drawn on its parent's background, as the toolbars' text items
// show it: it never erases its background.

#include <wx/stattext.h>

class ovTransparentStaticText : public wxStaticText {
public:
    ovTransparentStaticText() = default;
    ovTransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0, const wxString& name = wxASCII_STR(wxStaticTextNameStr));

private:
    void OnEraseBackground(wxEraseEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ovTransparentStaticText);
    wxDECLARE_EVENT_TABLE();
};
