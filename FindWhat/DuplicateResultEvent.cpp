/*
 * Copies a label and pair into a heap payload, which the queued event carries to the window's
 * handler.
 */
#include "FindWhat/DuplicateResultEvent.h"

wxDEFINE_EVENT(EVT_DUPLICATE_RESULT, qor::PayloadEvent);

namespace qor {

void QueueDuplicateResult(wxEvtHandler* window, const wxString& label, const DuplicateFilePair& pair)
{
    PostPayloadEvent(window, EVT_DUPLICATE_RESULT, wxID_ANY, new DuplicateResultPayload(label, pair));
}

}  // namespace qor
