// The drivers' stand-in for the main frame: whether a search ended
// incomplete it reads from the mark the program sets on its message lines,
// never from their words.
#include <gtest/gtest.h>

#include "FindWhat/OutputWindowMessage.h"
#include "bench/DriverSupport.h"

namespace {

TEST(DriverFindFrame, ASearchIsIncompleteByTheProgramsMarkWhateverItsMessagesSay)
{
    const struct {
        const char* text;
        int flags;
        bool incomplete;
    } cases[] = {
        {"Could not copy the remote file ftp://127.0.0.1/a.txt: RETR response: 550", OUTPUT_INCOMPLETE, true},
        {"The search is incomplete, a user's own words", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        olvex::bench::FindFrame frame;
        PostMessageLine(&frame, c.text, c.flags);
        frame.ProcessPendingEvents();
        EXPECT_EQ(frame.messages, 1u);
        EXPECT_EQ(frame.incomplete, c.incomplete);
    }
}

}  // namespace
