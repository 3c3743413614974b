#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/datetime.h>
#include <wx/scrolwin.h>

#include "util/PayloadEvent.h"

class NetQueueItem;
class wxContextMenuEvent;

namespace qor {
class ControlsObjectFactory;
class NetEventData;
class NetworkManager;
}  // namespace qor

// The transfer queue: a scrolling panel of one row per remote request that
// the network manager routes to it, newest on top, finished ones sinking to
// the bottom. Driven by the notices 13022 (queued or started), 13016
// (progress or cancelled) and 13023 (ended); a row's button cancels its
// request, "Clear List" removes the finished rows.
class NetQueueControl : public wxScrolledWindow {
public:
    using Clock = std::function<wxDateTime()>;

    NetQueueControl();
    // `factory` makes the rows and outlives the control.
    NetQueueControl(qor::ControlsObjectFactory* factory, qor::NetworkManager* manager, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                    long style = wxVSCROLL | wxHSCROLL | wxBORDER_SUNKEN, const wxString& name = "panel");
    bool Create(qor::ControlsObjectFactory* factory, qor::NetworkManager* manager, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                long style = wxVSCROLL | wxHSCROLL | wxBORDER_SUNKEN, const wxString& name = "panel");
    ~NetQueueControl() override;

    // What makes the rows and their controls.
    qor::ControlsObjectFactory& GetFactory() const { return *m_factory; }
    // The id under which the network manager knows the control.
    const wxString& GetRegistrantId() const { return m_registrantId; }
    // Removes the finished rows.
    void ClearFinished();
    // The row of a request; null when it has none.
    NetQueueItem* FindRow(const wxString& requestId) const;
    // The rows from top to bottom.
    std::vector<NetQueueItem*> GetRows() const;
    // The time progress steps are shown by (tests turn it by hand).
    void SetClock(Clock clock) { m_clock = std::move(clock); }

protected:
    // Lays the rows out again and fits the scrolled area to them.
    void Relayout();

private:
    void OnClearListMenu(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnNetCommand(qor::PayloadEvent& event);
    void OnNetQueue(qor::PayloadEvent& event);
    void AddRow(const qor::NetEventData& data);

    qor::ControlsObjectFactory* m_factory = nullptr;
    qor::NetworkManager* m_manager = nullptr;
    wxString m_registrantId;
    std::map<wxString, NetQueueItem*> m_rows;  // by request id; the rows are child windows
    Clock m_clock;

    wxDECLARE_DYNAMIC_CLASS(NetQueueControl);
    wxDECLARE_EVENT_TABLE();
};
