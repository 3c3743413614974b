#pragma once

// The shell of a control the program paints in place of one of the
// desktop's: the desktop's buttons, check boxes and choices cannot be
// painted, so the control is a plain window under the toolkit's class. The
// toolkit class's own widget parts do not exist; the plain window serves
// for them.

#include <wx/control.h>
#include <wx/dcbuffer.h>

namespace qorThemes {

template <class Base>
class PaintedControl : public Base {
protected:
    // The plain window with the toolkit class's arguments; painted by
    // `paint` on a buffered device context with the window's font. A click
    // takes the focus; focus changes repaint.
    template <class Paint>
    bool CreatePainted(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name, Paint paint)
    {
        if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name))
            return false;
        this->SetBackgroundStyle(wxBG_STYLE_PAINT);
        this->Bind(wxEVT_PAINT, [this, paint](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetFont(this->GetFont());
            paint(static_cast<wxDC&>(dc));
        });
        this->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            if (this->IsEnabled())
                this->SetFocus();
            event.Skip();
        });
        for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
            this->Bind(type, [this](wxFocusEvent& event) {
                this->Refresh(false);
                event.Skip();
            });
        return true;
    }

    void DoEnable(bool enable) override
    {
        wxControl::DoEnable(enable);
        this->Refresh(false);
    }
    GdkWindow* GTKGetWindow(wxArrayGdkWindows& windows) const override { return wxControl::GTKGetWindow(windows); }
    void DoApplyWidgetStyle(GtkRcStyle* style) override { wxControl::DoApplyWidgetStyle(style); }
};

}  // namespace qorThemes
