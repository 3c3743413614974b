#pragma once

// The explorer pane flipped its split view: queued to the main frame, id -1,
// no data (the handler reads the setting).

#include <wx/event.h>

#include "util/PayloadEvent.h"

wxDECLARE_EVENT(EVT_EXPLORER_LAYOUT, qor::PayloadEvent);

// A null receiver is sent nothing.
void PostExplorerLayout(wxEvtHandler* mainFrame);
