#pragma once

// The main frame of Olvex.

#include <wx/arrstr.h>

#include "QORThemes/wx/qorauimdiparentframe.h"
#include "dialogs/SearchLocationList.h"

class ovMain : public qorThemes::qorAuiMDIParentFrame {
public:
    ovMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
           long style);

    // Re-applies the theme and the pane layout.
    void RefreshLayout();
    // Puts the status bar's texts of a search mode (0 find files, 1 find
    // duplicates) in their idle state.
    void ResetStatusBar(int mode);
    // A search of either setup panel is running.
    bool IsSearchRunning() const { return m_searchRunning; }
    void SetSearchRunning(bool running) { m_searchRunning = running; }
    // The quit flag: closing the frame ends the application.
    void SetQuitFlag(bool quit) { m_quit = quit; }

    // The "Find where" list of a search mode's setup panel.
    SearchLocationList& GetSearchLocationList(int mode) { return mode == 1 ? m_duplicatePaths : m_findPaths; }
    // Replaces the text of the find-files panel's find-what field; a text
    // with line breaks goes to its multi-line field.
    void SetFindWhatText(const wxString& text, bool multiLine);
    const wxString& GetFindWhatText() const { return m_findWhat; }

    // Switches to the search mode of ID_FIND_WHAT or ID_FIND_DUPLICATE.
    void OnSwitchSearchMode(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnExitCommand(wxCommandEvent& event);

private:
    bool m_searchRunning = false;
    bool m_quit = false;
    SearchLocationList m_findPaths;
    SearchLocationList m_duplicatePaths;
    wxString m_findWhat;
    bool m_findWhatMultiLine = false;
};
