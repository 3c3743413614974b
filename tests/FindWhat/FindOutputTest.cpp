/*
 * Drives FindOutput along its two routes. Finished result rows collect inside it and reach a row
 * callback in runs, with a second callback after each run, while pane lines, message lines,
 * statuses and notices are queued as OutputWindowMessage events to a handler that owns them from
 * then on. A last OutputMatch call with its flush argument true empties whatever is still pending.
 * The final test covers the row record itself: its empty state, the independence of a copy and
 * what TakeRow carries over.
 */
#include "FindWhat/FindOutput.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EventPump.h"

namespace {

using namespace std::chrono_literals;

// Stands in for the main frame: keeps every message it receives.
class MainFrameStandIn : public wxEvtHandler {
public:
    MainFrameStandIn()
    {
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            EXPECT_EQ(event.GetId(), wxID_ANY);
            messages.emplace_back(static_cast<OutputWindowMessage*>(event.GetClientObject()));
        });
    }
    std::vector<std::unique_ptr<OutputWindowMessage>> messages;
};

TEST(FindOutput, HandsRowsOnInRunsOfAHundred)
{
    std::vector<wxString> written;
    std::vector<size_t> writtenAt;
    std::vector<size_t> batchEnds;  // rows written when each batch was done
    FindOutput output(
        nullptr, [&](const OUTWINSTRUCT& row) { written.push_back(row.text); },
        [&] { batchEnds.push_back(written.size()); });

    wxArrayInt columns;
    columns.Add(2);
    columns.Add(5);
    // The text and line number both count from 1, while writtenAt counts from 0, so writtenAt[99]
    // is the state after the hundredth call.
    for (int i = 1; i <= 250; ++i) {
        output.OutputMatch("/f", wxString::Format("%d", i), i, columns, 7, OUTPUT_RESULT_ROW | OUTPUT_KIND_FIND);
        writtenAt.push_back(written.size());
    }
    // A full run is handed on only when the next row arrives: after call 100 nothing is written,
    // after call 101 the first hundred are. After 250 calls, 200 rows are written and 50 wait.
    EXPECT_EQ(writtenAt[99], 0u);
    EXPECT_EQ(writtenAt[100], 100u);
    EXPECT_EQ(writtenAt[199], 100u);
    EXPECT_EQ(writtenAt[200], 200u);
    EXPECT_EQ(output.PendingRows(), 50u);

    // With the flush argument true the other arguments are not stored: the total becomes 250, not
    // 251, and the short last run of 50 still ends with a batch call.
    output.OutputMatch("/ignored", "ignored", -1, wxArrayInt(), 0, OUTPUT_RESULT_ROW, wxString(), true);
    ASSERT_EQ(written.size(), 250u);
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], wxString::Format("%zu", i + 1));
    EXPECT_EQ(output.PendingRows(), 0u);
    EXPECT_EQ(batchEnds, (std::vector<size_t>{100, 200, 250}));
}

TEST(FindOutput, KeepsEveryFieldOfARow)
{
    std::vector<OUTWINSTRUCT> rows;
    // The batch callback is left out here, so FindOutput has to work without one.
    FindOutput output(nullptr, [&](const OUTWINSTRUCT& row) { rows.push_back(row); });
    wxArrayInt columns;
    columns.Add(4);
    columns.Add(9);
    // Nearly every argument has its own value, so two fields swapped on the way would show up
    // below.
    output.OutputMatch("/a/b.txt", "12: text", 12, columns, 340, 0x2009, "extra", false, 3, 4);
    output.OutputMatch("", "", -1, wxArrayInt(), 0, OUTPUT_RESULT_ROW, wxString(), true);
    ASSERT_EQ(rows.size(), 1u);
    const OUTWINSTRUCT& row = rows[0];
    EXPECT_EQ(row.groupText, "/a/b.txt");
    EXPECT_EQ(row.text, "12: text");
    EXPECT_EQ(row.lineNumber, 12);
    EXPECT_EQ(row.value64, 340);
    EXPECT_EQ(row.flags, 0x2009);
    EXPECT_EQ(row.lineText, "extra");
    EXPECT_EQ(row.value1, 3);
    EXPECT_EQ(row.value2, 4);
    ASSERT_EQ(row.positions.size(), 2u);
    EXPECT_EQ(row.positions[1], 9);
}

