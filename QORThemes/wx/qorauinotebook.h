#pragma once

// The themed tabbed notebook, drawn by the themed tab art. Besides the
// toolkit's notebook styles it takes two style bits of its own and declares
// one more tab event.

#include <wx/aui/auibook.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

// The notebook's own style bits, free in the toolkit's notebook styles.
constexpr long qorAUI_NB_EXTENDED_STYLE_1 = 0x4000;
constexpr long qorAUI_NB_EXTENDED_STYLE_2 = 0x8000;

class qorAuiNotebook : public wxAuiNotebook, public ThemableControl {
public:
    qorAuiNotebook() = default;
    qorAuiNotebook(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);

    // The notebook's style, its own bits included.
    long GetNotebookStyle() const { return m_notebookStyle; }
    bool HasExtendedStyle(long bit) const { return (m_notebookStyle & bit) != 0; }
    // The theme style of the tab art: 0 file tabs, 1 output tabs, 2 group tabs.
    int GetTabArtThemeStyle() const { return m_tabArtThemeStyle; }

    // Its own style goes to its tab art; the notebook itself has no
    // property. The tabs take the new theme's height (the desktop's tabs
    // are taller than the painted ones).
    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }

private:
    long m_notebookStyle = 0;
    int m_tabArtThemeStyle = 0;
};

}  // namespace qorThemes

// The notebook's additional tab event.
wxDECLARE_EVENT(qorEVT_AUINOTEBOOK_EXTRA_TAB_EVENT, wxAuiNotebookEvent);
