/*
 * Sets up a tabbed notebook around the themed tab art and keeps the full style and the art's theme
 * style for later queries.
 */
#include "QORThemes/wx/qorauinotebook.h"

#include <wx/aui/dockart.h>

#include "QORThemes/wx/qortabart.h"

wxDEFINE_EVENT(qorEVT_AUINOTEBOOK_EXTRA_TAB_EVENT, wxAuiNotebookEvent);

namespace qorThemes {

// The two own bits are hidden from the toolkit but kept in m_notebookStyle: 0x4001 reaches
// wxAuiNotebook as 0x0001, while HasExtendedStyle(0x4000) still returns true.
qorAuiNotebook::qorAuiNotebook(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxAuiNotebook(parent, id, pos, size, style & ~(qorAUI_NB_EXTENDED_STYLE_1 | qorAUI_NB_EXTENDED_STYLE_2)),
      ThemableControl(0), m_notebookStyle(style), m_tabArtThemeStyle(themeStyle)
{
    // The notebook's panes sit in the tab area without borders.
    if (wxAuiDockArt* dockArt = GetAuiManager().GetArtProvider())
        dockArt->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 0);
    // The notebook takes ownership of the art.
    SetArtProvider(new qorTabArt(themeStyle));
}

void qorAuiNotebook::OnThemeChanged()
{
    if (GetHandle() != nullptr && UpdateTabCtrlHeight())
        Refresh();
}

}  // namespace qorThemes
