#pragma once

// The themed folder tree: the toolkit's generic directory control, whose
// tree and filter choice are themed controls of their own without borders.
// The control's background follows the theme and gets its own colour back
// under the desktop's colours.

#include <optional>

// The tree's header brings the definitions the directory control's needs.
#include <wx/treectrl.h>
#include <wx/dirctrl.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorDirCtrl : public wxGenericDirCtrl, public ThemableControl {
public:
    qorDirCtrl();
    // The destroy event must reach the control while it is whole.
    ~qorDirCtrl() override;

    // The toolkit's Create, then the themed filter choice in place of the
    // toolkit's and the theme applied.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& dir = wxASCII_STR(wxDirDialogDefaultFolderStr),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDIRCTRL_DEFAULT_STYLE, const wxString& filter = wxEmptyString, int defaultFilter = 0,
                const wxString& name = wxASCII_STR(wxTreeCtrlNameStr));

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

protected:
    wxTreeCtrl* CreateTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long treeStyle) override;

private:
    // The toolkit makes its filter choice inside Create with no say for a
    // derived class: ours takes its place afterwards.
    void ReplaceFilterChoice(const wxString& filter, int defaultFilter);

    ThemePropertyDirCtrl m_property;
    std::optional<wxColour> m_savedBackground;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorDirCtrl);
};

}  // namespace qorThemes
