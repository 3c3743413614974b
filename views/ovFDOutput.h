#pragma once

// The duplicates output: the list of duplicate groups (window id 10157). In
// this form it shows the groups' rows as plain list lines.

#include <wx/listctrl.h>

#include "QORThemes/wx/qorpanel.h"

class ovFDOutput : public qorThemes::qorPanel {
public:
    ovFDOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    wxListCtrl* GetList() const { return m_list; }
    void ClearResults();
    // A header line and one line per row, each followed by CR LF.
    wxString GetAllText() const;

private:
    wxListCtrl* m_list = nullptr;
};
