#pragma once

// The shell of the painted check box and radio button: the desktop's own
// buttons cannot be painted, so the control is a plain window under the
// toolkit's check box or radio button class that paints its face, takes
// clicks and the space key, and keeps its own state.

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/markcontrolpaint.h"
#include "QORThemes/wx/paintedcontrol.h"
#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

template <class Base, class Property>
class PaintedMarkControl : public PaintedControl<Base>, public ThemableControl {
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
        if (!this->CreatePainted(parent, id, pos, size, style, name, [this](wxDC& dc) {
                Paint(dc, ReadMarkControlFace(this, this->GetValue(), IsRadio()));
            }))
            return false;
        wxControl::SetLabel(label);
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
        this->SetInitialSize(size);
        return true;
    }

    // A click or the space key.
    virtual void Activate() = 0;
    virtual void Paint(wxDC& dc, const MarkControlFace& face) = 0;
    virtual bool IsRadio() const = 0;

    wxSize DoGetBestSize() const override { return MarkControlBestSize(this); }

    Property m_property;
};

}  // namespace qorThemes
