#pragma once

#include <wx/event.h>

#include "platform/TextFileWriter.h"
#include "util/PayloadEvent.h"

// The event type that the search manager and the result stores post to the
// find-files setup panel, and to themselves while they shut down.
wxDECLARE_EVENT(qorEVT_SEARCH, qor::PayloadEvent);

namespace qor {

enum SearchEventId {
    SEARCH_EVENT_FINISHED = 11000,       // the last queued file-name search command finished
    SEARCH_EVENT_WARNING = 11002,        // a warning text, in the event's string
    SEARCH_EVENT_SORT_STARTED = 11004,
    SEARCH_EVENT_SORT_DONE = 11005,
    SEARCH_EVENT_TRANSFER_DONE = 11006,
    SEARCH_EVENT_SAVE_STARTED = 11007,
    SEARCH_EVENT_SAVE_DONE = 11008,
    SEARCH_EVENT_SHUTDOWN_POLL = 11009,  // posted to oneself until the thread has ended
};

// How a save ended, as its SEARCH_EVENT_SAVE_DONE event carries it (the
// event's string is the file).
void SetSaveOutcome(PayloadEvent& event, const platform::WriteOutcome& outcome);
platform::WriteOutcome SaveOutcomeOf(const PayloadEvent& event);

}  // namespace qor
