#pragma once

// The shell of the painted check box and radio button: the desktop's own
// buttons cannot be painted, so the control is a plain window under the
// toolkit's check box or radio button class that paints its face, takes
// clicks and the space key, and keeps its own state.

#include <wx/dcbuffer.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/markcontrolpaint.h"
#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

template <class Base, class Property>
class PaintedMarkControl : public Base, public ThemableControl {
public:
    PaintedMarkControl() { BindUnregisterOnDestroy(this, this); }
    ~PaintedMarkControl() override { this->SendDestroyEvent(); }

    void OnThemeChanged() override { this->Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    void SetLabel(const wxString& label) override
    {
        wxControl::SetLabel(label);
        this->InvalidateBestSize();
        this->Refresh(false);
    }

protected:
    bool CreateWindow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                      const wxSize& size, long style, const wxString& name)
    {
        if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name))
            return false;
        wxControl::SetLabel(label);
        this->SetBackgroundStyle(wxBG_STYLE_PAINT);
        this->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetFont(this->GetFont());
            Paint(dc, ReadMarkControlFace(this, this->GetValue(), IsRadio()));
        });
        this->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            this->SetFocus();
            event.Skip();
        });
        this->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            if (this->IsEnabled() && this->GetClientRect().Contains(event.GetPosition()))
                Activate();
            event.Skip();
        });
        this->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_SPACE && this->IsEnabled())
                Activate();
            else
                event.Skip();
        });
        for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
            this->Bind(type, [this](wxFocusEvent& event) {
                this->Refresh(false);
                event.Skip();
            });
        this->SetInitialSize(size);
        return true;
    }

    // A click or the space key.
    virtual void Activate() = 0;
    virtual void Paint(wxDC& dc, const MarkControlFace& face) = 0;
    virtual bool IsRadio() const = 0;

    // The toolkit's own button parts do not exist: the plain window serves.
    void DoEnable(bool enable) override
    {
        wxControl::DoEnable(enable);
        this->Refresh(false);
    }
    GdkWindow* GTKGetWindow(wxArrayGdkWindows& windows) const override { return wxControl::GTKGetWindow(windows); }
    void DoApplyWidgetStyle(GtkRcStyle* style) override { wxControl::DoApplyWidgetStyle(style); }
    wxSize DoGetBestSize() const override { return MarkControlBestSize(this); }

    Property m_property;
};

}  // namespace qorThemes
