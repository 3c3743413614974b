/*
 * Routes finder messages through an OutputRouter into a sink that records each call as one
 * prefixed string, so target, order and text are compared together. The RemoteLines fixture lays
 * out a copies folder with index files on disk and calls the RemoteLineRewriter directly, checking
 * how the path of a local copy turns into its server location. The last test joins the two: a
 * router given a rewriter must hand the sink the line already rewritten.
 */
#include "app/frame/OutputRouter.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "app/frame/RemoteLineRewriter.h"
#include "tests/support/TempDir.h"

namespace {

// Records what the router asks of the frame, one text per call.
class RecordingSink : public OutputSink {
public:
    void AddOutputLine(const wxString& text, OUTWINSTRUCT& line) override
    {
        calls.push_back("line:" + text);
        // Keeps a copy of the whole line, since the message that held it is gone once Route
        // returns and a test may still read fields such as remoteText1.
        lines.push_back(line);
    }
    void AddOutputText(const wxString& text) override { calls.push_back("message:" + text); }
    void ClearOutput() override { calls.push_back("clear"); }
    void UpdateStatusText(const wxString& text, int field) override
    {
        // The field number is part of the record, so an expected "status0:Ready" also fails if the
        // text went to another field of the status bar.
        calls.push_back(wxString::Format("status%d:", field) + text);
    }
    void UpdateSearchStatusText(const wxString& text) override { calls.push_back("search status:" + text); }

