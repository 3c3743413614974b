#pragma once

// The swatches of the theme manager's rows: a panel with a centred caption,
// and the clickable swatch that edits one colour of an edited theme.

#include <wx/panel.h>

namespace qorThemes {
class Color;
}

class wxPanelWithText : public wxPanel {
public:
    // Without a caption: an empty placeholder that shows its row's colour.
    explicit wxPanelWithText(wxWindow* parent);
    wxPanelWithText(wxWindow* parent, const wxString& caption);

    const wxString& GetCaption() const { return m_caption; }

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_caption;
};

class wxColorPanelWithText : public wxPanelWithText {
public:
    // `manager` receives the change notices; `color` lies in an edited theme.
    wxColorPanelWithText(wxWindow* parent, wxWindow* manager, const wxString& caption, qorThemes::Color* color);

    qorThemes::Color* GetColor() const { return m_color; }

private:
    void OnLeftUp(wxMouseEvent& event);

    wxWindow* m_manager;
    qorThemes::Color* m_color;
};
