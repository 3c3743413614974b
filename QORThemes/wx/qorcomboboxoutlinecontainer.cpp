#include "QORThemes/wx/qorcomboboxoutlinecontainer.h"

#include <wx/dc.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

qorComboBoxOutlineContainer::qorComboBoxOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : OutlineContainer(parent, pos, size, wxCLIP_CHILDREN)
{
    m_combo = new qorComboBox(this, id, wxString(), wxDefaultPosition, size, 0, nullptr, style);
    FrameInnerControl(this, m_combo);
    m_combo->SetOutlineContainer(this);
    Recolour();
}

Color qorComboBoxOutlineContainer::GetFieldBorder() const
{
    return m_combo->GetProperty().border;
}

void qorComboBoxOutlineContainer::Paint(wxDC& dc)
{
    Color colour = GetParentBackgroundColor(this);
    if (!IsSystemColorThemeActive()) {
        const bool focused = m_combo->HasFocus() || (m_combo->GetTextCtrl() && m_combo->GetTextCtrl()->HasFocus());
        colour = !IsThisEnabled() ? GetBackgroundFor(false)
                 : focused        ? FocusRectangleColor(GetFieldBorder())
                                  : GetFieldBorder();
    }
    dc.SetPen(wxPen(ToWxColour(colour), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(ToWxColour(colour)));
    dc.DrawRectangle(wxRect(GetClientAreaOrigin(), GetClientSize()));
}

}  // namespace qorThemes
