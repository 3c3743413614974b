// The text form of the results, read from a real result store: header and
// match lines, the whole text, and the chunks the editor command writes.

#include <gtest/gtest.h>

#include "search/ResultTextExport.h"
#include "tests/search/StoreFixture.h"
#include "views/ResultText.h"

namespace olvex::test {
namespace {

TEST(ResultTextForms, MatchLinesHeadersAndTemplates)
{
    // The text is rewritten in place. The number before the first colon moves into brackets behind
    // the path, and what follows it, blanks and further colons included, is kept. Without a colon
    // the path and the text simply run together. On summary rows "first" decides whether the
    // "Summary: " prefix is added.
    const struct {
        const char* text;
        bool summary;
        bool first;
        const char* expected;
    } lines[] = {
        {"12:abc", false, true, "    /a/b.txt(12):abc\r\n"},
        {"12: a:b", false, false, "    /a/b.txt(12): a:b\r\n"},
        {"no colon", false, false, "    /a/b.txtno colon\r\n"},
        {"Found 3", true, true, "Summary: Found 3\r\n"},
        {"Total", true, false, "Total\r\n"},
    };
    for (const auto& line : lines) {
        wxString text = line.text;
        ResultText::FormatResultLine(text, "/a/b.txt", line.summary, line.first);
        EXPECT_EQ(text, line.expected) << line.text;
    }

    const ResultTextOptions contents{false, "needle"};
    const ResultTextOptions names{true, "*.txt"};
    // The "Find ... in" form needs both a contents search and lines to follow. A name search gives
    // the bare path even when there are lines, and a summary row gives a rule of 40 dashes in
    // place of its path.
    const struct {
        const ResultTextOptions* options;
        bool summary;
        bool hasLines;
        wxString expected;
    } headers[] = {
        {&contents, false, false, "/a/b.txt\r\n"},
        {&contents, false, true, "Find needle in '/a/b.txt':\r\n"},
        {&contents, true, true, wxString('-', 40) + "\r\n"},
        {&names, false, true, "/a/b.txt\r\n"},
    };
    for (const auto& header : headers) {
        wxString text = "/a/b.txt";
        ResultText::FormatItemHeader(*header.options, text, header.summary, header.hasLines);
        EXPECT_EQ(text, header.expected);
    }
    EXPECT_EQ(ResultText::FormatNameSearchHeader("*.txt"), "File(s) with '*.txt' in name:\r\n");

    // Both placeholders are replaced in one pass: a find text holding "$P"
    // or a path holding "$F" is copied as it is.
    EXPECT_EQ(ResultText::FormatFindTemplate({false, "cost $P"}, "/x/$F.txt"), "Find cost $P in '/x/$F.txt':\r\n");
    EXPECT_EQ(qor::ResultTextExport::FormatFileHeader("$F$P", "/p"), "Find $F$P in '/p':\r\n");

    // 0 stands for "no line number", whether the part before the colon is not a number or there is
    // no colon.
    EXPECT_EQ(ResultText::ParseLineNumber("42: text"), 42u);
    EXPECT_EQ(ResultText::ParseLineNumber("x: text"), 0u);
    EXPECT_EQ(ResultText::ParseLineNumber("no colon"), 0u);
}

class ResultTextStore : public StoreFixture {
protected:
    ResultTextStore() { store.EnableContentMode(); }

