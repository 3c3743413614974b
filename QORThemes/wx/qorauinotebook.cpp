#include "QORThemes/wx/qorauinotebook.h"

wxDEFINE_EVENT(qorEVT_AUINOTEBOOK_EXTRA_TAB_EVENT, wxAuiNotebookEvent);

namespace qorThemes {

qorAuiNotebook::qorAuiNotebook(int themeStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxAuiNotebook(parent, id, pos, size, style & ~(qorAUI_NB_EXTENDED_STYLE_1 | qorAUI_NB_EXTENDED_STYLE_2)),
      ThemableControl(0), m_notebookStyle(style), m_tabArtThemeStyle(themeStyle)
{
}

}  // namespace qorThemes
