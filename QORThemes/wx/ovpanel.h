#pragma once

// A plain panel that designer-built windows create by its class name.

#include <wx/panel.h>

class ovPanel : public wxPanel {
public:
    ovPanel() = default;
    ovPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
            const wxString& name = wxASCII_STR(wxPanelNameStr))
        : wxPanel(parent, id, pos, size, style, name)
    {
    }

private:
    wxDECLARE_DYNAMIC_CLASS(ovPanel);
};