    // Adds "1: hit 1", "2: hit 2" and so on, numbered from 1. The ASSERT stops at the first match
    // the store refuses; n only receives a value that is not looked at.
    void AddLines(std::uint64_t row, int count)
    {
        std::uint64_t n = 0;
        for (int line = 1; line <= count; ++line)
            ASSERT_TRUE(store.AddMatch(row, wxString::Format("%d: hit %d", line, line), {}, n));
    }
    // Every line ends in one "\r\n", so counting '\n' counts lines, headers included.
    static std::size_t Lines(const wxString& text) { return static_cast<std::size_t>(text.Freq('\n')); }
};

TEST_F(ResultTextStore, AllTextHasEveryItemAndLineWhateverItsExpandedState)
{
    SearchResultItem remote = MakeItem("r.txt");
    remote.Kind = IK_REMOTE_FILE;
    remote.SetRemotePath("ftp://host/dir/");
    SearchResultItem summary = MakeItem("Summary");
    summary.Summary = 1;
    // Row 1 gets no matches, so it shows the bare header between two items that have lines.
    Fill({MakeItem("a.txt"), MakeItem("b.txt"), remote, summary});
    AddLines(0, 2);
    AddLines(2, 1);
    std::uint64_t n = 0;
    // Summary lines carry no line number and are copied as they are.
    ASSERT_TRUE(store.AddMatch(3, "Found 'hit' 3 time(s)", {}, n));
    ASSERT_TRUE(store.AddMatch(3, "Total Search Time: 1", {}, n));

    ResultText text(store, {false, "hit"});
    wxString all;
    text.GetAllText(store.GetCount(), all);
    EXPECT_EQ(all, "Find hit in '/data/a.txt':\r\n"
                   "    /data/a.txt(1): hit 1\r\n"
                   "    /data/a.txt(2): hit 2\r\n"
                   "/data/b.txt\r\n"
                   "Find hit in 'ftp://host/dir/r.txt':\r\n"
                   "    ftp://host/dir/r.txt(1): hit 1\r\n" +
                       wxString('-', 40) +
                       "\r\n"
                       "Summary: Found 'hit' 3 time(s)\r\n"
                       "Total Search Time: 1\r\n");

    wxString header;
    ASSERT_TRUE(text.GetItemHeaderText(1, header, false));
    EXPECT_EQ(header, "/data/b.txt\r\n");
    wxString line;
    ASSERT_TRUE(text.GetLineText(0, 1, line, false, false));
    EXPECT_EQ(line, "    /data/a.txt(2): hit 2\r\n");
    // Fails both for a line of an item without lines and, below, for an item past the end of the
    // store.
    EXPECT_FALSE(text.GetLineText(1, 0, line, false, true)) << "b.txt has no lines";
    EXPECT_FALSE(text.GetItemHeaderText(9, header, false));

    ResultText names(store, {true, "*.txt"});
    // Only the first two items are asked for. The variable still holds the earlier text, so the
    // StartsWith check also shows that GetAllText replaces its target instead of appending to it.
    names.GetAllText(2, all);
    EXPECT_TRUE(all.StartsWith("File(s) with '*.txt' in name:\r\n/data/a.txt\r\n    /data/a.txt(1)")) << all;
}

TEST_F(ResultTextStore, ChunksWriteEveryLineOnceAtTheLimit)
{
    Fill({MakeItem("big.txt"), MakeItem("small.txt")});
    AddLines(0, 25000);
    ResultText text(store, {false, "hit"});
    // item and line are the cursor. The test never changes them between calls, so each call goes
    // on where the one before stopped.
    std::int64_t item = 0;
    std::int64_t line = 0;
    std::vector<wxString> chunks;
    // Three calls are enough; the bound keeps a cursor that never reaches the end from looping
    // forever.
    for (int call = 0; call < 10; ++call) {
        wxString chunk;
        const std::int64_t next = text.AppendResultsText(1, item, line, chunk, 10000);
        chunks.push_back(chunk);
        // -1 means everything has been written; any other result is the item to resume at.
        if (next == -1)
            break;
        EXPECT_EQ(next, item);
    }
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(Lines(chunks[0]), 10000u);
    EXPECT_TRUE(chunks[0].StartsWith("Find hit in '/data/big.txt':\r\n    /data/big.txt(1): hit 1\r\n"));
    EXPECT_EQ(Lines(chunks[1]), 10000u);
    EXPECT_TRUE(chunks[1].StartsWith("    /data/big.txt(10000): hit 10000\r\n")) << "line 10,000 opens chunk 2";
    EXPECT_EQ(Lines(chunks[2]), 5001u);
    EXPECT_TRUE(chunks[2].EndsWith("(25000): hit 25000\r\n"));
    wxString joined;
    for (const wxString& chunk : chunks)
        joined << chunk;
    wxString all;
    text.GetAllText(1, all);
    // Equality with the whole text shows that no line is lost or repeated where two chunks meet.
    EXPECT_EQ(joined, all);
}

TEST_F(ResultTextStore, NameSearchChunksEndAfterAHeader)
{
    Fill({MakeItem("a"), MakeItem("b"), MakeItem("c")});
    ResultText text(store, {true, "x"});
    std::int64_t item = 0;
    std::int64_t line = 0;
    wxString chunk;
    // The two headers use up the limit of 2, and the result 2 is the index of the next item, "c".
    // The chunk has no "File(s) with" heading, which GetAllText does put at the top.
    EXPECT_EQ(text.AppendResultsText(3, item, line, chunk, 2), 2);
    EXPECT_EQ(chunk, "/data/a\r\n/data/b\r\n");
    chunk.clear();
    // Resumes with the same cursor, writes the one item left and reports the end.
    EXPECT_EQ(text.AppendResultsText(3, item, line, chunk, 2), -1);
    EXPECT_EQ(chunk, "/data/c\r\n");
}

}  // namespace
}  // namespace olvex::test
