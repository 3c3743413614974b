/*
 * Shows network requests as rows in a scrolled panel and keeps them current from the notices it
 * receives. A queued notice makes a row or restarts a finished one, progress notices update it,
 * and the finish notice moves it to the end of the sizer. Two structures hold the rows: the map
 * finds one by request id, the sizer gives the order on screen, so adding and removing must touch
 * both. Cancelling only asks the request's thread to stop; the row changes when later notices
 * arrive.
 */
#include "netui/NetQueueControl.h"

#include <memory>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "netui/ControlsObjectFactory.h"
#include "netui/NetQueueItem.h"
#include "protocols/NetThreadFileBased.h"
#include "util/identifiers.h"

namespace {

constexpr int kClearListMenuId = 20000;

using PayloadEventFunction = void (wxEvtHandler::*)(qor::PayloadEvent&);

}  // namespace

// An event table entry for handlers taking a PayloadEvent; the cast makes the compiler reject a
// method with another signature.
#define QOR_EVT_PAYLOAD(type, id, func) \
    wx__DECLARE_EVT1(type, id, wxEVENT_HANDLER_CAST(PayloadEventFunction, func))

wxIMPLEMENT_DYNAMIC_CLASS(NetQueueControl, wxScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(NetQueueControl, wxScrolledWindow)
    EVT_MENU(kClearListMenuId, NetQueueControl::OnClearListMenu)
    EVT_CONTEXT_MENU(NetQueueControl::OnContextMenu)
    EVT_BUTTON(wxID_ANY, NetQueueControl::OnCancelButton)
    QOR_EVT_PAYLOAD(qorEVT_NET_COMMAND, qor::NET_EVENT_TRANSFER_QUEUED, NetQueueControl::OnNetCommand)
    QOR_EVT_PAYLOAD(qorEVT_NET_COMMAND, qor::NET_EVENT_PROGRESS, NetQueueControl::OnNetCommand)
    QOR_EVT_PAYLOAD(qorEVT_NET_COMMAND, qor::NET_EVENT_TRANSFER_FINISHED, NetQueueControl::OnNetCommand)
    QOR_EVT_PAYLOAD(qorEVT_NET_QUEUE, wxID_ANY, NetQueueControl::OnNetQueue)
wxEND_EVENT_TABLE()
// clang-format on

NetQueueControl::NetQueueControl() : m_registrantId(CreateGuidString()), m_clock([] { return wxDateTime::Now(); })
{
}

// The default constructor runs first, so the registrant id and the clock are set before the window
// exists.
NetQueueControl::NetQueueControl(qor::ControlsObjectFactory* factory, qor::NetworkManager* manager, wxWindow* parent,
                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : NetQueueControl()
{
    Create(factory, manager, parent, id, pos, size, style, name);
}

NetQueueControl::~NetQueueControl() = default;

bool NetQueueControl::Create(qor::ControlsObjectFactory* factory, qor::NetworkManager* manager, wxWindow* parent,
                             wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    m_factory = factory;
    m_manager = manager;
    // A style naming neither scroll direction gets both; one that names a single direction keeps
    // just that.
    if ((style & (wxHSCROLL | wxVSCROLL)) == 0)
        style |= wxHSCROLL | wxVSCROLL;
    if (style & wxALWAYS_SHOW_SB)
        AlwaysShowScrollbars(true, true);
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, name))
        return false;
    auto* rows = new wxBoxSizer(wxVERTICAL);
    SetMinSize(wxSize(400, 300));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetScrollRate(10, 10);
    SetSizer(rows);
    return true;
}

NetQueueItem* NetQueueControl::FindRow(const wxString& requestId) const
{
    const auto found = m_rows.find(requestId);
    return found != m_rows.end() ? found->second : nullptr;
}

std::vector<NetQueueItem*> NetQueueControl::GetRows() const
{
    std::vector<NetQueueItem*> rows;
    // The sizer is walked, not m_rows, because the map is sorted by request id and knows nothing
    // of the order on screen.
    for (const wxSizerItem* item : GetSizer()->GetChildren())
        if (auto* row = dynamic_cast<NetQueueItem*>(item->GetWindow()))
            rows.push_back(row);
    return rows;
}

void NetQueueControl::Relayout()
{
    // Layout places the rows; FitInside then sets the virtual size from the sizer, so the
    // scrollbars match the new content.
    GetSizer()->Layout();
    FitInside();
}

