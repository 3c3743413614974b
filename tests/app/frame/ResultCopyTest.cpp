/*
 * Fills a result store and compares the text lines made from it for copying, for the whole store,
 * for a selection and for the current file. The line functions walk the store and hand each
 * finished line to a callback, which lets the tests count or collect them without a clipboard. The
 * size limits decide between copying and writing a file, and the ResultsFile tests cover that
 * other way: numbered files written from the same kind of line source, then opened in an editor.
 */
#include "app/frame/ResultCopy.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/frame/ResultsFile.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::MakeItem;

class ResultCopy : public olvex::test::StoreFixture {
protected:
    // Fills `count` files in batches, as the searches do.
    void FillFiles(std::uint64_t count)
    {
        std::vector<SearchResultItem> batch;
        for (std::uint64_t i = 0; i < count; ++i) {
            // The names start again at f000000 with each call, so a later FillFiles(1) adds one
            // more row under a name already there.
            batch.push_back(MakeItem(wxString::Format("f%06llu.txt", static_cast<unsigned long long>(i))));
            // The second condition sends the incomplete last batch: 2500 files go out as 1000,
            // 1000 and 500.
            if (batch.size() == 1000 || i + 1 == count) {
                Fill(batch);
                batch.clear();
            }
        }
    }
    // Files with match lines: file i has i % 3 lines.
    void FillWithMatches(std::uint64_t count)
    {
        store.EnableContentMode();
        FillFiles(count);
        // AddMatch takes the row of a file, so the files must be in the store first.
        for (std::uint64_t row = 0; row < count; ++row)
            for (std::uint64_t n = 0; n < row % 3; ++n) {
                std::uint64_t added = 0;
                // The number before the colon is the line number; the copied line shows "1: hit"
                // as "(1): hit" after the path.
                ASSERT_TRUE(store.AddMatch(row, wxString::Format("%llu: hit", static_cast<unsigned long long>(n + 1)),
                                           {}, added));
            }
    }
    std::vector<wxString> CopyLines(CopyVariant variant, const std::function<bool(std::uint64_t)>& expanded = nullptr)
    {
        std::vector<wxString> lines;
        EXPECT_TRUE(ForEachStoreLine(store, variant, "hit", expanded, nullptr,
                                     [&](const wxString& line) { lines.push_back(line); }));
        return lines;
    }
};

TEST_F(ResultCopy, FiftyThousandFilesAreCopiedAndOneMoreGoesToAFile)
{
    FillFiles(50000);
    ASSERT_EQ(store.GetCount(), 50000u);
    // 50000 is the last count still copied; the single file added at the end tips it over.
    EXPECT_FALSE(IsCopyTooLarge(store.GetCount(), store.IsContentMode()));
    std::uint64_t lines = 0;
    std::vector<std::uint64_t> reported;
    ASSERT_TRUE(ForEachStoreLine(
        store, AllResults, wxString(), nullptr,
        [&](std::uint64_t file, std::uint64_t count) {
            // Progress arrives with the file's index, counted from 0, so the last round number
            // seen is 40000 and not 50000.
            if (file % 10000 == 0)
                reported.push_back(file);
            EXPECT_EQ(count, 50000u);
        },
        [&](const wxString& line) {
            // Compares the first and last line only, which is enough to show that the order holds
            // from end to end.
            if (lines == 0 || lines == 49999) {
                EXPECT_EQ(line, wxString::Format("/data/f%06llu.txt\r\n", static_cast<unsigned long long>(lines)));
            }
            ++lines;
        }));
    EXPECT_EQ(lines, 50000u) << "every range of the store was read";
    EXPECT_EQ(reported, (std::vector<std::uint64_t>{0, 10000, 20000, 30000, 40000}));
    FillFiles(1);
    EXPECT_TRUE(IsCopyTooLarge(store.GetCount(), store.IsContentMode()));
}

