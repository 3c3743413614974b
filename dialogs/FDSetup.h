#pragma once

// The find-duplicates setup panel, in the form the main frame and the
// hand-over of a second start use: its "Find where" list.

#include <wx/listbox.h>

#include "QORThemes/wx/qorpanel.h"
#include "dialogs/SearchLocationList.h"

class FDSetup : public qorThemes::qorPanel {
public:
    FDSetup(wxWindow* parent, wxWindowID id);

    SearchLocationList& GetSearchLocationList() { return m_locations; }
    void RefreshPathList();
    // The list control of the "Find where" paths.
    wxWindow* GetPathList() const { return m_pathList; }

private:
    SearchLocationList m_locations;
    wxListBox* m_pathList = nullptr;
};
