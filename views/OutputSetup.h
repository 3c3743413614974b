#pragma once

// The main frame's output pane: it holds the find-files output and the
// duplicates output and shows the one of the current search mode. Callers
// never ask which is shown: each operation reads the mode and goes to the
// shown output.

#include <wx/arrstr.h>

#include "QORThemes/wx/qorpanel.h"

class ovFDOutput;
class ovFWOutput;
class wxBoxSizer;

class OutputSetup : public qorThemes::qorPanel {
public:
    OutputSetup() = default;
    OutputSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~OutputSetup() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Mode 1 shows the duplicates output, any other the find-files output.
    void ShowMode(int mode);
    bool HasResults() const;
    bool IsActiveOutputBusy() const;
    void ClearResults();
    void GetSelectedLines(wxArrayString& lines) const;
    void ClearMessages();
    wxString& GetText(wxString& text) const;

    ovFWOutput* GetFindFilesOutput() const { return m_findFilesOutput; }
    ovFDOutput* GetDuplicatesOutput() const { return m_duplicatesOutput; }

private:
    wxBoxSizer* m_findFilesSizer = nullptr;
    wxBoxSizer* m_duplicatesSizer = nullptr;
    ovFWOutput* m_findFilesOutput = nullptr;
    ovFDOutput* m_duplicatesOutput = nullptr;

    wxDECLARE_DYNAMIC_CLASS(OutputSetup);
};