    std::vector<wxString> calls;
    std::vector<OUTWINSTRUCT> lines;
};

// A message that counts how often it is freed.
struct CountedMessage : OutputWindowMessage {
    // Holds a reference to the test's own counter, which therefore has to be declared before the
    // message and outlive it.
    explicit CountedMessage(int& freed) : m_freed(freed) {}
    ~CountedMessage() override { ++m_freed; }
    int& m_freed;
};

// Fields other than text and flags keep their defaults. The rewriter tests fill in groupText
// themselves, as that is the path the rewriter goes by.
OUTWINSTRUCT Line(const wxString& text, int flags = OUTPUT_MESSAGE_LINE)
{
    OUTWINSTRUCT line;
    line.text = text;
    line.flags = flags;
    return line;
}

struct RouteCase {
    const char* name;
    int flags;
    int64_t value;
    const char* text;
    std::vector<OUTWINSTRUCT> lines;
    std::vector<wxString> expected;
};

TEST(OutputRouter, RoutesEachKindOfMessageAndFreesItOnce)
{
    // The cases also fix which flag wins. A notice or a status ends the message, so OUTPUT_NOTICE
    // with OUTPUT_READY gives the read error and no "status0:Ready". Clear skips the lines, and
    // lines without a kind are not shown, even beside OUTPUT_READY. The value (1 << 32) | 0x2
    // would shrink to 0x2 if cut to 32 bits; expecting no call makes the whole 64-bit value count.
    const std::vector<RouteCase> cases = {
        {"clear reads no lines", OUTPUT_KIND_FIND | OUTPUT_CLEAR, 0, "", {Line("ignored")}, {"clear"}},
        {"lines in order", OUTPUT_KIND_FIND, 0, "", {Line("one"), Line("two")}, {"line:one", "line:two"}},
        {"lines, then Ready", OUTPUT_KIND_FIND | OUTPUT_READY, 0, "", {Line("one")}, {"line:one", "status0:Ready"}},
        {"a notice ends the message", OUTPUT_NOTICE | OUTPUT_READY, NOTICE_READ_ERROR, "/d/a.txt", {},
         {"message:Error reading file '/d/a.txt'!!!"}},
        {"the Word notice goes to the status bar", OUTPUT_NOTICE, NOTICE_EXTRACTING_WORD, "/d/w.doc", {},
         {"status0:Extracting MS Word file /d/w.doc"}},
        {"an unknown notice shows nothing", OUTPUT_NOTICE, 0x3, "/d/a.txt", {}, {}},
        {"a notice with high bits shows nothing", OUTPUT_NOTICE, (int64_t{1} << 32) | 0x2, "/d/a.txt", {}, {}},
        {"a status ends the message", OUTPUT_STATUS | OUTPUT_KIND_FIND, STATUS_SEARCHING_PATH, "/d", {Line("x")},
         {"search status:Searching: /d"}},
        {"plain searching", OUTPUT_STATUS, STATUS_SEARCHING, "", {}, {"search status:Searching..."}},
        {"an unknown status shows nothing", OUTPUT_STATUS, 0x1, "", {}, {}},
        {"Ready alone", OUTPUT_READY, 0, "", {Line("not shown")}, {"status0:Ready"}},
        {"no kind shows nothing", 0, 0, "", {Line("not shown")}, {}},
    };
    for (const RouteCase& c : cases) {
        RecordingSink sink;
        // Without a rewriter the lines must arrive unchanged.
        OutputRouter router(sink, nullptr);
        int freed = 0;
        auto message = std::make_unique<CountedMessage>(freed);
        message->Flags = c.flags;
        message->Value = c.value;
        message->Text = c.text;
        message->Lines.assign(c.lines.begin(), c.lines.end());
        router.Route(std::move(message));
        EXPECT_EQ(sink.calls, c.expected) << c.name;
        // Holds for the cases that show nothing, too: 0 would mean the message is still held or
        // leaked, 2 that it was deleted twice.
        EXPECT_EQ(freed, 1) << c.name;
    }
}

TEST(OutputRouter, EveryNoticeTextIsTheCatalogTextFollowedByThePath)
{
    // Starts as true so that the false expected below has to come from the call. The later calls
    // pass null, which the function must accept.
    bool status = true;
    EXPECT_EQ(ExtractionResultText(NOTICE_INDEXING_UNAVAILABLE, "/x", &status),
              "Find Warning: Indexing is not available for /x");
    EXPECT_FALSE(status);
    EXPECT_EQ(ExtractionResultText(0x4, "/x", nullptr), "Could not open file for write: /x");
    EXPECT_EQ(ExtractionResultText(NOTICE_MATCH_RESULT_TOO_LARGE, "/x", nullptr), "Match result too large!/x");
    // With an empty path the result is the catalog text alone, with nothing appended.
    EXPECT_EQ(ExtractionResultText(NOTICE_MATCHING_TOO_COMPLEX, "", nullptr),
              "The complexity of matching the expression has exceeded available resources.");
    // A code without a text gives an empty string. Each element is an int64_t because a braced
    // list in a range-for needs elements of one type.
    for (int64_t code : {int64_t{0}, int64_t{3}, int64_t{0x2000}, int64_t{0x4000}, int64_t{0x10000}})
        EXPECT_TRUE(ExtractionResultText(code, "/x", nullptr).empty()) << code;
}

class RemoteLines : public ::testing::Test {
protected:
    RemoteLines()
    {
        copies = dir.WxPath() + "/FTP/";
        // The index path repeats the first two folders of a copy: a file under acct/f1 is looked
        // up in index/acct/f1. The account id stands before the bar and the remote folder after
        // it, so acct/f1/sub/a.txt becomes the location of "acc-7" and "/pub/docs" followed by
        // "/sub/a.txt".
        dir.WriteFile("FTP/index/acct/f1", "acc-7|/pub/docs\n");
        dir.WriteFile("FTP/acct/f1/sub/a.txt", "x");
    }
    RemoteLineRewriter MakeRewriter()
    {
        // The callback captures the fixture, so a rewriter must not outlive the test that made it.
        return RemoteLineRewriter(copies, [this](const wxString& id, const wxString& path) {
            ++lookups;
            return "ftp://" + id + path;
        });
    }

