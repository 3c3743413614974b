// Find in files with the files read and searched ahead of the walk: one
// scanning thread or several, the result list, the messages to the main
// frame and the log read the same, in every syntax, on a
// tree with matches, unreadable and binary files, a document (converted on a
// scanning thread) and a file whose lines are too many to buffer.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "FindWhat/FindBroker.h"
#include "FindWhat/FindWhatLog.h"
#include "FindWhat/FindWhatReporter.h"
#include "FindWhat/OutputWindowMessage.h"
#include "platform/AppDataFolder.h"
#include "platform/RunningLock.h"
#include "search/SearchEvent.h"
#include "search/SearchResultDataStore.h"
#include "tests/FindWhat/FindInFilesRig.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/FindWhat/Utf16Fixture.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"
#include "util/thread.h"

namespace {

using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using olvex::test::ReadFile;
using olvex::test::TempDir;
using olvex::test::Utf16Le;

// Everything the main frame is told, in order, as text; the extractor's
// progress notices, the statuses and the progress pulses (as many as their
// pace makes) left out.
class Frame : public wxEvtHandler {
public:
    // The handlers run as the test pumps events. None of them calls Skip, so an event ends here
    // once it has been handled.
    Frame()
    {
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent& event) {
            if (event.GetId() == qor::FIND_BROKER_FINISHED)
                ++finished;
        });
        // The event carries a raw pointer, and the unique_ptr takes ownership before the filter
        // below, so messages that are left out are freed as well.
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            std::unique_ptr<OutputWindowMessage> message(static_cast<OutputWindowMessage*>(event.GetClientObject()));
            if ((message->Flags == OUTPUT_NOTICE && message->Value == 0x8000) || message->Flags == OUTPUT_STATUS)
                return;
            messages.push_back(wxString::Format("%x|%lld|%s", message->Flags,
                                                static_cast<long long>(message->Value), message->Text));
        });
        // These two kinds of event are taken and dropped; nothing about them enters the
        // comparison.
        Bind(qorEVT_THREAD_COMMAND, [](qor::PayloadEvent&) {});
        Bind(qorEVT_SEARCH, [](qor::PayloadEvent&) {});
    }

    // Counts over the life of the frame and is never reset, so a test that runs two searches on
    // one frame waits for 1 and then for 2.
    int finished = 0;
    std::vector<wxString> messages;
};

// One search's every trace.
struct Traces {
    // For each result row its name or path with the match count, followed by that row's match
    // lines, each with its positions appended.
    std::vector<wxString> rows;
    std::vector<wxString> messages;
    // The log file as text, with what follows each "Time: " replaced, since times differ between
    // runs.
    std::string log;
};

// One way of searching, copied into the settings by Search. The name only labels failures and
// picks out the case with an extra check.
struct Syntax {
    const char* name;
    const char* text;
    bool matchCase;
    bool wholeWords;
    bool regex;
    int regexType;
    bool listNonMatchingFiles;
};

class ScanAhead : public ::testing::Test {
protected:
    ScanAhead()
    {
        m_running.Take();
        EXPECT_TRUE(m_net.EnsureAccountsLoaded());
        std::filesystem::create_directories(std::string(platform::GetProductAppDataDir().utf8_str()) + "/Logs");
        m_settings->SetFWSearchCriteria(0);
        m_settings->SetFWFileType("*.*");
        m_settings->SetSearchSubdirectories(true);
        m_settings->SetIgnoreHiddenDirectories(true);
        m_settings->SetEnableFindWhatLog(true);
        m_settings->SetFindWhatLogType(0);
        FillTree();
    }

    void FillTree()
    {
        // The folders come from n % 7 and n % 3, so the 120 files spread over 21 folders; file 7
        // goes to f0/g1. These files come first because the symbolic links and the copied document
        // below need f4, f0/g1 and f5 to exist.
        for (int n = 0; n < 120; ++n) {
            const std::string folder = "f" + std::to_string(n % 7) + "/g" + std::to_string(n % 3) + "/";
            std::string text;
            const std::string name(1, static_cast<char>('A' + n % 26));
            for (int line = 0; line < 30; ++line) {
                // Gives each file two or three matching lines: file 0 has them at 0, 11 and 22,
                // file 3 at 8 and 19. The text "needle29" needs (n + 29) % 11 == 0, so only files
                // 4, 15, 26 and so on up to 114 hold it, and the search for files without a match
                // has both kinds to tell apart.
                if ((n + line) % 11 == 0)
                    text += "a Needle, needle" + std::to_string(line) + "\n#define X_" + name + " 0x1f\n";
                else
                    text += "hay static  inline " + std::to_string(line) + "\n";
            }
            m_tree.WriteFile(folder + "t" + std::to_string(n) + ".txt", text);
        }
        m_tree.WriteFile("f1/wide.txt", Utf16Le("hay\r\nNEEDLE twice needle\r\n"));
        // The length is given because the text holds null bytes, at the first of which a plain C
        // string would end: 6 + 2 + 2 + 6 + 1 = 17.
        m_tree.WriteFile("f2/binary.dat", std::string("needle\0\0\x01\x02needle\n", 17));
        m_tree.WriteFile("f3/empty.txt", "");
        // The targets do not exist, so the links show up in their folders but cannot be opened.
        // The test looks for the read error of the first one.
        std::filesystem::create_symlink(m_tree / "gone", m_tree / "f4/broken.txt");
        std::filesystem::create_symlink(m_tree / "also-gone", m_tree / "f0/g1/broken2.txt");
        std::filesystem::copy_file(std::string(OLVEX_TEST_DATA_DIR) + "/docconv/report.doc", m_tree / "f5/report.doc");
        // More matching lines than one file may buffer ahead.
        std::string many;
        for (int line = 0; line < 6000; ++line)
            many += "needle " + std::to_string(line) + " static inline #define Y_Z 0xab\n";
        m_tree.WriteFile("f6/many.txt", many);
    }