TEST_F(ResultCopy, WithMatchLinesTheLimitIsTenThousand)
{
    FillWithMatches(10000);
    ASSERT_TRUE(store.IsContentMode());
    EXPECT_FALSE(IsCopyTooLarge(store.GetCount(), true));
    // Three files in a row have 0 + 1 + 2 = 3 lines. The first 9999 files make 3333 such groups,
    // hence 9999 lines, and the last file, row 9999, has none.
    EXPECT_EQ(CopyLines(AllResults).size(), 10000u + 9999u) << "each file with its 0, 1 or 2 lines";
    FillFiles(1);
    EXPECT_TRUE(IsCopyTooLarge(store.GetCount(), true));
}

TEST_F(ResultCopy, EachVariantTakesItsLines)
{
    FillWithMatches(4);  // files 1 and 2 have lines; file 3 has none
    // A file with match lines is headed "Find hit in", one without is copied as its bare path.
    EXPECT_EQ(CopyLines(AllResults),
              (std::vector<wxString>{"/data/f000000.txt\r\n", "Find hit in '/data/f000001.txt':\r\n",
                                     "    /data/f000001.txt(1): hit\r\n", "Find hit in '/data/f000002.txt':\r\n",
                                     "    /data/f000002.txt(1): hit\r\n", "    /data/f000002.txt(2): hit\r\n",
                                     "/data/f000003.txt\r\n"}));
    EXPECT_EQ(CopyLines(PathsOnly).size(), 4u) << "no match lines";
    // Four file lines and the two match lines of file 2.
    EXPECT_EQ(CopyLines(VisibleResults, [](std::uint64_t row) { return row == 2; }).size(), 6u)
        << "the lines of the expanded file only";

    // A selection names files by their primary index, not by their row, so the rows are translated
    // first.
    std::vector<std::uint64_t> indices;
    ASSERT_TRUE(store.GetPrimaryIndices(0, 3, indices));
    // The second number is the match line, counted from 0: 1 is the line shown as "(2): hit".
    // kWholeRow stands for the file's own row.
    const qor::SelectionSet matchRowsOnly = {{indices[2], 1}};
    const qor::SelectionSet fileAndLine = {{indices[1], qor::kWholeRow}, {indices[2], 0}};
    auto selected = [&](CopyVariant variant, const qor::SelectionSet& selection) {
        std::vector<wxString> lines;
        EXPECT_TRUE(ForEachSelectedLine(store, variant, "hit", selection,
                                        [&](const wxString& line) { lines.push_back(line); }));
        return lines;
    };
    EXPECT_EQ(selected(SelectedItems, matchRowsOnly), (std::vector<wxString>{"    /data/f000002.txt(2): hit\r\n"}));
    EXPECT_TRUE(selected(SelectedWithResults, matchRowsOnly).empty()) << "match rows alone copy nothing";
    EXPECT_EQ(selected(SelectedWithResults, fileAndLine),
              (std::vector<wxString>{"Find hit in '/data/f000001.txt':\r\n", "    /data/f000001.txt(1): hit\r\n"}));
    EXPECT_EQ(selected(SelectedWithoutResults, fileAndLine),
              (std::vector<wxString>{"Find hit in '/data/f000001.txt':\r\n"}));
}

TEST_F(ResultCopy, SelectedLinesAreThoseOfTheCurrentFileOnly)
{
    FillWithMatches(4);
    std::vector<std::uint64_t> indices;
    ASSERT_TRUE(store.GetPrimaryIndices(0, 3, indices));
    // Rows of files 1 and 2 are selected; file 2 is current.
    const qor::SelectionSet selection = {{indices[1], qor::kWholeRow}, {indices[1], 0}, {indices[2], 1},
                                         {indices[2], qor::kWholeRow}, {indices[2], 7}};
    std::vector<std::pair<wxString, bool>> lines;
    ASSERT_TRUE(ForEachSelectedLineOfFile(store, 2, "hit", selection,
                                          [&](const wxString& line, bool isMatch) { lines.emplace_back(line, isMatch); }));
    EXPECT_EQ(lines, (std::vector<std::pair<wxString, bool>>{{"Find hit in '/data/f000002.txt':\r\n", false},
                                                              {"    /data/f000002.txt(2): hit\r\n", true}}))
        << "a selected number beyond the file's lines is passed over";
    lines.clear();
    // An existing row with nothing selected is a success without lines, unlike the unknown row 9
    // below, which returns false.
    ASSERT_TRUE(ForEachSelectedLineOfFile(store, 0, "hit", selection,
                                          [&](const wxString& line, bool isMatch) { lines.emplace_back(line, isMatch); }));
    EXPECT_TRUE(lines.empty()) << "nothing of the current file is selected";
    EXPECT_FALSE(ForEachSelectedLineOfFile(store, 9, "hit", selection, [](const wxString&, bool) {}))
        << "a row the store does not have";
}

