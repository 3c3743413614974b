#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include "FindWhat/DuplicateResultEvent.h"  // EVT_DUPLICATE_RESULT
#include "FindWhat/OutputWindowMessage.h"   // EVT_OUTPUT_REQUEST
#include "util/PayloadEvent.h"

// The application's own event types. Each reaches only the handler it is sent
// to (none travels up the window tree) and carries its data by value in the
// event, so a receiver that ignores it leaves nothing to free.

// A file-name search has ended: queued by the find-files panel to the main
// frame, id -1, int 1.
wxDECLARE_EVENT(EVT_SEARCH_STATUS, qor::PayloadEvent);
// A second start's hand-over, processed at once by the application: id one of
// IPC_ID_* (AppIds.h), the string the data.
wxDECLARE_EVENT(EVT_IPC_REQUEST, qor::PayloadEvent);

// The senders; a null receiver sends nothing.
void PostSearchStatus(wxEvtHandler* mainFrame);
// Returns whether a handler processed the request.
bool SendIpcRequest(wxEvtHandler* application, int id, const wxString& data);
