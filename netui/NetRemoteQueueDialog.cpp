/*
 * Builds the dialog in two steps, the toolkit window first and its controls after, then handles
 * two events: a close, which hides the window, and a button click, which is passed on to the queue
 * control. The manager supplies that control and the rows live in it, so the dialog keeps no
 * transfer state of its own.
 */
#include "netui/NetRemoteQueueDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "Net/manager/NetworkManager.h"
#include "netui/NetQueueControl.h"

namespace {

constexpr wxWindowID kClearListId = 10086;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(NetRemoteQueueDialog, qorDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(NetRemoteQueueDialog, qorDialog)
    EVT_CLOSE(NetRemoteQueueDialog::OnClose)
    EVT_BUTTON(kClearListId, NetRemoteQueueDialog::OnClearList)
wxEND_EVENT_TABLE()
// clang-format on

NetRemoteQueueDialog::NetRemoteQueueDialog(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Create(manager, parent, id, title, pos, size, style);
}

bool NetRemoteQueueDialog::Create(qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                  const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before CreateControls runs, which uses the manager without a null check.
    m_manager = manager;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!qorDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void NetRemoteQueueDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* clear = new wxButton(this, kClearListId, _("Clear List"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    sizer->Add(clear, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // On null the dialog still opens, with the button alone; OnClearList checks for this case.
    m_queueControl = m_manager->CreateQueueControl(this);
    if (m_queueControl == nullptr)
        return;
    // The button is already in the sizer: index 0 puts the control above it, and proportion 1
    // gives it the spare height.
    sizer->Insert(0, m_queueControl, 1, wxEXPAND | wxALL, 5);
    m_queueControl->SetFocus();
}

void NetRemoteQueueDialog::OnClose(wxCloseEvent&)
{
    // Hidden, never destroyed: the rows stay for the next showing.
    Hide();
}

void NetRemoteQueueDialog::OnClearList(wxCommandEvent&)
{
    if (m_queueControl != nullptr)
        m_queueControl->ClearFinished();
}
