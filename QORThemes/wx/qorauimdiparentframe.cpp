/*
 * Passes each theme change on to the client area, the frame itself and the menu style sheet.
 * Destroy unregisters the frame before the toolkit starts tearing it down, so OnThemeChanged is
 * not called on a dying frame.
 */
#include "QORThemes/wx/qorauimdiparentframe.h"

#include "QORThemes/wx/menustylesheet.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorAuiMDIParentFrame, wxAuiMDIParentFrame);

qorAuiMDIParentFrame::qorAuiMDIParentFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxAuiMDIParentFrame(parent, id, title, pos, size, style, name)
{
}

bool qorAuiMDIParentFrame::Destroy()
{
    UnregisterControl();
    return wxAuiMDIParentFrame::Destroy();
}

void qorAuiMDIParentFrame::OnThemeChanged()
{
    // A default-constructed frame has no client window until it is created.
    if (wxAuiMDIClientWindow* client = GetClientWindow())
        client->SetBackgroundColour(ToWxColour(m_property.editorBackground));
    SetBackgroundColour(ToWxColour(m_property.background));
    UpdateMenuStyleSheet();
}

}  // namespace qorThemes
