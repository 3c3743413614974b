/*
 * Defines the layout event and queues it, so the handler runs later from the event loop.
 */
#include "dialogs/explorer/ExplorerLayoutEvent.h"

wxDEFINE_EVENT(EVT_EXPLORER_LAYOUT, qor::PayloadEvent);

void PostExplorerLayout(wxEvtHandler* mainFrame)
{
    if (mainFrame == nullptr)
        return;
    qor::PayloadEvent event(EVT_EXPLORER_LAYOUT, wxID_ANY);
    wxPostEvent(mainFrame, event);
}
