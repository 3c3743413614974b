#pragma once

// The base of the main frame: a themed MDI parent frame whose client area is
// a tab notebook of output windows.

#include <wx/aui/aui.h>

#include "QORThemes/wx/qorauimdiparentframe.h"

class ovMDIClientWindow : public wxAuiMDIClientWindow {
public:
    ovMDIClientWindow() = default;

    bool CreateClient(wxAuiMDIParentFrame* parent, long style) override;
    int SetSelection(size_t page) override;
    void SelectChild(wxAuiMDIChildFrame* child);

    void OnChildFocus(wxChildFocusEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(ovMDIClientWindow);
    wxDECLARE_EVENT_TABLE();
};

class ovMDIParentFrame : public qorThemes::qorAuiMDIParentFrame {
public:
    ovMDIParentFrame() = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                const wxString& name = wxASCII_STR(wxFrameNameStr));

    // The first show lays the frame out at its size first.
    bool Show(bool show = true) override;
    wxAuiMDIClientWindow* OnCreateClient() override;
    // Gives the client notebook the tab style of the settings.
    void ApplyTabStyle();
    // Key events of the whole program pass here first; they go on unchanged.
    void OnKeyHook(wxKeyEvent& event);
    void OnActivate(wxActivateEvent& event);

private:
    static void ApplyTabStyleTo(wxAuiMDIClientWindow* client);

    wxDECLARE_DYNAMIC_CLASS(ovMDIParentFrame);
    wxDECLARE_EVENT_TABLE();
};
