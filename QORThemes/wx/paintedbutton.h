#pragma once

// The shell of the painted push buttons: pressed while the mouse holds it,
// clicked by the mouse, Space or Enter while focused and Alt with the
// mnemonic anywhere in its top-level window; each click sends one
// wxEVT_BUTTON with the button's id. The pictures of the states are kept
// here, the desktop's button widget being absent.

#include <wx/anybutton.h>
#include <wx/toplevel.h>

#include "QORThemes/wx/mnemonictext.h"
#include "QORThemes/wx/paintedcontrol.h"

namespace qorThemes {

template <class Base>
class PaintedButton : public PaintedControl<Base> {
public:
    void SetLabel(const wxString& label) override
    {
        wxControl::SetLabel(label);
        this->InvalidateBestSize();
        this->Refresh(false);
    }

    wxWindow* SetDefault() override
    {
        wxWindow* old = wxButtonBase::SetDefault();
        this->Refresh(false);
        return old;
    }

    bool IsPressed() const { return m_pressed; }

    // The button's click: one wxEVT_BUTTON unless disabled.
    void Click()
    {
        if (!this->IsEnabled())
            return;
        wxCommandEvent event(wxEVT_BUTTON, this->GetId());
        event.SetEventObject(this);
        this->ProcessWindowEvent(event);
    }

protected:
    template <class Paint>
    bool CreateButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name, Paint paint)
    {
        if (!this->CreatePainted(parent, id, pos, size, style, name, paint))
            return false;
        // The second press of a quick pair comes as a double click: it
        // presses the button as the first did.
        for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK})
            this->Bind(type, [this](wxMouseEvent& event) {
                if (this->IsEnabled()) {
                    SetPressed(true);
                    if (this->IsShownOnScreen() && !this->HasCapture())
                        this->CaptureMouse();
                }
                event.Skip();
            });
        this->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            const bool pressed = m_pressed;
            Release();
            if (pressed && this->GetClientRect().Contains(event.GetPosition()))
                Click();
            event.Skip();
        });
        this->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { SetPressed(false); });
        this->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            if ((key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
                Click();
            else
                event.Skip();
        });
        if (wxWindow* top = wxGetTopLevelParent(parent))
            top->Bind(wxEVT_CHAR_HOOK, &PaintedButton::OnTopLevelKey, this);
        return true;
    }

    void DoSetBitmap(const wxBitmapBundle& bitmap, wxAnyButtonBase::State which) override
    {
        m_bitmaps[which] = bitmap;
        this->InvalidateBestSize();
        this->Refresh(false);
    }
    wxBitmap DoGetBitmap(wxAnyButtonBase::State which) const override
    {
        return m_bitmaps[which].GetBitmapFor(this);
    }
    void DoSetBitmapPosition(wxDirection) override {}

private:
    void SetPressed(bool pressed)
    {
        if (pressed == m_pressed)
            return;
        m_pressed = pressed;
        this->Refresh(false);
    }
    void Release()
    {
        if (this->HasCapture())
            this->ReleaseMouse();
        SetPressed(false);
    }
    void OnTopLevelKey(wxKeyEvent& event)
    {
        const wxChar letter = MnemonicLetter(this->GetLabel());
        if (letter != 0 && event.GetModifiers() == wxMOD_ALT && this->IsShownOnScreen() && this->IsEnabled() &&
            wxTolower(event.GetKeyCode()) == letter) {
            Click();
            return;
        }
        event.Skip();
    }

    bool m_pressed = false;
    wxBitmapBundle m_bitmaps[wxAnyButtonBase::State_Max];
};

}  // namespace qorThemes
