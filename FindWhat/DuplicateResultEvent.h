#pragma once

#include <wx/clntdata.h>
#include <wx/event.h>

#include "FindWhat/DuplicateFileEntry.h"
#include "util/PayloadEvent.h"

// A duplicate found by the find thread, on its way to the duplicates window.
// The window handles the event on the main thread, gathers pairs with the same
// label into one group and deletes the payload.
wxDECLARE_EVENT(EVT_DUPLICATE_RESULT, qor::PayloadEvent);

struct DuplicateResultPayload : public wxClientData {
    DuplicateResultPayload(const wxString& label, const DuplicateFilePair& pair) : Label(label.Clone()), Pair(pair) {}

    wxString Label;
    DuplicateFilePair Pair;
};

namespace qor {

// Queues one duplicate for `window` (the duplicates window, or any handler
// standing in for it). Safe from any thread: the window is never called
// directly, it receives the event through its own queue on the main thread.
void QueueDuplicateResult(wxEvtHandler* window, const wxString& label, const DuplicateFilePair& pair);

}  // namespace qor
