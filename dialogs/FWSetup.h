#pragma once

// The find-files / find-in-files setup panel, in the form the main frame and
// the hand-over of a second start use: its "Find where" list with its two
// subdirectory options, and its find-what fields (one line, and several
// lines).

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialogs/FWFDBase.h"
#include "dialogs/SearchLocationList.h"

class SearchPathListCtrl;

class FWSetup : public FWFDBase {
public:
    FWSetup() = default;
    FWSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadSettings() override;
    void SaveSettings() override;
    void EnableControls(bool on) override;
    SearchLocationList& GetSearchLocationList() override { return m_locations; }

    // The list control of the "Find where" paths.
    SearchPathListCtrl* GetPathList() const { return m_pathList; }
    // "Search subdirectories" (10965) and "Ignore hidden subdirectories" (10966).
    void SetSubdirectoryChecks(bool searchSubdirectories, bool ignoreHidden);
    // The text entry of the active find-what field.
    wxTextCtrl* GetFindWhatCtrl() const { return m_multiLine ? m_findWhatLines : m_findWhat; }
    // With (true, false): copies the find text into both fields and makes the
    // multi-line field the active one.
    void UpdateFindWhatField(bool multiLine, bool keep);
    bool IsMultiLine() const { return m_multiLine; }
    // No search of this panel runs.
    bool IsIdle() const { return true; }

private:
    void CreateControls();

    SearchLocationList m_locations;
    SearchPathListCtrl* m_pathList = nullptr;
    wxCheckBox* m_searchSubdirectories = nullptr;
    wxCheckBox* m_ignoreHidden = nullptr;
    wxTextCtrl* m_findWhat = nullptr;
    wxTextCtrl* m_findWhatLines = nullptr;
    bool m_multiLine = false;

    wxDECLARE_DYNAMIC_CLASS(FWSetup);
};
