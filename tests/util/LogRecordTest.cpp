/*
 * Exercises the log from single records up to the application log that holds lines until its file
 * may be opened. LogRecord keeps its switches, path and file in static state, so the fixture
 * resets them before and after each test. Most tests then point the log at a file in a temporary
 * folder, write records, read the file back and compare the messages that FileMessages extracts.
 * Tests of the console form capture standard output instead.
 */
#include "util/LogRecord.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "util/ApplicationLog.h"

namespace {

using olvex::test::ReadFile;
using olvex::test::TempDir;

// Every test starts from the state of a fresh process: no log file, console
// form, logging off.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Works on static state shared by the whole process, so a test that skipped it would inherit
    // the previous test's file and switches. The path is emptied before OpenLogFile so that this
    // call has no file to open, and holding is ended last.
    static void Reset()
    {
        LogRecord::SetLogging(false);
        LogRecord::SetFileMode(false);
        LogRecord::SetLogFilePath("");
        LogRecord::OpenLogFile();
        HoldApplicationLogLines(false);
    }

    // Points the log at a fresh file in the file form; returns its path.
    std::string UseLogFile()
    {
        // The path has to be set before OpenLogFile, which takes no argument and works from the
        // stored path.
        const std::string path = m_dir / "application.log";
        LogRecord::SetLogFilePath(wxString::FromUTF8(path));
        LogRecord::SetFileMode(true);
        EXPECT_TRUE(LogRecord::OpenLogFile());
        return path;
    }

    TempDir m_dir;
};

// The message of each file-form line, after checking the line's layout.
std::vector<std::string> FileMessages(const std::string& content, const std::string& fileName)
{
    // The file name is spliced in as a pattern, so callers escape its dot and may pass
    // alternatives such as "a\\.cpp|b\\.cpp"; the non-capturing group keeps those together without
    // shifting the numbering. The greedy first part absorbs the colons of the time, the second is
    // the line number and the third the message.
    const std::regex line("(.+):(?:" + fileName + "):([0-9]+): (.*)");
    std::vector<std::string> messages;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "unterminated line";
        if (end == std::string::npos)
            break;
        std::smatch match;
        const std::string text = content.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(text, match, line)) << text;
        // A full match yields four entries, the whole line and three groups. A line that does not
        // match yields none, so its whole text is kept and shows up in the caller's comparison.
        messages.push_back(match.size() == 4 ? match[3].str() : text);
        start = end + 1;
    }
    return messages;
}

TEST_F(LogTest, WritesForcedLinesAlwaysAndOthersOnlyWhenLoggingIsOn)
{
    const std::string path = UseLogFile();
    LogRecord("src/ui/main.cpp", 12, true).WriteText("forced");
    LogRecord("src/ui/main.cpp", 13, false).WriteText("dropped");
    LogRecord::SetLogging(true);
    LogRecord("src/ui/main.cpp", 14, false).WriteText("unforced");

    const std::string content = ReadFile(path);
    EXPECT_EQ(FileMessages(content, "main\\.cpp"), (std::vector<std::string>{"forced", "unforced"}));
    EXPECT_NE(content.find(":main.cpp:12: forced\n"), std::string::npos);
    EXPECT_EQ(content.find("src/ui"), std::string::npos) << "the file form carries only the file name";
    EXPECT_EQ(content.find('\r'), std::string::npos);
}

TEST_F(LogTest, ConsoleFormCarriesTheWholeSourcePathAndNoTime)
{
    testing::internal::CaptureStdout();
    LogRecord("src/ui/main.cpp", 12, true).WriteText("hello");
    LogRecord("src/ui/main.cpp", 13, false).WriteText("not written");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "src/ui/main.cpp:12 - hello\n");
}