    // Runs one complete search with the given number of scanning threads and returns its traces
    // with the run-dependent times taken out. Failures are reported with EXPECT, because the
    // ASSERT macros return without a value and do not compile in a function that returns one.
    Traces Search(const Syntax& syntax, unsigned threads)
    {
        m_settings->SetFindWhat(syntax.text);
        m_settings->SetFWMatchCase(syntax.matchCase);
        m_settings->SetFWWholeWords(syntax.wholeWords);
        m_settings->SetFWUseRegex(syntax.regex);
        m_settings->SetFWRegexType(syntax.regexType);
        m_settings->SetFWMatchNoMatchFiles(syntax.listNonMatchingFiles);
        const std::string logPath(FindWhatLog::DefaultPath().utf8_str());
        // Each search starts without a log, otherwise the second log would also hold the lines of
        // the first. A log that is not there yet is no error for remove.
        std::filesystem::remove(logPath);
        Frame frame;
        Traces traces;
        {
            // The rig lives in this inner block so that it is gone before the messages and the log
            // are collected. The frame is declared outside and outlives the rig that was given its
            // address.
            olvex::test::FindInFilesRig rig(&frame, &m_net, nullptr, nullptr, threads);
            SearchRequest request;
            request.Kind = SRK_FIND_IN_FILES;
            request.FindInFilesPaths.Add(wxString::FromUTF8(m_tree.Path()));
            rig.broker->StartSearch(request);
            EXPECT_TRUE(PumpUntil([&] { return frame.finished > 0; }));
            for (std::uint64_t row = 0; row < rig.first.GetCount(); ++row) {
                SearchResultItem item;
                EXPECT_TRUE(rig.first.GetItem(row, item));
                // Summary rows are recorded by name, the others by full path.
                traces.rows.push_back(wxString::Format("%s|%llu", item.Summary ? item.GetName() : item.GetFullPath(),
                                                       static_cast<unsigned long long>(item.MatchCount)));
                for (std::uint64_t n = 0; n < rig.first.GetMatchCount(row); ++n) {
                    wxString text;
                    std::vector<int> positions;
                    EXPECT_TRUE(rig.first.GetMatch(row, n, text, positions));
                    // The time that follows differs from run to run, so only the fixed words are
                    // kept.
                    if (text.StartsWith("Total Search Time: "))
                        text = "Total Search Time";
                    for (const int position : positions)
                        text << "|" << position;
                    traces.rows.push_back(text);
                }
            }
        }
        traces.messages = frame.messages;
        // The pattern runs up to the next carriage return, so "Time: 12 ms\r\n" becomes "Time:
        // T\r\n". It also matches a bare line feed, so on a line ending in one alone it would
        // swallow the following text too.
        traces.log = std::regex_replace(ReadFile(logPath), std::regex("(Time: )[^\r]*"), "$1T");
        return traces;
    }

    olvex::test::TestSettings m_settings;
    platform::RunningLock m_running;
    olvex::test::AccountFiles m_accounts{{olvex::test::FakeAccount("7")}};
    // Built from m_accounts, which therefore has to stay declared before it.
    qor::NetworkManager m_net{olvex::test::ManagerConfig(m_accounts)};
    TempDir m_tree;
};

