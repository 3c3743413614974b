#pragma once

// The find-files / find-in-files setup panel, in the form the main frame and
// the hand-over of a second start use: its "Find where" list and its
// find-what fields (one line, and several lines).

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "QORThemes/wx/qorpanel.h"
#include "dialogs/SearchLocationList.h"

class FWSetup : public qorThemes::qorPanel {
public:
    FWSetup(wxWindow* parent, wxWindowID id);

    SearchLocationList& GetSearchLocationList() { return m_locations; }
    // Shows the list's paths.
    void RefreshPathList();
    // The list control of the "Find where" paths.
    wxWindow* GetPathList() const { return m_pathList; }
    // The text entry of the active find-what field.
    wxTextCtrl* GetFindWhatCtrl() const { return m_multiLine ? m_findWhatLines : m_findWhat; }
    // With (true, false): copies the find text into both fields and makes the
    // multi-line field the active one.
    void UpdateFindWhatField(bool multiLine, bool keep);
    bool IsMultiLine() const { return m_multiLine; }
    // No search of this panel runs.
    bool IsIdle() const { return true; }

private:
    SearchLocationList m_locations;
    wxListBox* m_pathList = nullptr;
    wxTextCtrl* m_findWhat = nullptr;
    wxTextCtrl* m_findWhatLines = nullptr;
    bool m_multiLine = false;
};