TEST_F(LogTest, FileModeWithoutAnOpenFileWritesNothingAnywhere)
{
    // The parent folders do not exist, so the file cannot be opened. File mode stays on all the
    // same, and the forced line must not fall back to the console.
    LogRecord::SetLogFilePath(wxString::FromUTF8(m_dir / "missing/folder/application.log"));
    LogRecord::SetFileMode(true);
    EXPECT_FALSE(LogRecord::OpenLogFile());
    testing::internal::CaptureStdout();
    LogRecord("a.cpp", 1, true).WriteText("lost");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(LogTest, MessagesAreWrittenLiterallyAndCutAtACharacterBoundary)
{
    const std::string path = UseLogFile();
    const std::string e = "\xC3\xA9";  // two bytes in UTF-8
    std::string eAcutes;
    // 300 characters of two bytes each make 600 bytes, past the limit of 511 and with an odd limit
    // falling inside a character.
    for (int i = 0; i < 300; ++i)
        eAcutes += e;

    // WriteText must not treat its argument as a format: a %s or %n interpreted here would read or
    // write through arguments that were never passed.
    LogRecord("x.cpp", 1, true).WriteText("100% %s %n done");
    LogRecord("x.cpp", 2, true).Printf("%s", std::string(600, 'p').c_str());
    LogRecord("x.cpp", 3, true).Printf("%s", eAcutes.c_str());
    LogRecord("x.cpp", 4, true).WriteText(wxString::FromUTF8(eAcutes));
    LogRecord("x.cpp", 5, true).Printf("%d-%s", 42, "x");

    const std::vector<std::string> messages = FileMessages(ReadFile(path), "x\\.cpp");
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "100% %s %n done");
    // Plain ASCII can be cut at exactly 511 bytes, as each byte is a whole character.
    EXPECT_EQ(messages[1], std::string(511, 'p'));
    // 511 bytes would end inside the 256th character: 255 whole ones remain.
    EXPECT_EQ(messages[2], eAcutes.substr(0, 510));
    EXPECT_EQ(messages[3], eAcutes.substr(0, 510));
    EXPECT_EQ(messages[4], "42-x");
}

TEST_F(LogTest, StreamedTextIsWrittenOnlyWhenFlushed)
{
    const std::string path = UseLogFile();
    LogRecord("s.cpp", 1, true) << "never flushed";
    // A bare std::endl still writes a line, with an empty message. That is the first entry
    // expected below, while the record without std::endl leaves nothing.
    LogRecord("s.cpp", 2, true) << std::endl;
    LogRecord("s.cpp", 3, true) << "n=" << 7 << " " << wxString::FromUTF8("Grüße \xE2\x82\xAC") << L" wide"
                                << std::endl;
    // Without a length limit: the stream form is never cut.
    LogRecord("s.cpp", 4, true) << std::string(700, 'z') << std::endl;

    const std::vector<std::string> messages = FileMessages(ReadFile(path), "s\\.cpp");
    EXPECT_EQ(messages, (std::vector<std::string>{"", "n=7 Grüße \xE2\x82\xAC wide", std::string(700, 'z')}));
}

TEST_F(LogTest, EachStartBeginsANewLogFile)
{
    const wxString product = m_dir.WxPath() + "/Qorsoft/Olvex";
    const std::string logPath = m_dir / "Qorsoft/Olvex/Logs/application.log";

    ASSERT_TRUE(PrepareApplicationLog(product));
    OVLOG(true).WriteText("first run");
    // Both source names are allowed because the startup line is written from ApplicationLog.cpp
    // and the other from this test.
    const std::vector<std::string> first = FileMessages(ReadFile(logPath), "LogRecordTest\\.cpp|ApplicationLog\\.cpp");
    EXPECT_EQ(first, (std::vector<std::string>{"Application startup.", "first run"}));

    // Stands in for a restart: the static state is cleared while the file of the first run stays
    // on disk, so the second Prepare has an old file to replace.
    Reset();
    ASSERT_TRUE(PrepareApplicationLog(product));
    OVLOG(true).WriteText("second run");
    const std::vector<std::string> second = FileMessages(ReadFile(logPath), "LogRecordTest\\.cpp|ApplicationLog\\.cpp");
    EXPECT_EQ(second, (std::vector<std::string>{"Application startup.", "second run"}));
}

