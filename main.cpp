/*
 * Builds the main frame with its status bar and event bindings, and handles mode switches and
 * closing. The exit command and the window's own close button meet in OnCloseWindow, which passes
 * the quit flag on to the application. A mode switch is stored in the configuration before the
 * status bar is emptied.
 */
#include "main.h"

#include <wx/statusbr.h>

#include "AppIds.h"
#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/qorstatusbar.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "ovx.h"

ovMain::ovMain(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : qorThemes::qorAuiMDIParentFrame(parent, id, title, pos, size, style)
{
    auto* statusBar = new qorThemes::qorStatusBar(0, this, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP);
    // The negative width takes what the three fixed fields leave: about 400 of 1,000 pixels.
    const int widths[] = {-1, 200, 200, 200};
    statusBar->SetFieldsCount(4, widths);
    SetStatusBar(statusBar);
    Bind(wxEVT_CLOSE_WINDOW, &ovMain::OnCloseWindow, this);
    Bind(wxEVT_MENU, &ovMain::OnExitCommand, this, wxID_EXIT);
    // The command number serves as both event type and id, so an ordinary wxEVT_MENU event with
    // this id does not reach the handler.
    for (int command : {ID_FIND_WHAT, ID_FIND_DUPLICATE})
        Bind(wxEventTypeTag<wxCommandEvent>(command), &ovMain::OnSwitchSearchMode, this, command);
}

void ovMain::RefreshLayout()
{
    qorThemes::ApplyThemeToAllControls();
    Layout();
}

void ovMain::ResetStatusBar(int /*mode*/)
{
    if (wxStatusBar* statusBar = GetStatusBar())
        for (int field = 0; field < statusBar->GetFieldsCount(); ++field)
            statusBar->SetStatusText(wxString(), field);
}

void ovMain::SetFindWhatText(const wxString& text, bool multiLine)
{
    m_findWhat = text;
    m_findWhatMultiLine = multiLine;
}

void ovMain::OnSwitchSearchMode(wxCommandEvent& event)
{
    // Any id other than ID_FIND_DUPLICATE selects mode 0.
    const int mode = event.GetId() == ID_FIND_DUPLICATE ? 1 : 0;
    ovConfig::Get()->Setmode(mode);
    ResetStatusBar(mode);
}

void ovMain::OnExitCommand(wxCommandEvent& /*event*/)
{
    // Must be set before Close, which runs OnCloseWindow before it returns.
    m_quit = true;
    Close(false);
}

void ovMain::OnCloseWindow(wxCloseEvent& /*event*/)
{
    // A frame made without the application object (window tests) just goes.
    if (auto* application = dynamic_cast<OvxApp*>(wxApp::GetInstance()))
        application->CloseMainWindow(m_quit);
    else
        Destroy();
}