    olvex::test::TempDir dir;
    wxString copies;
    int lookups = 0;
};

TEST_F(RemoteLines, TheCopiedFolderInTheTextBecomesTheServerLocation)
{
    RemoteLineRewriter rewriter = MakeRewriter();
    // The copy's path stands in the middle of the text: what comes before and after it has to
    // survive the replacement.
    OUTWINSTRUCT line = Line("Found " + copies + "acct/f1/sub/a.txt(3): hit", 0);
    line.groupText = copies + "acct/f1/sub/a.txt";
    rewriter.Rewrite(line);
    EXPECT_EQ(line.text, "Found ftp://acc-7/pub/docs/sub/a.txt(3): hit");
    // This is the location of the copied folder only, as the callback returned it, without the
    // rest of the file's path.
    EXPECT_EQ(line.remoteText1, "ftp://acc-7/pub/docs");
    EXPECT_EQ(line.remoteText2, "acc-7");
    EXPECT_EQ(line.sourceKind, kSourceRemoteCopy);
}

TEST_F(RemoteLines, AnUnnormalisedPathCutsTheTextAfterTheCopiedFolder)
{
    // The stored path is longer than its normal form: a cut at its own
    // length would eat into the file name or run past the text's end.
    RemoteLineRewriter rewriter = MakeRewriter();
    // Both spellings normalise to acct/f1/sub/a.txt below the copies folder, the first through
    // doubled slashes, "." and "..", the second by its trailing slash.
    for (const wxString& path : {copies + "/acct/./f1//sub/../sub/a.txt", copies + "acct/f1/sub/a.txt/"}) {
        OUTWINSTRUCT line = Line(copies + "acct/f1/sub/a.txt", 0);
        line.groupText = path;
        rewriter.Rewrite(line);
        EXPECT_EQ(line.text, "ftp://acc-7/pub/docs/sub/a.txt") << path;
    }
    // Here the text is exactly the copied folder while the path is much longer, so the whole text
    // is replaced and nothing follows the server location.
    OUTWINSTRUCT shortText = Line(copies + "acct/f1", 0);
    shortText.groupText = copies + "acct/f1/../f1/very/long/path/beyond/the/text.txt";
    rewriter.Rewrite(shortText);
    EXPECT_EQ(shortText.text, "ftp://acc-7/pub/docs");
}

TEST_F(RemoteLines, EachIndexFileIsReadOncePerAccountAndFolder)
{
    RemoteLineRewriter rewriter = MakeRewriter();
    OUTWINSTRUCT first = Line(copies + "acct/f1/sub/a.txt", 0);
    first.groupText = first.text;
    rewriter.Rewrite(first);
    // With the index gone, the second line can only be rewritten from what the rewriter remembered
    // of the first.
    ASSERT_TRUE(wxRemoveFile(copies + "index/acct/f1"));
    // No b.txt was created: the rewrite does not depend on the copied file being there.
    OUTWINSTRUCT second = Line(copies + "acct/f1/b.txt", 0);
    second.groupText = second.text;
    rewriter.Rewrite(second);
    EXPECT_EQ(second.text, "ftp://acc-7/pub/docs/b.txt") << "the origin was kept from the first line";
}

TEST_F(RemoteLines, LinesOutsideTheCopiesOrWithoutAnIndexStay)
{
    dir.WriteFile("FTP/index/acct/empty", "");
    dir.WriteFile("FTP/index/acct/nobar", "acc-7 /pub");
    RemoteLineRewriter rewriter = MakeRewriter();
    // Each pair is the text and the path of a line. The last has an account but no folder below
    // it, so it names no index file; the ones before it fail on an empty index, one without a bar,
    // and a missing one.
    const std::vector<std::pair<wxString, wxString>> lines = {
        {"/home/u/a.txt", "/home/u/a.txt"},
        {copies + "acct/f1/a.txt", "/home/u/a.txt"},  // the text names a copy, the path does not
        {copies + "acct/empty/a.txt", copies + "acct/empty/a.txt"},
        {copies + "acct/nobar/a.txt", copies + "acct/nobar/a.txt"},
        {copies + "acct/missing/a.txt", copies + "acct/missing/a.txt"},
        {copies + "acct", copies + "acct"},
    };
    for (const auto& [text, path] : lines) {
        OUTWINSTRUCT line = Line(text, 0);
        line.groupText = path;
        rewriter.Rewrite(line);
        EXPECT_EQ(line.text, text) << path;
        EXPECT_EQ(line.sourceKind, 0) << path;
    }
    // The callback runs only once an index has given an id and a folder, which none of these lines
    // reaches.
    EXPECT_EQ(lookups, 0);
}

TEST(OutputRouter, RewritesLinesBeforeTheyReachTheSink)
{
    olvex::test::TempDir dir;
    dir.WriteFile("FTP/index/acct/f1", "acc-7|/pub\n");
    const wxString copies = dir.WxPath() + "/FTP/";
    // Declared before the router, which keeps only a pointer to it.
    RemoteLineRewriter rewriter(copies, [](const wxString&, const wxString& path) { return "sftp://h" + path; });
    RecordingSink sink;
    OutputRouter router(sink, &rewriter);
    auto message = std::make_unique<OutputWindowMessage>();
    message->Flags = OUTPUT_KIND_FIND;
    OUTWINSTRUCT line = Line(copies + "acct/f1/a.txt: 1 match");
    line.groupText = copies + "acct/f1/a.txt";
    message->Lines.push_back(line);
    router.Route(std::move(message));
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.calls, (std::vector<wxString>{"line:sftp://h/pub/a.txt: 1 match"}));
    EXPECT_EQ(sink.lines[0].remoteText1, "sftp://h/pub");
}

}  // namespace
