#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

namespace qor {

// The event ids a receiver subscribes to; 11999, 12999 and 13999 stand for
// every account, log and command event.
using NetEventIdSet = std::set<int32_t>;

// True when `ids` holds `id` or the wildcard of its group.
bool AcceptsNetEvent(const NetEventIdSet& ids, int id);

// Who receives copies of network events: listeners (any number, even the
// same handler twice) and the windows registered under their registrant ids,
// which receive the events of their own requests. Not locked: the network
// manager calls it under its own lock.
class NetEventRoutes {
public:
    // Adds an entry under a new GUID key.
    void AddListener(wxEvtHandler* handler, const NetEventIdSet& ids);
    // Removes every entry of `handler`.
    void RemoveListener(wxEvtHandler* handler);
    // Replaces an earlier entry of the same registrant id.
    void RegisterWindow(const wxString& registrantId, wxEvtHandler* handler, const NetEventIdSet& ids);
    void UnregisterWindow(const wxString& registrantId);

    // The listeners that accept `id`, in key order.
    std::vector<wxEvtHandler*> ListenersFor(int id) const;
    // The registered windows that accept `id`, in registrant-id order.
    std::vector<wxEvtHandler*> WindowsFor(int id) const;
    // The window registered under `registrantId` when it accepts `id`; else null.
    wxEvtHandler* WindowFor(const wxString& registrantId, int id) const;

private:
    struct Route {
        wxEvtHandler* handler;
        NetEventIdSet ids;
    };
    static std::vector<wxEvtHandler*> Accepting(const std::map<wxString, Route>& routes, int id);

    std::map<wxString, Route> m_listeners;
    std::map<wxString, Route> m_windows;
};

}  // namespace qor
