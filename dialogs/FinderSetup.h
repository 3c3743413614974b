#pragma once

// The main frame's setup container: a scrolled panel holding the find-files
// panel and the find-duplicates panel, one of them shown by the search mode.

#include <wx/scrolwin.h>

#include "QORThemes/wx/qorpanel.h"

class FDSetup;
class FWSetup;
class wxBoxSizer;

class FinderSetup : public wxScrolled<qorThemes::qorPanel> {
public:
    FinderSetup() = default;
    FinderSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Creates the window named "panel" with both scroll bars, then its panels.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Mode 1 shows the duplicates panel, any other the find-files panel, and
    // reloads the shown panel's path list.
    void ShowMode(int mode);
    FWSetup* GetFWSetup() const { return m_findFiles; }
    FDSetup* GetFDSetup() const { return m_duplicates; }
    int GetMode() const { return m_mode; }

private:
    void CreateControls();
    void FitShownPanel();

    wxBoxSizer* m_topSizer = nullptr;
    wxBoxSizer* m_findFilesSizer = nullptr;
    wxBoxSizer* m_duplicatesSizer = nullptr;
    FWSetup* m_findFiles = nullptr;
    FDSetup* m_duplicates = nullptr;
    int m_mode = 0;

    wxDECLARE_DYNAMIC_CLASS(FinderSetup);
};
