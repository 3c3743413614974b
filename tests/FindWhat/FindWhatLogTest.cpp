/*
 * Runs FindWhatLog against a temporary folder and reads back the file it leaves. Start decides
 * whether the log is on and which per-file blocks are wanted, Write adds lines, and End closes the
 * block and switches everything off, so one object can serve several searches in turn.
 */
#include "FindWhat/FindWhatLog.h"

#include <regex>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using olvex::test::ReadFile;
using olvex::test::TempDir;

namespace {

// The log's text with every time line's time replaced by "T".
std::string Masked(const std::string& text)
{
    // The match stops before the carriage return, so line endings remain part of the comparison.
    return std::regex_replace(text, std::regex("(Search (Start|End) Time: )[^\r]*"), "$1T");
}

const std::string kOneEmptySearch =
    "::New File Content Search::\r\n\r\nSearch Start Time: T\r\n"
    "Search End Time: T\r\n::End File Content Search::\r\n\r\n";

TEST(FindWhatLogTest, LogTypeSelectsThePerFileBlocks)
{
    const TempDir dir;
    // Types 1 to 4 each select their own set of blocks; the values tried outside that range, 0, 5
    // and -1, select all of them.
    const struct {
        int type;
        bool pdf, doc, search;
    } cases[] = {{1, false, true, false}, {2, true, false, false}, {3, true, true, false},
                 {4, false, false, true}, {0, true, true, true},   {5, true, true, true}, {-1, true, true, true}};
    for (const auto& c : cases) {
        FindWhatLog log;
        log.Start(true, c.type, wxString::FromUTF8(dir / "FindWhat.log"));
        EXPECT_EQ(log.LogsPdfCalls(), c.pdf) << c.type;
        EXPECT_EQ(log.LogsDocCalls(), c.doc) << c.type;
        EXPECT_EQ(log.LogsFileSearches(), c.search) << c.type;
        log.End();
        EXPECT_FALSE(log.LogsPdfCalls() || log.LogsDocCalls() || log.LogsFileSearches());
    }
}

TEST(FindWhatLogTest, EachSearchAppendsItsBlocks)
{
    const TempDir dir;
    const wxString path = wxString::FromUTF8(dir / "FindWhat.log");
    FindWhatLog log;
    log.Start(true, 0, path);
    log.End();
    EXPECT_EQ(Masked(ReadFile(dir / "FindWhat.log")), kOneEmptySearch);

    log.Start(true, 4, path);
    // Write ends each string it is given with \r\n, as the expected text below shows.
    log.Write({"Search In File Call:", "  Target File Path:   /x"});
    log.End();
    // The first search's block is still in front, so a second Start adds to the file rather than
    // replacing it.
    EXPECT_EQ(Masked(ReadFile(dir / "FindWhat.log")),
              kOneEmptySearch + "::New File Content Search::\r\n\r\nSearch Start Time: T\r\n"
                                "Search In File Call:\r\n  Target File Path:   /x\r\n"
                                "Search End Time: T\r\n::End File Content Search::\r\n\r\n");
}

TEST(FindWhatLogTest, NoLogWhenDisabledOrTheFolderIsMissing)
{
    const TempDir dir;
    FindWhatLog log;
    log.Start(false, 0, wxString::FromUTF8(dir / "FindWhat.log"));
    EXPECT_FALSE(log.IsOn());
    // Callers need not test IsOn first: Write and End on a log that is off do nothing and create
    // no file.
    log.Write({"x"});
    log.End();
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(dir / "FindWhat.log")));

    // The "Logs" folder does not exist. Start must leave the log off and not create the folder.
    log.Start(true, 0, wxString::FromUTF8(dir / "Logs/FindWhat.log"));
    EXPECT_FALSE(log.IsOn());
    EXPECT_FALSE(log.LogsFileSearches());
    log.End();
    EXPECT_FALSE(wxDirExists(wxString::FromUTF8(dir / "Logs")));
}

TEST(FindWhatLogTest, ALinkPlantedAtTheLogsPlaceIsNotFollowed)
{
    const TempDir dir;
    const std::string target = dir.WriteFile("other.txt", "keep");
    ASSERT_EQ(::symlink(target.c_str(), (dir / "FindWhat.log").c_str()), 0);
    FindWhatLog log;
    // Start has to refuse the link itself. Had it been followed, the header would now stand in
    // other.txt after "keep".
    log.Start(true, 0, wxString::FromUTF8(dir / "FindWhat.log"));
    EXPECT_FALSE(log.IsOn());
    EXPECT_EQ(ReadFile(target), "keep");
}

}  // namespace