TEST(FindOutput, QueuesMessagesToTheMainFrame)
{
    MainFrameStandIn frame;
    size_t rowsWritten = 0;
    // The counter must stay at zero, as none of the calls below produces a row for the callback.
    FindOutput output(&frame, [&](const OUTWINSTRUCT&) { ++rowsWritten; });

    wxArrayInt columns;
    columns.Add(1);
    output.OutputMatch("/p", "pane line", 3, columns, 9, OUTPUT_KIND_FIND);
    // OUTPUT_MESSAGE_LINE wins over OUTPUT_RESULT_ROW: this line goes to the frame instead of
    // joining the pending rows.
    output.OutputMatch("/p", "message", 3, columns, 9, OUTPUT_RESULT_ROW | OUTPUT_MESSAGE_LINE, "x");
    output.PostStatus(STATUS_SEARCHING_PATH, "/some/folder");
    output.PostNotice(NOTICE_INDEXING_UNAVAILABLE, "/mnt/share");
    output.PostOpenError("/locked.txt");

    // Events are only queued by the calls above, so the loop has to be pumped before anything
    // arrives. Five are due, one for each call.
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return frame.messages.size() == 5; }));
    EXPECT_EQ(rowsWritten, 0u);

    const OutputWindowMessage& pane = *frame.messages[0];
    EXPECT_EQ(pane.Flags, OUTPUT_KIND_FIND);
    ASSERT_EQ(pane.Lines.size(), 1u);
    EXPECT_EQ(pane.Lines[0].text, "pane line");
    EXPECT_EQ(pane.Lines[0].lineNumber, 3);
    EXPECT_EQ(pane.Lines[0].positions.size(), 1u);

    const OutputWindowMessage& message = *frame.messages[1];
    ASSERT_EQ(message.Lines.size(), 1u);
    EXPECT_EQ(message.Lines[0].text, "message");
    EXPECT_EQ(message.Lines[0].groupText, "/p");
    // A message line keeps just its text and path. The line number 3 falls back to -1, the value 9
    // to 0, and the extra text "x" and the column are dropped.
    EXPECT_EQ(message.Lines[0].lineNumber, -1);
    EXPECT_EQ(message.Lines[0].value64, 0u);
    EXPECT_TRUE(message.Lines[0].lineText.empty());
    EXPECT_TRUE(message.Lines[0].positions.empty());

    // An open error has no kind of its own; it arrives as a notice with the value
    // NOTICE_READ_ERROR.
    struct Expected {
        int flags;
        int64_t value;
        const char* text;
    } const expected[] = {
        {OUTPUT_STATUS, STATUS_SEARCHING_PATH, "/some/folder"},
        {OUTPUT_NOTICE, NOTICE_INDEXING_UNAVAILABLE, "/mnt/share"},
        {OUTPUT_NOTICE, NOTICE_READ_ERROR, "/locked.txt"},
    };
    // Messages 0 and 1 were the two lines, so the status and notices sit at 2 to 4 in the order
    // they were posted.
    for (size_t i = 0; i < 3; ++i) {
        const OutputWindowMessage& m = *frame.messages[2 + i];
        EXPECT_EQ(m.Flags, expected[i].flags);
        EXPECT_EQ(m.Value, expected[i].value);
        EXPECT_EQ(m.Text, expected[i].text);
        EXPECT_TRUE(m.Lines.empty());
    }
}

}  // namespace

TEST(OutputLineRecord, StartsEmptyAndACopyOrATakenRowKeepsEveryMember)
{
    const OUTWINSTRUCT fresh;
    EXPECT_EQ(fresh.lineNumber, -1);
    EXPECT_EQ(fresh.value1, -1);
    EXPECT_EQ(fresh.value2, -1);
    EXPECT_EQ(fresh.flags, 0u);
    EXPECT_EQ(fresh.value64, 0u);
    EXPECT_EQ(fresh.sourceKind, 0);
    EXPECT_TRUE(fresh.text.empty() && fresh.groupText.empty() && fresh.lineText.empty() && fresh.extraText.empty());
    EXPECT_TRUE(fresh.columns[6].empty() && fresh.positions.empty());

    OUTWINSTRUCT source;
    source.text = "text";
    source.groupText = "/group";
    source.lineText = "line";
    source.extraText = "extra";
    // A bit above the low 32 shows whether the value is cut to a narrower type anywhere; it would
    // then read 0.
    source.value64 = 1ull << 40;
    source.columns[6] = "seventh";
    source.positions.Add(5);
    source.remoteText2 = "account";

    OUTWINSTRUCT copy(source);
    // Changing the copy's text and positions must leave the source as it was, so neither may be
    // shared between them.
    copy.text = "changed";
    copy.positions.Add(8);
    EXPECT_EQ(source.text, "text");
    EXPECT_EQ(source.positions.size(), 1u);

    OUTWINSTRUCT taken;
    // The first argument receives the row. Only that side is checked afterwards, so nothing here
    // promises what the source still holds.
    TakeRow(taken, source);
    EXPECT_EQ(taken.text, "text");
    EXPECT_EQ(taken.groupText, "/group");
    EXPECT_EQ(taken.lineText, "line");
    EXPECT_EQ(taken.extraText, "extra");
    EXPECT_EQ(taken.value64, 1ull << 40);
    EXPECT_EQ(taken.columns[6], "seventh");
    EXPECT_EQ(taken.remoteText2, "account");
    ASSERT_EQ(taken.positions.size(), 1u);
}
