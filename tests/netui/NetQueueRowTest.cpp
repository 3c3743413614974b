#include <gtest/gtest.h>

#include "Net/NetEventData.h"
#include "netui/NetQueueRow.h"

namespace {

const wxDateTime kNoon(1, wxDateTime::Jun, 2026, 12, 0, 0);

wxDateTime Later(int milliseconds)
{
    return kNoon + wxTimeSpan::Milliseconds(milliseconds);
}

qor::NetEventData Notice(int32_t code, double total, double done, bool result = true)
{
    qor::NetEventData data;
    data.RequestId = "{r}";
    data.CommandCode = code;
    data.BytesTotal = total;
    data.BytesDone = done;
    data.Result = result;
    return data;
}

NetQueueRow QueuedRow()
{
    qor::NetEventData queued;
    queued.AccountId = "{a}";
    queued.RegistrantId = "{manager}";
    queued.ThreadId = "{t}";
    queued.RequestId = "{r}";
    queued.ItemName = "report.pdf";
    NetQueueRow row;
    row.Start(queued);
    return row;
}

TEST(NetQueueRow, SizesReadInBytesBelowOneKilobyteAndWithOneDecimalFromThere)
{
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"}, {1023, "1023 bytes"}, {1024, "1.0 KB"}, {1536, "1.5 KB"}, {3u << 19, "1.5 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferSizeText(c.bytes), c.text) << c.bytes;
}

TEST(NetQueueRow, AQueuedRowCarriesTheRequestAndWaits)
{
    const NetQueueRow row = QueuedRow();
    EXPECT_EQ(row.FileText(), "report.pdf");
    EXPECT_EQ(row.StatusText(), "Queued");
    EXPECT_EQ(row.ProgressText(), "Waiting on server...");
    EXPECT_EQ(row.GetState(), NetQueueRow::State::Queued);
    EXPECT_TRUE(row.ControlsEnabled());
    EXPECT_EQ(row.AccountId() + row.RegistrantId() + row.ThreadId() + row.RequestId(), "{a}{manager}{t}{r}");
}

TEST(NetQueueRow, ProgressStepsShowPercentAndByteCounts)
{
    const struct {
        int32_t code;
        double total;
        double done;
        const char* status;
        const char* progress;
        int gauge;
        bool pulsing;
    } cases[] = {
        {9, 1000, 999, "Downloading 99%", "999 bytes / 1000 bytes", 99, false},
        {10, 1536, 768, "Uploading 50%", "768 bytes / 1.5 KB", 50, false},
        // The files a remote search copies are downloads too.
        {19, 2048, 1024, "Downloading 50%", "1.0 KB / 2.0 KB", 50, false},
        // Another command: the counts, not the status.
        {13, 2048, 1024, "Queued", "1.0 KB / 2.0 KB", 50, false},
        // A file that grew while it was read stops at full.
        {9, 100, 150, "Downloading 100%", "150 bytes / 100 bytes", 100, false},
        // An unknown count changes nothing; an unknown total makes the gauge pulse.
        {9, 1000, -1, "Queued", "Waiting on server...", 0, false},
        {9, 0, 10, "Queued", "Waiting on server...", 0, true},
        {9, 0, 0, "Queued", "Waiting on server...", 0, false},
    };
    for (const auto& c : cases) {
        NetQueueRow row = QueuedRow();
        EXPECT_TRUE(row.Progress(Notice(c.code, c.total, c.done), kNoon));
        EXPECT_EQ(row.StatusText(), c.status) << c.total << " " << c.done;
        EXPECT_EQ(row.ProgressText(), c.progress) << c.total << " " << c.done;
        EXPECT_EQ(row.GaugeValue(), c.gauge) << c.total << " " << c.done;
        EXPECT_EQ(row.GaugePulsing(), c.pulsing) << c.total << " " << c.done;
        EXPECT_TRUE(row.ControlsEnabled());
    }
}

TEST(NetQueueRow, OneStepASecondIsShownButACancellationAlways)
{
    NetQueueRow row = QueuedRow();
    EXPECT_TRUE(row.Progress(Notice(9, 1000, 100), Later(100)));
    // The same clock second: passed over.
    EXPECT_FALSE(row.Progress(Notice(9, 1000, 200), Later(900)));
    EXPECT_EQ(row.GaugeValue(), 10);
    EXPECT_TRUE(row.Progress(Notice(9, 1000, 300), Later(1000)));
    EXPECT_EQ(row.GaugeValue(), 30);

    // Another row keeps its own second.
    NetQueueRow other = QueuedRow();
    EXPECT_TRUE(other.Progress(Notice(9, 1000, 500), Later(1100)));

    // A request cancelled before it ran reports only this; swallowed, its
    // row would wait as "Queued" for good.
    EXPECT_TRUE(row.Progress(Notice(9, 0, 0, false), Later(1200)));
    EXPECT_EQ(row.ProgressText(), "300 bytes / 1000 bytes") << "what had moved stays in sight";
    EXPECT_EQ(row.StatusText(), "Canceled") << "the state line no longer reads Queued";
    EXPECT_EQ(row.GaugeValue(), 0);
    EXPECT_EQ(row.GetState(), NetQueueRow::State::Cancelled);
    EXPECT_FALSE(row.ControlsEnabled());
    EXPECT_FALSE(row.Finished());
}

