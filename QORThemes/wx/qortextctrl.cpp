/*
 * Shows a native text field in theme colours. A change of theme, enabled state or editability ends
 * in Recolour, which works out the colours from the current state and applies them. The frame
 * belongs to the container, so focus changes are passed on to it as a repaint.
 */
#include "QORThemes/wx/qortextctrl.h"

#include "QORThemes/wx/outlinecontainer.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorTextCtrl, wxTextCtrl);

qorTextCtrl::qorTextCtrl()
{
    BindUnregisterOnDestroy(this, this);
}

qorTextCtrl::qorTextCtrl(int themeStyle, wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "text"),
      ThemableControl(themeStyle), m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
    for (const auto type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        Bind(type, [this](wxFocusEvent& event) {
            if (m_container != nullptr)
                m_container->Refresh(false);
            // Without Skip the native control would not see its own focus events.
            event.Skip();
        });
    Recolour();
    if (HasFlag(wxTE_MULTILINE))
        EnableThemedScrollBars(this);
}

qorTextCtrl::~qorTextCtrl()
{
    SendDestroyEvent();
}

FieldColors qorTextCtrl::GetFieldColors() const
{
    return MakeFieldColors(m_property.background, m_property.text, GetParentBackgroundColor(this), IsThisEnabled(),
                           !IsEditable());
}

void qorTextCtrl::Recolour()
{
    ApplyFieldColors(this, GetFieldColors());
}

void qorTextCtrl::OnThemeChanged()
{
    // The cast gives null both for no container and for a window of another kind; then only the
    // field is recoloured.
    if (auto* container = dynamic_cast<OutlineContainer*>(m_container))
        container->Recolour();
    Recolour();
}

bool qorTextCtrl::Enable(bool enable)
{
    const bool changed = wxTextCtrl::Enable(enable);
    // Comes after the base call because the colours depend on the new enabled state.
    Recolour();
    return changed;
}

void qorTextCtrl::SetEditable(bool editable)
{
    wxTextCtrl::SetEditable(editable);
    Recolour();
}

}  // namespace qorThemes