void NetQueueControl::OnNetCommand(qor::PayloadEvent& event)
{
    // The handler takes ownership of the payload, so it is freed on every return below. Nothing
    // may keep a pointer to it afterwards.
    const std::unique_ptr<wxClientData> payload(event.GetClientObject());
    const auto* data = dynamic_cast<const qor::NetEventData*>(payload.get());
    if (data == nullptr)
        return;
    NetQueueItem* row = FindRow(data->RequestId);
    if (event.GetId() == qor::NET_EVENT_TRANSFER_QUEUED) {
        // A queued notice for a row that has not finished, or one with command code 0 for an
        // existing row, changes nothing.
        if (row == nullptr) {
            AddRow(*data);
        } else if (row->Row().Finished() && data->CommandCode != 0) {
            // The request goes on with its next file or entry.
            row->Row().Next(*data);
            // The row is not moved: having sunk when its last file ended, it stays in place until
            // it finishes again and is added last.
            row->ShowRow();
            Relayout();
        }
        return;
    }
    if (row == nullptr)
        return;
    if (event.GetId() == qor::NET_EVENT_PROGRESS) {
        // Progress returns false for a successful step in a second already shown, which spares the
        // redraw; the row has still kept the byte counts.
        if (row->Row().Progress(*data, m_clock()))
            row->ShowRow();
        return;
    }
    row->Row().Finish(*data, m_clock());
    row->ShowRow();
    // Finished rows sink to the bottom in the order they finish.
    GetSizer()->Detach(row);
    // Detach took the row out of the sizer without destroying the window, so the same window can
    // be added again as the last item.
    GetSizer()->Add(row, 0, wxEXPAND | wxALL, 1);
    Relayout();
}

void NetQueueControl::AddRow(const qor::NetEventData& data)
{
    NetQueueItem* row =
        m_factory->CreateNetQueueItem(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    row->Row().Start(data);
    m_rows[data.RequestId] = row;
    row->ShowRow();
    // Index 0 puts the newest row on top. The sizer only arranges the row; as a child window it is
    // destroyed with the control.
    GetSizer()->Insert(0, row, 0, wxEXPAND | wxALL, 1);
    Relayout();
}

void NetQueueControl::OnCancelButton(wxCommandEvent& event)
{
    // Clicks propagate up from the rows, and the table takes any button id, so the row is found as
    // the parent of the button clicked. Other buttons are skipped on to further handlers.
    const auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const auto* item = source != nullptr ? dynamic_cast<NetQueueItem*>(source->GetParent()) : nullptr;
    if (item == nullptr || m_manager == nullptr) {
        event.Skip();
        return;
    }
    const NetQueueRow& row = item->Row();
    // The manager's own requests are registered under its id and the request's.
    wxString registrant = row.RegistrantId();
    // With manager id "M" and request "R" the lookup uses "MR"; any other registrant is used as it
    // stands.
    if (registrant == m_manager->GetManagerId())
        registrant += row.RequestId();
    wxString threadId = row.ThreadId();
    // The outcome comes back as the request's notices.
    if (qor::NetThreadFileBased* thread = m_manager->GetRegisteredThread(row.AccountId(), registrant, threadId, false))
        thread->CancelRequest(row.RequestId());
}

void NetQueueControl::OnContextMenu(wxContextMenuEvent&)
{
    wxMenu menu;
    menu.Append(kClearListMenuId, _("Clear List"));
    PopupMenu(&menu);
}

void NetQueueControl::OnClearListMenu(wxCommandEvent&)
{
    // The rows go once the menu has closed.
    qor::PostPayloadEvent(this, qorEVT_NET_QUEUE, qor::NET_QUEUE_CLEAR_LIST, nullptr);
}

void NetQueueControl::OnNetQueue(qor::PayloadEvent&)
{
    // The event id is not looked at: any event of this type clears the list.
    ClearFinished();
}

void NetQueueControl::ClearFinished()
{
    for (auto row = m_rows.begin(); row != m_rows.end();) {
        // Only finished rows go; a cancelled one stays until its finish notice has come.
        if (!row->second->Row().Finished()) {
            ++row;
            continue;
        }
        GetSizer()->Detach(row->second);
        row->second->Destroy();
        // The map entry goes along with the window, so FindRow cannot return a destroyed row;
        // erase hands back the next position to carry on from.
        row = m_rows.erase(row);
    }
    Relayout();
    Refresh(true);
}
