#pragma once

// The main frame's setup container: the find-files panel and the
// find-duplicates panel, one of them shown by the search mode.

#include "QORThemes/wx/qorpanel.h"

class FDSetup;
class FWSetup;

class FinderSetup : public qorThemes::qorPanel {
public:
    FinderSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Mode 1 shows the duplicates panel, any other the find-files panel.
    void ShowMode(int mode);
    FWSetup* GetFWSetup() const { return m_findFiles; }
    FDSetup* GetFDSetup() const { return m_duplicates; }

private:
    FWSetup* m_findFiles = nullptr;
    FDSetup* m_duplicates = nullptr;
};