TEST(NetQueueRow, TheEndShowsCompletionOrFailureByCommand)
{
    const struct {
        int32_t code;
        bool result;
        bool progressed;
        const char* status;
        const char* progress;
        double moved = 0;  // what the end notice says moved
        bool stopped = false;  // the user cancelled it while it ran
    } cases[] = {
        {9, true, true, "Download Complete 12:00:00", "1000 bytes - ftp://h/report.pdf"},
        // No step was ever shown: the size is unknown...
        {9, true, false, "Download Complete 12:00:00", "0 bytes - ftp://h/report.pdf"},
        // ...unless the end says what moved, as for a file copied by a remote search.
        {19, true, false, "Download Complete 12:00:00", "23 bytes - ftp://h/report.pdf", 23},
        {10, true, true, "Upload Complete 12:00:00", "1000 bytes - ftp://h/report.pdf"},
        {9, false, true, "Download Failed", "Connection reset"},
        {10, false, false, "Upload Failed", "Connection reset"},
        // A delete moves no bytes: its end names what went.
        {21, true, false, "Delete Complete 12:00:00", "ftp://h/report.pdf"},
        {11, false, false, "Delete Failed", "Connection reset"},
        // Cancelled while it ran: cancelled, whatever words the network
        // library had for it, with what had moved (nothing: only that it
        // stopped); a cancelled delete names what it was about.
        {9, false, true, "Canceled", "500 bytes / 1000 bytes", 0, true},
        {10, false, false, "Canceled", "Canceled", 0, true},
        {21, false, false, "Canceled", "ftp://h/report.pdf", 0, true},
    };
    for (const auto& c : cases) {
        NetQueueRow row = QueuedRow();
        if (c.progressed)
            row.Progress(Notice(c.code, 1000, 500), kNoon);
        qor::NetEventData end = Notice(c.code, 0, 0, c.result);
        end.Url = "ftp://h/report.pdf";
        end.Message = c.stopped ? "Callback aborted" : "Connection reset";
        end.Aborted = c.stopped;
        end.BytesDone = c.moved;
        row.Finish(end, kNoon);
        EXPECT_EQ(row.StatusText(), c.status) << c.code << " " << c.result;
        EXPECT_EQ(row.ProgressText(), c.progress) << c.code << " " << c.result;
        EXPECT_TRUE(row.Finished());
        EXPECT_EQ(row.GaugeValue(), 0);
        EXPECT_FALSE(row.ControlsEnabled());
    }
}

TEST(NetQueueRow, EachFileOfARequestEndsUnderItsOwnNameAddressAndSize)
{
    NetQueueRow row = QueuedRow();
    // A step passed over by the clock still counts for the size at the end.
    EXPECT_TRUE(row.Progress(Notice(19, 100, 10), Later(100)));
    EXPECT_FALSE(row.Progress(Notice(19, 100, 100), Later(200)));
    qor::NetEventData end = Notice(19, 0, 0);
    end.ItemName = "report.pdf";
    end.Url = "ftp://h/report.pdf";
    row.Finish(end, kNoon);
    EXPECT_EQ(row.ProgressText(), "100 bytes - ftp://h/report.pdf");

    // The request goes on with its next file: the row follows it.
    qor::NetEventData next = Notice(19, 0, 0);
    next.ItemName = "README";
    next.Url = "ftp://h/README";
    row.Next(next);
    EXPECT_EQ(row.FileText(), "README");
    EXPECT_EQ(row.StatusText(), "Queued");
    EXPECT_FALSE(row.Finished());
    EXPECT_TRUE(row.ControlsEnabled());
    row.Progress(Notice(19, 2048, 2048), Later(1500));
    qor::NetEventData last = Notice(19, 0, 0);
    last.ItemName = "README";
    last.Url = "ftp://h/README";
    row.Finish(last, kNoon);
    EXPECT_EQ(row.FileText(), "README");
    EXPECT_EQ(row.ProgressText(), "2.0 KB - ftp://h/README");
    // A request stopped while it ran reads as stopped, not as failed.
    qor::NetEventData stopped = Notice(9, 0, 0, false);
    stopped.Aborted = true;
    stopped.Message = "Operation was aborted";
    row.Finish(stopped, kNoon);
    EXPECT_EQ(row.StatusText(), "Canceled");
}

}  // namespace
