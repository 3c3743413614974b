/*
 * Defines two event types and sends them in different ways: the search status is queued for the
 * receiver's event loop, while an IPC request is handled before SendIpcRequest returns.
 */
#include "app/AppEvents.h"

wxDEFINE_EVENT(EVT_SEARCH_STATUS, qor::PayloadEvent);
wxDEFINE_EVENT(EVT_IPC_REQUEST, qor::PayloadEvent);

namespace {

void Post(wxEvtHandler* receiver, wxEventType type, int value, const wxString& text)
{
    if (receiver == nullptr)
        return;
    qor::PayloadEvent event(type, wxID_ANY);
    event.SetInt(value);
    event.SetString(text);
    // Queues a copy, so the local event may go out of scope.
    wxPostEvent(receiver, event);
}

}  // namespace

void PostSearchStatus(wxEvtHandler* mainFrame)
{
    Post(mainFrame, EVT_SEARCH_STATUS, 1, wxString());
}

bool SendIpcRequest(wxEvtHandler* application, int id, const wxString& data)
{
    if (application == nullptr)
        return false;
    qor::PayloadEvent event(EVT_IPC_REQUEST, id);
    event.SetString(data);
    return application->ProcessEvent(event);
}
