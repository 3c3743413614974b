#include "MDI/ovMDIParentFrame.h"

#include <wx/log.h>

#include "MDI/PaneLayout.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/wx/qordockart.h"
#include "config/ovConfig.h"
#include "dialogs/explorer/ovDropTarget.h"
#include "platform/FirstShow.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovMDIClientWindow, wxAuiMDIClientWindow);
wxIMPLEMENT_DYNAMIC_CLASS(ovMDIParentFrame, wxAuiMDIParentFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(ovMDIClientWindow, wxAuiMDIClientWindow)
    EVT_CHILD_FOCUS(ovMDIClientWindow::OnChildFocus)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(ovMDIParentFrame, wxAuiMDIParentFrame)
    EVT_ACTIVATE(ovMDIParentFrame::OnActivate)
wxEND_EVENT_TABLE()
// clang-format on

bool ovMDIClientWindow::CreateClient(wxAuiMDIParentFrame* parent, long style)
{
    auto* art = new qorThemes::qorDockArt;
    art->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 0);
    m_mgr.SetArtProvider(art);
    return wxAuiMDIClientWindow::CreateClient(parent, style);
}

int ovMDIClientWindow::SetSelection(size_t page)
{
    return wxAuiMDIClientWindow::SetSelection(page);
}

void ovMDIClientWindow::SelectChild(wxAuiMDIChildFrame* child)
{
    const int page = GetPageIndex(child);
    if (page != wxNOT_FOUND)
        SetSelection(static_cast<size_t>(page));
}

void ovMDIClientWindow::OnChildFocus(wxChildFocusEvent& event)
{
    wxAuiMDIClientWindow::OnChildFocusNotebook(event);
    if (wxLog::IsLevelEnabled(wxLOG_Debug, wxLOG_COMPONENT))
        wxLogDebug("ovMDIClientWindow::OnChildFocus(), idx: %d, count: %d, class: %s", -1,
                   static_cast<int>(GetPageCount()),
                   event.GetWindow() != nullptr ? event.GetWindow()->GetClassInfo()->GetClassName() : wxT(""));
}

void ovMDIClientWindow::OnPageChanging(wxAuiNotebookEvent& event)
{
    // A click on the tab already shown gives its output window the keys.
    if (event.GetSelection() == GetSelection()) {
        if (wxAuiMDIChildFrame* child = GetActiveChild())
            child->SetFocus();
    }
    event.Skip();
}

bool ovMDIParentFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style, const wxString& name)
{
    return wxAuiMDIParentFrame::Create(parent, id, title, pos, size, style, name);
}

bool ovMDIParentFrame::Show(bool show)
{
    if (show)
        platform::LayOutForFirstShow(*this);
    return qorThemes::qorAuiMDIParentFrame::Show(show);
}

wxAuiMDIClientWindow* ovMDIParentFrame::OnCreateClient()
{
    auto* client = new ovMDIClientWindow;
    client->CreateClient(this, 0);
    ApplyTabStyleTo(client);
    const wxWindowID id = client->GetId();
    client->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &ovMDIClientWindow::OnPageChanging, client, id);
    client->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [](wxAuiNotebookEvent& event) { event.Skip(); }, id);
    client->Bind(qorEVT_AUINOTEBOOK_EXTRA_TAB_EVENT, [](wxAuiNotebookEvent&) {}, id);
    client->SetMinSize(wxSize(100, 100));
    // Files dropped on the output area reach the frame's find locations.
    client->SetDropTarget(new ovDropTarget(this));
    return client;
}

void ovMDIParentFrame::ApplyTabStyle()
{
    if (wxAuiMDIClientWindow* client = GetClientWindow())
        ApplyTabStyleTo(client);
}

void ovMDIParentFrame::ApplyTabStyleTo(wxAuiMDIClientWindow* client)
{
    ovConfig* config = ovConfig::Get();
    const long style = ComputeClientTabStyle(config->GetFileTabsRowState(), config->GetFileTabsOrientation());
    // The notebook's own two style bits are not the toolkit's to see.
    client->SetWindowStyleFlag(style & ~(qorThemes::qorAUI_NB_EXTENDED_STYLE_1 | qorThemes::qorAUI_NB_EXTENDED_STYLE_2));
}

void ovMDIParentFrame::OnKeyHook(wxKeyEvent& event)
{
    event.Skip();
}

void ovMDIParentFrame::OnActivate(wxActivateEvent& event)
{
    // Under GTK a change of activation (a dialog opened from a menu takes it)
    // left parts of the panes undrawn, the explorer tree blank until the
    // window was minimised and restored: the frame is drawn again whole.
    Refresh();
    // The toolkit gives the focus back to the last focused child itself.
    event.Skip();
}