// Runs each syntax with one thread and with four and compares the traces element by element, so a
// difference in order fails as well as a difference in content. The checks before that keep two
// equally empty results from passing.
TEST_F(ScanAhead, OneScanningThreadOrManyReportTheSameInEverySyntax)
{
    const Syntax syntaxes[] = {
        {"literal", "needle", true, false, false, 0, false},
        {"whole words, any case", "NEEDLE", false, true, false, 0, false},
        {"Unix", "^#define [A-Z_]+ 0x[0-9a-f]+", true, false, true, 1, false},
        {"Perl", "\\bstatic\\s+inline\\b", true, false, true, 0, false},
        {"files without a match", "needle29", true, false, false, 0, true},
    };
    for (const Syntax& syntax : syntaxes) {
        const Traces one = Search(syntax, 1);
        const Traces many = Search(syntax, 4);
        // The tree holds what the comparison needs.
        EXPECT_GT(one.rows.size(), 20u) << syntax.name;
        EXPECT_NE(one.log.find("Search In File Call:"), std::string::npos) << syntax.name;
        if (!syntax.listNonMatchingFiles) {
            // Built in the same form as the strings Frame records: flags in hex, value, text.
            const wxString unreadable =
                wxString::Format("%x|%d|%s", OUTPUT_NOTICE, NOTICE_READ_ERROR, m_tree / "f4/broken.txt");
            // Looking in the single-thread run is enough, as the comparison below carries the
            // finding over to the other run.
            EXPECT_NE(std::find(one.messages.begin(), one.messages.end(), unreadable), one.messages.end())
                << syntax.name;
        }
        // Inside this block "many" is the expected row and hides the traces of the same name. Each
        // of the 6000 lines holds "needle" once, hence the count.
        if (std::string(syntax.name) == "literal") {
            // Scanned again by the find thread, in its place.
            const wxString many = wxString::FromUTF8(m_tree / "f6/many.txt") + "|6000";
            EXPECT_NE(std::find(one.rows.begin(), one.rows.end(), many), one.rows.end());
        }
        EXPECT_EQ(one.rows, many.rows) << syntax.name;
        EXPECT_EQ(one.messages, many.messages) << syntax.name;
        EXPECT_EQ(one.log, many.log) << syntax.name;
    }
}

// Bytes this process has read so far (each look reads about a hundred).
std::uint64_t BytesRead()
{
    // The rchar counter covers read calls of the whole process, including those served from the
    // page cache and the reading of this very file. The limits in the test below therefore leave
    // some room instead of asking for no change.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // Without the file or the key the result stays 0, and the wait for growth in the test below
    // cannot succeed.
    return 0;
}

TEST_F(ScanAhead, APauseRestsTheScanningThreadsAndAStopEndsThem)
{
    // Large files without a match, where every character starts an attempt
    // of the pattern: the scanning threads take seconds over them.
    TempDir big;
    // With its line feed a line takes 4001 bytes, so a file has 4,001,000 and the four together
    // about 16 million.
    const std::string hay(4000, 'h');
    for (int n = 0; n < 4; ++n) {
        std::ofstream file(big / ("big" + std::to_string(n) + ".txt"), std::ios::binary);
        for (int line = 0; line < 1000; ++line)
            file << hay << '\n';
    }
    m_settings->SetEnableFindWhatLog(false);
    m_settings->SetFindWhat("h[0-9]+y");
    m_settings->SetFWUseRegex(true);
    m_settings->SetFWRegexType(1);
    Frame frame;
    olvex::test::FindInFilesRig rig(&frame, &m_net, nullptr, nullptr, 2);
    // Starts a search and returns once 256 KiB more have been read than before it. A failing
    // ASSERT in here leaves only the lambda, and the test itself goes on.
    const auto start = [&] {
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        request.FindInFilesPaths.Add(big.WxPath());
        const std::uint64_t before = BytesRead();
        rig.broker->StartSearch(request);
        // The scanning has begun.
        ASSERT_TRUE(PumpUntil([&] { return BytesRead() > before + (256u << 10); }));
    };

    start();
    rig.broker->Pause();
    // A thread rests after the window it is reading.
    PumpFor(std::chrono::milliseconds(500));
    // Taken after the half second of settling, so reads that were under way when the pause was
    // asked for do not count against it.
    const std::uint64_t paused = BytesRead();
    PumpFor(std::chrono::milliseconds(1000));
    EXPECT_LT(BytesRead() - paused, 16u << 10);
    EXPECT_EQ(frame.finished, 0);
    rig.broker->Resume();
    // The long limit allows for the slow pattern, which now has to go through the rest of all four
    // files.
    ASSERT_TRUE(PumpUntil([&] { return frame.finished == 1; }, std::chrono::seconds(300)));
    // The pause came while much was left to read.
    EXPECT_GT(BytesRead(), paused + (4u << 20));

    // The same rig and broker serve a second search, which is why the finished count expected
    // below is 2.
    start();
    const auto stoppedAt = std::chrono::steady_clock::now();
    rig.broker->Cancel();
    // A cancelled search has to report its end too, and within the five seconds checked below, far
    // less than the limit given to the full scan.
    ASSERT_TRUE(PumpUntil([&] { return frame.finished == 2; }));
    // The threads ended with the search: nothing more is read.
    EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, std::chrono::seconds(5));
    const std::uint64_t stopped = BytesRead();
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_LT(BytesRead() - stopped, 16u << 10);
}

}  // namespace