TEST_F(LogTest, AHeldLogLeavesTheOldFileUntilItOpens)
{
    const wxString product = m_dir.WxPath() + "/Qorsoft/Olvex";
    const std::string logPath = m_dir / "Qorsoft/Olvex/Logs/application.log";
    m_dir.WriteFile("Qorsoft/Olvex/Logs/application.log", "the running instance's lines\n");

    // With false, the file is not opened yet and lines are held in memory. This leaves the log of
    // an instance that is already running untouched until OpenApplicationLog is called.
    ASSERT_TRUE(PrepareApplicationLog(product, false));
    OVLOG(true).WriteText("before the hand-over check");
    EXPECT_EQ(ReadFile(logPath), "the running instance's lines\n") << "nothing touches the file yet";

    ASSERT_TRUE(OpenApplicationLog());
    OVLOG(true).WriteText("after");
    // Held lines come out first and in the order they were written, ahead of those written after
    // the opening.
    EXPECT_EQ(FileMessages(ReadFile(logPath), "LogRecordTest\\.cpp|ApplicationLog\\.cpp"),
              (std::vector<std::string>{"Application startup.", "before the hand-over check", "after"}));
}

// A log file that does not open once the program knows it runs (a folder or
// a FIFO without a reader in its place) drops the lines held for it, with one
// line to standard error, and holds no more: none of them reaches the file
// when it opens later.
TEST_F(LogTest, ALogFileThatDoesNotOpenDropsItsHeldLines)
{
    const wxString product = m_dir.WxPath() + "/Qorsoft/Olvex";
    const std::string logPath = m_dir / "Qorsoft/Olvex/Logs/application.log";
    const std::function<void()> blockers[] = {
        [&] { std::filesystem::create_directory(logPath); },
        [&] { ::mkfifo(logPath.c_str(), 0600); },
    };
    for (const auto& block : blockers) {
        // The second blocker starts from a clean state too; otherwise the file opened at the end
        // of the first round would still be in use.
        Reset();
        ASSERT_TRUE(PrepareApplicationLog(product, false));
        OVLOG(true).WriteText("held");
        // In the second round the file of the first is still there, and mkfifo fails on an
        // existing name. Removing a missing file, as in the first round, is no error here.
        std::filesystem::remove(logPath);
        block();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(OpenApplicationLog());
        OVLOG(true).WriteText("after");
        const std::string error = testing::internal::GetCapturedStderr();
        // Two lines were lost, "held" and "after", yet one line on standard error is expected, and
        // it must name the path.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_NE(error.find(logPath), std::string::npos) << error;

        std::filesystem::remove(logPath);
        ASSERT_TRUE(OpenApplicationLog());
        OVLOG(true).WriteText("later");
        // The pattern allows this test's file name alone, so the startup line, which was held as
        // well, would fail the match if it came back.
        EXPECT_EQ(FileMessages(ReadFile(logPath), "LogRecordTest\\.cpp"), std::vector<std::string>{"later"});
    }
}

TEST_F(LogTest, WithoutALogFolderLinesGoToStandardOutput)
{
    // A regular file takes the place of a parent folder, so the log folder below it cannot be
    // created.
    m_dir.WriteFile("blocked", "a file where the folder should be");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(PrepareApplicationLog(m_dir.WxPath() + "/blocked/Olvex"));
    ApplyApplicationLogSetting(true);
    EXPECT_FALSE(LogRecord::IsFileMode());
    EXPECT_FALSE(LogRecord::IsLogging()) << "no log file path, so the setting has no effect";
    OVLOG(true).WriteText("to the console");
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" - to the console\n"), std::string::npos);
}

TEST_F(LogTest, TheSettingSwitchesUnforcedLinesOn)
{
    ASSERT_TRUE(PrepareApplicationLog(m_dir.WxPath()));
    // The setting is applied after Prepare because it has no effect until a log file path is set.
    ApplyApplicationLogSetting(false);
    EXPECT_FALSE(LogRecord::IsLogging());
    ApplyApplicationLogSetting(true);
    EXPECT_TRUE(LogRecord::IsLogging());
}

}  // namespace
