#pragma once

// The find-duplicates setup panel, in the form the main frame and the
// hand-over of a second start use: its "Find where" list.

#include "QORThemes/wx/qorpanel.h"
#include "dialogs/SearchLocationList.h"

class SearchPathListCtrl;

class FDSetup : public qorThemes::qorPanel {
public:
    FDSetup(wxWindow* parent, wxWindowID id);

    SearchLocationList& GetSearchLocationList() { return m_locations; }
    // The list control of the "Find where" paths.
    SearchPathListCtrl* GetPathList() const { return m_pathList; }

private:
    SearchLocationList m_locations;
    SearchPathListCtrl* m_pathList = nullptr;
};
