/*
 * Puts a combo box into a sizer with a one-pixel margin and fills its own whole area with a single
 * colour, of which just the margin stays visible as the frame. The colour is worked out anew at
 * each painting from the theme, the enabled state and the focus.
 */
#include "QORThemes/wx/qorcomboboxoutlinecontainer.h"

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

qorComboBoxOutlineContainer::qorComboBoxOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : OutlineContainer(parent, pos, size, wxCLIP_CHILDREN)
{
    m_combo = new qorComboBox(this, id, wxString(), wxDefaultPosition, size, 0, nullptr, style);
    // Laid out at its best size: a narrower box would squeeze its field
    // below nothing.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_combo, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    SetInitialSize(size);
    Layout();
    // From here on the box's focus changes repaint this panel.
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
        // In an editable box the focus sits in the inner text control, which a read-only box does
        // not have.
        const bool focused = m_combo->HasFocus() || (m_combo->GetTextCtrl() && m_combo->GetTextCtrl()->HasFocus());
        // Disabled comes before focused. Under the desktop's colours the parent's background
        // stays, so no frame shows.
        colour = !IsThisEnabled() ? GetBackgroundFor(false)
                 : focused        ? FocusRectangleColor(GetFieldBorder())
                                  : GetFieldBorder();
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(colour)));
    dc.DrawRectangle(wxRect(GetClientAreaOrigin(), GetClientSize()));
}

}  // namespace qorThemes
