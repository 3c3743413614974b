/*
 * Picks the event handlers for a network event by filtering two maps of routes, one for listeners
 * and one for windows, through AcceptsNetEvent. The queries return the stored raw pointers and
 * deliver nothing themselves. A handler therefore has to be removed here before it is destroyed.
 */
#include "Net/manager/NetEventRoutes.h"

#include "util/identifiers.h"

namespace qor {

bool AcceptsNetEvent(const NetEventIdSet& ids, int id)
{
    // Integer division finds the group: 13007 / 1000 * 1000 + 999 is 13999, so a set holding 13999
    // accepts 13007.
    return ids.count(id) != 0 || ids.count(id / 1000 * 1000 + 999) != 0;
}

void NetEventRoutes::AddListener(wxEvtHandler* handler, const NetEventIdSet& ids)
{
    // The fresh key keeps a second registration of the same handler from replacing the first;
    // ListenersFor then returns it once for each entry that accepts the id.
    m_listeners[CreateGuidString()] = Route{handler, ids};
}

void NetEventRoutes::RemoveListener(wxEvtHandler* handler)
{
    std::erase_if(m_listeners, [handler](const auto& entry) { return entry.second.handler == handler; });
}

void NetEventRoutes::RegisterWindow(const wxString& registrantId, wxEvtHandler* handler, const NetEventIdSet& ids)
{
    m_windows[registrantId] = Route{handler, ids};
}

void NetEventRoutes::UnregisterWindow(const wxString& registrantId)
{
    m_windows.erase(registrantId);
}

std::vector<wxEvtHandler*> NetEventRoutes::Accepting(const std::map<wxString, Route>& routes, int id)
{
    std::vector<wxEvtHandler*> handlers;
    for (const auto& [key, route] : routes)
        if (AcceptsNetEvent(route.ids, id))
            handlers.push_back(route.handler);
    return handlers;
}

std::vector<wxEvtHandler*> NetEventRoutes::ListenersFor(int id) const
{
    return Accepting(m_listeners, id);
}

std::vector<wxEvtHandler*> NetEventRoutes::WindowsFor(int id) const
{
    return Accepting(m_windows, id);
}

wxEvtHandler* NetEventRoutes::WindowFor(const wxString& registrantId, int id) const
{
    const auto found = m_windows.find(registrantId);
    return found != m_windows.end() && AcceptsNetEvent(found->second.ids, id) ? found->second.handler : nullptr;
}

}  // namespace qor