TEST(ResultsFile, WritesNumberedFilesAndLaunchesTheEditorWithOneArgumentPerPath)
{
    olvex::test::TempDir dir;
    const wxString folder = dir.WxPath() + "/run with blanks/";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    // A line source pushes its lines into the sink and returns whether it could deliver them all.
    const auto lines = [](const CopyLineSink& sink) {
        for (int i = 0; i < 25000; ++i)
            sink(wxString::Format("line %d\r\n", i));
        return true;
    };
    wxString first;
    wxString second;
    EXPECT_TRUE(WriteResultsFile(folder, "Header\r\n", lines, first).written);
    // The first file is still in the folder, so the number moves on to 2. Without header or lines
    // the file is still created, empty.
    EXPECT_TRUE(WriteResultsFile(folder, wxString(), [](const CopyLineSink&) { return true; }, second).written);
    EXPECT_EQ(first, folder + "Olvex_Results1.txt");
    EXPECT_EQ(second, folder + "Olvex_Results2.txt");
    const std::string text = olvex::test::ReadFile(first.utf8_string());
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("Header\r\nline 0\r\n", 0), 0u);
    EXPECT_NE(text.find("line 24999\r\n"), std::string::npos);
    EXPECT_TRUE(olvex::test::ReadFile(second.utf8_string()).empty());

    // The script writes each argument followed by "|". It writes to a temporary name and renames
    // it, so that the wait below cannot see a half-written file.
    const std::string editor = dir.WriteFile("editor.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    ASSERT_EQ(chmod(editor.c_str(), 0700), 0);
    ASSERT_TRUE(LaunchEditor(wxString::FromUTF8(editor), first));
    const std::string args = editor + ".args";
    // LaunchEditor does not wait for the editor, so this polls for up to 5 seconds, 500 times 10
    // ms.
    for (int i = 0; i < 500 && !wxFileExists(wxString::FromUTF8(args)); ++i)
        wxMilliSleep(10);
    EXPECT_EQ(olvex::test::ReadFile(args), first.utf8_string() + "|") << "the path with blanks is one argument";
    EXPECT_FALSE(LaunchEditor(dir.WxPath() + "/no-editor", first));
}

TEST(ResultsFile, AFileThatCannotBeWrittenIsReportedAndLeftOut)
{
    olvex::test::TempDir dir;
    wxString path;
    // The folder is not created on the way: a missing one fails the write, and the system's error
    // is passed back.
    const platform::WriteOutcome missing =
        WriteResultsFile(dir.WxPath() + "/missing/", wxString(), [](const CopyLineSink&) { return true; }, path);
    EXPECT_FALSE(missing.written);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(path, dir.WxPath() + "/missing/Olvex_Results1.txt") << "the file the person is told of";
    const wxString folder = dir.WxPath() + "/";
    EXPECT_FALSE(WriteResultsFile(folder, "x", [](const CopyLineSink&) { return false; }, path).written)
        << "a store that refused its rows";
    // Nothing may stay under the final name when the line source fails, as a partial file would
    // look like a complete result.
    EXPECT_FALSE(wxFileExists(folder + "Olvex_Results1.txt"));
}

}  // namespace
