/*
 * Defines the search event type and packs how a save ended into the two numbers that an event
 * carries, so that a receiver can rebuild the outcome without a payload object.
 */
#include "search/SearchEvent.h"

wxDEFINE_EVENT(qorEVT_SEARCH, qor::PayloadEvent);

namespace qor {

namespace {

// The outcome's flags share the event's number.
enum SaveFlags { kWritten = 1, kPartial = 2, kReadFailed = 4, kGivenUp = 8 };

}  // namespace

void SetSaveOutcome(PayloadEvent& event, const platform::WriteOutcome& outcome)
{
    // A write that is partial and also failed to read gives 2 | 4 = 6, which SaveOutcomeOf splits
    // again.
    event.SetInt((outcome.written ? kWritten : 0) | (outcome.partial ? kPartial : 0) |
                 (outcome.readFailed ? kReadFailed : 0) | (outcome.givenUp ? kGivenUp : 0));
    event.SetExtraLong(outcome.error);
}

platform::WriteOutcome SaveOutcomeOf(const PayloadEvent& event)
{
    const int flags = event.GetInt();
    return platform::WriteOutcome{(flags & kWritten) != 0, static_cast<int>(event.GetExtraLong()),
                                  (flags & kPartial) != 0, (flags & kReadFailed) != 0, (flags & kGivenUp) != 0};
}

}  // namespace qor
