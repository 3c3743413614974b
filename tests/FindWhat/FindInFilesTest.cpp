// Find in files end to end: requests queued on the real broker run on its
// find thread and fill a real result store, read back as the result list
// reads it.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include "FindWhat/FileScanOutcome.h"
#include "FindWhat/FindBroker.h"
#include "FindWhat/FindResultWriter.h"
#include "FindWhat/FindWhatReporter.h"
#include "FindWhat/FindWhatSettings.h"
#include "FindWhat/OutputWindowMessage.h"
#include "FindWhat/RemoteCopyOrigin.h"
#include "FindWhat/ovFindDuplicate.h"
#include "platform/FileNameConversion.h"
#include "platform/RunningLock.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/ResultItemFile.h"
#include "search/SearchResultDataStore.h"
#include "search/TooLongPaths.h"
#include "search/WindowsIndexQuery.h"
#include "tests/FindWhat/FakeFindBroker.h"
#include "tests/FindWhat/FindInFilesRig.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/search/FullDiskMessage.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/EventPump.h"
#include "tests/support/PlocateDatabase.h"
#include "tests/FindWhat/HeldDocument.h"
#include "tests/FindWhat/Utf16Fixture.h"
#include "tests/FindWhat/ToolRun.h"
#include "tests/support/AwkwardTree.h"
#include "tests/support/ByteNameTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TooLongPathTree.h"
#include "util/thread.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using olvex::test::TempDir;
using olvex::test::Utf16Le;

// Stands in for the main frame: keeps the notices and the message lines,
// counts the pulses and the finished events.
class Frame : public wxEvtHandler {
public:
    Frame()
    {
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent&) { ++finished; });
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            std::unique_ptr<OutputWindowMessage> message(static_cast<OutputWindowMessage*>(event.GetClientObject()));
            if (message->Flags == OUTPUT_NOTICE)
                notices.emplace_back(message->Value, message->Text);
            for (const OUTWINSTRUCT& line : message->Lines)
                if ((line.flags & OUTPUT_MESSAGE_LINE) != 0)
                    messages.emplace_back(line.text, line.flags);
        });
        Bind(qorEVT_THREAD_COMMAND, [this](qor::PayloadEvent& event) {
            if (event.GetId() == FIND_PROGRESS_PULSE)
                ++pulses;
        });
        Bind(qorEVT_SEARCH, [](qor::PayloadEvent&) {});
    }
    bool HasNotice(std::int64_t code, const wxString& text) const
    {
        for (const auto& [c, t] : notices)
            if (c == code && t == text)
                return true;
        return false;
    }

    int finished = 0;
    int pulses = 0;
    std::vector<std::pair<std::int64_t, wxString>> notices;
    std::vector<std::pair<wxString, std::uint32_t>> messages;  // text, line flags
};

// One entry of the result list: a file (or the summary) with its lines.
struct Entry {
    wxString path;
    std::uint64_t matchCount = 0;
    std::vector<wxString> lines;
    bool summary = false;
};

// The entries of the store as the result list reads them.
std::vector<Entry> Entries(qor::SearchResultDataStore& store)
{
    std::vector<Entry> entries;
    for (std::uint64_t row = 0; row < store.GetCount(); ++row) {
        SearchResultItem item;
        EXPECT_TRUE(store.GetItem(row, item));
        Entry entry{item.Summary ? item.GetName() : item.GetFullPath(), item.MatchCount, {}, item.Summary != 0};
        const std::uint64_t lines = store.GetMatchCount(row);
        for (std::uint64_t n = 0; n < lines; ++n) {
            wxString text;
            std::vector<int> positions;
            EXPECT_TRUE(store.GetMatch(row, n, text, positions));
            entry.lines.push_back(text);
        }
        entries.push_back(entry);
    }
    return entries;
}

class FindInFiles : public ::testing::Test {
protected:
    FindInFiles()
    {
        m_running.Take();
        EXPECT_TRUE(m_net.EnsureAccountsLoaded());
        m_settings->SetFWSearchCriteria(0);
        m_settings->SetFWFileType("*.*");
        m_settings->SetSearchSubdirectories(true);
        m_settings->SetIgnoreHiddenDirectories(true);
    }

    void Queue(const std::vector<std::string>& paths)
    {
        SearchRequest request;
        request.Kind = SRK_FIND_IN_FILES;
        for (const std::string& path : paths)
            request.FindInFilesPaths.Add(wxString::FromUTF8(path));
        m_broker->StartSearch(request);
    }
    // Runs one search for `text` over `paths` and waits until it ended. The
    // end is what is waited for: the time limit only keeps a search that
    // never ends from hanging the test, however slow the build or machine.
    void Find(const wxString& text, const std::vector<std::string>& paths)
    {
        m_settings->SetFindWhat(text);
        const int before = m_frame.finished;
        Queue(paths);
        ASSERT_TRUE(PumpUntil([&] { return m_frame.finished > before; }, 4min));
    }

    std::vector<Entry> Entries(qor::SearchResultDataStore& store) { return ::Entries(store); }
    std::vector<Entry> Entries() { return ::Entries(m_first); }
    // The files found, with their matching lines, the summary left out.
    std::map<wxString, std::vector<wxString>> Files(qor::SearchResultDataStore& store)
    {
        std::map<wxString, std::vector<wxString>> files;
        for (const Entry& entry : ::Entries(store))
            if (!entry.summary)
                files[entry.path] = entry.lines;
        return files;
    }
    std::map<wxString, std::vector<wxString>> Files() { return Files(m_first); }
    wxString P(const std::string& relative) const { return wxString::FromUTF8(m_tree / relative); }
    // Searches `tree` for "Copyright": the files found, and the messages
    // told, each of which must be marked as making the search incomplete.
    olvex::test::TreeSearchOutcome SearchTree(const olvex::test::TooLongPathTree& tree)
    {
        m_first.ClearResults();
        m_frame.messages.clear();
        Find("Copyright", {tree.Root()});
        olvex::test::TreeSearchOutcome outcome;
        for (const auto& [path, lines] : Files())
            outcome.found.insert(olvex::test::ToNative(path));
        for (const auto& [text, flags] : m_frame.messages) {
            outcome.told.push_back(text);
            EXPECT_NE(flags & OUTPUT_INCOMPLETE, 0u) << text;
        }
        return outcome;
    }

    olvex::test::TestSettings m_settings;
    // The mark of a running Olvex, without which the extractor refuses to
    // run, held in the private folder of the settings' temporary folder.
    platform::RunningLock m_running;
    // Account 7 of the local copies' index files.
    olvex::test::AccountFiles m_accounts{{olvex::test::FakeAccount("7")}};
    qor::NetworkManager m_net{olvex::test::ManagerConfig(m_accounts)};
    TempDir m_tree;
    Frame m_frame;
    olvex::test::FindInFilesRig m_rig{&m_frame, &m_net};
    qor::SearchResultDataStore& m_first = m_rig.first;
    qor::SearchResultDataStore& m_second = m_rig.second;
    std::unique_ptr<qor::FindBroker>& m_broker = m_rig.broker;
};

TEST_F(FindInFiles, FindsLinesInEveryEncodingAndDocumentAndReportsUnreadableFiles)
{
    m_tree.WriteFile("plain.txt", "hay\na needle here\nhay\n");
    m_tree.WriteFile("sub/wide.txt", Utf16Le("hay\r\nNEEDLE twice needle\r\n"));
    m_tree.WriteFile("sub/deeper/latin.txt", "caf\xE9 needle\n");
    std::filesystem::copy_file(std::string(OLVEX_TEST_DATA_DIR) + "/docconv/report.doc", m_tree / "report.doc");
    std::filesystem::copy_file(std::string(OLVEX_TEST_DATA_DIR) + "/FindWhat/hello.pdf", m_tree / "hello.pdf");
    m_tree.WriteFile("nothing.txt", "no match at all\n");
    // A file that cannot be opened (a link to nothing: unreadable even for root).
    std::filesystem::create_symlink(m_tree / "missing-target", m_tree / "broken.txt");

    Find("needle", {m_tree.Path()});

    const std::map<wxString, std::vector<wxString>> expected{
        {P("plain.txt"), {"2: a needle here"}},
        {P("sub/wide.txt"), {"2: NEEDLE twice needle"}},
        {P("sub/deeper/latin.txt"), {wxString::FromUTF8("1: caf\u00e9 needle")}},
        {P("report.doc"), {"Hello report needle with plain words."}},
        {P("hello.pdf"), {"second needle line"}},
    };
    std::map<wxString, std::vector<wxString>> found = Files();
    for (auto& [path, lines] : found)
        for (wxString& line : lines)
            line.Trim(false);
    EXPECT_EQ(found, expected);

    const std::vector<Entry> entries = Entries();
    ASSERT_FALSE(entries.empty());
    const Entry& summary = entries.back();
    EXPECT_TRUE(summary.summary);
    EXPECT_EQ(summary.matchCount, 6u);
    ASSERT_EQ(summary.lines.size(), 2u);
    EXPECT_EQ(summary.lines[0], "Found 'needle' 6 time(s) in 5 file(s).");
    EXPECT_TRUE(summary.lines[1].StartsWith("Total Search Time: ")) << summary.lines[1];
    const auto wide = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == P("sub/wide.txt"); });
    ASSERT_NE(wide, entries.end());
    EXPECT_EQ(wide->matchCount, 2u);

    PumpUntil([&] { return m_frame.HasNotice(NOTICE_READ_ERROR, P("broken.txt")); }, 2s);
    EXPECT_TRUE(m_frame.HasNotice(NOTICE_READ_ERROR, P("broken.txt")));
    EXPECT_GT(m_frame.pulses, 0);
    EXPECT_TRUE(Entries(m_second).empty());
}

TEST_F(FindInFiles, AnRtfFileIsSearchedAsItIs)
{
    // Not extracted: its lines come back raw, control words and all.
    m_tree.WriteFile("notes.RTF", "{\\rtf1\\ansi\n{\\b plain} needle word\\par\n}\n");
    Find("needle", {m_tree.Path()});
    EXPECT_EQ(Files(), (std::map<wxString, std::vector<wxString>>{{P("notes.RTF"), {"2: {\\b plain} needle word\\par"}}}));
}

TEST_F(FindInFiles, EachSyntaxFindsItsLines)
{
    m_tree.WriteFile("a.txt", "abc a.c\nthe cat sat\n");
    m_tree.WriteFile("b.txt", Utf16Le("concat\r\n"));
    using Found = std::map<wxString, std::vector<wxString>>;
    const struct Case {
        bool regex;
        int type;
        unsigned char caret;
        const char* pattern;
        Found expected;
    } cases[] = {
        {false, 0, '^', "a.c", {{P("a.txt"), {"1: abc a.c"}}}},
        {true, 0, '^', "\\bc\\w+t\\b", {{P("a.txt"), {"2: the cat sat"}}, {P("b.txt"), {"1: concat"}}}},
        {true, 0, '^', "^a\\S+ a", {{P("a.txt"), {"1: abc a.c"}}}},
        {true, 1, '^', "c.t", {{P("a.txt"), {"2: the cat sat"}}, {P("b.txt"), {"1: concat"}}}},
        {true, 1, '^', "^(abc|the)", {{P("a.txt"), {"1: abc a.c", "2: the cat sat"}}}},
        {true, 2, '^', "c?t", {{P("a.txt"), {"2: the cat sat"}}, {P("b.txt"), {"1: concat"}}}},
        // The editor syntax escapes with the character the settings name.
        {true, 2, '~', "~{abc~}~{concat~}", {{P("a.txt"), {"1: abc a.c"}}, {P("b.txt"), {"1: concat"}}}},
        {true, 2, '^', "~{abc~}~{concat~}", {}},
    };
    for (const Case& c : cases) {
        m_settings->SetFWUseRegex(c.regex);
        m_settings->SetFWRegexType(c.type);
        m_settings->SetCaretChar(c.caret);
        m_first.ClearResults();
        Find(c.pattern, {m_tree.Path()});
        EXPECT_EQ(Files(), c.expected) << c.pattern << " of type " << c.type;
    }

    // An expression that the Perl syntax refuses ends the search before any
    // result, with a notice and no summary.
    m_settings->SetFWRegexType(0);
    m_first.ClearResults();
    Find("(c", {m_tree.Path()});
    PumpUntil([&] { return m_frame.HasNotice(NOTICE_INVALID_EXPRESSION, wxString()); }, 2s);
    EXPECT_TRUE(m_frame.HasNotice(NOTICE_INVALID_EXPRESSION, wxString()));
    EXPECT_TRUE(Entries().empty());
}

// The files grep finds in the tree, as the search must give them: paths too
// long for a result entry are left out with a message.
TEST_F(FindInFiles, AnAwkwardTreeIsSearchedInEverySyntaxLikeGrep)
{
    const olvex::test::AwkwardTree tree;
    const olvex::test::ToolResult grep = olvex::test::RunTool({"grep", "-r", "-l", "-Z", "needle", tree.Root()});
    ASSERT_EQ(grep.ExitCode, 0);
    std::set<wxString> expected;
    bool sparseListed = false;
    for (size_t start = 0, end; start < grep.Output.size(); start = end + 1) {
        end = grep.Output.find('\0', start);
        const std::string path = grep.Output.substr(start, end - start);
        // Content with zero bytes has no encoding that holds the find text,
        // where grep reads it as bytes.
        if (path == tree / olvex::test::AwkwardTree::kSparseFile)
            sparseListed = true;
        else if (olvex::test::AwkwardTree::TakenBySystem(path))
            expected.insert(olvex::test::FromNative(path));
    }
    EXPECT_TRUE(sparseListed);
    ASSERT_TRUE(expected.count(olvex::test::FromNative(tree / olvex::test::AwkwardTree::kBadName)));
    ASSERT_TRUE(expected.count(olvex::test::FromNative(tree / olvex::test::AwkwardTree::kDeepFile)));
    const struct {
        bool regex;
        int type;
    } syntaxes[] = {{false, 0}, {true, 0}, {true, 1}, {true, 2}};
    for (const auto& syntax : syntaxes) {
        m_settings->SetFWUseRegex(syntax.regex);
        m_settings->SetFWRegexType(syntax.type);
        m_first.ClearResults();
        Find("needle", {tree.Root()});
        std::set<wxString> found;
        for (const auto& [path, lines] : Files()) {
            found.insert(path);
            EXPECT_EQ(lines.size(), 1u) << path;
            // The line was read from the file under its own name.
            EXPECT_TRUE(!lines.empty() && lines[0].StartsWith("1: ") && lines[0].Contains("needle")) << path;
        }
        EXPECT_EQ(found, expected) << syntax.regex << " " << syntax.type;
    }
}

// A folder, a file or a link whose path the system refuses is left out and
// counted, however deep the walk meets it, and the count is told on a line
// marked incomplete; a path it just takes is searched.
TEST_F(FindInFiles, PathsTheSystemRefusesAreCountedAndTold)
{
    olvex::test::ExpectRefusedPathsCounted([this](const olvex::test::TooLongPathTree& tree) { return SearchTree(tree); },
                                           qor::TooLongPathsMessage);
}

// Hands the writer a find-in-files row of `path`.
void WriteRow(FindResultWriter& writer, const std::string& path, const wxString& text, int flags)
{
    OUTWINSTRUCT row;
    row.groupText = wxString::FromUTF8(path);
    row.text = text;
    row.flags = OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW | flags;
    writer.AddResultLine(row);
}

// The store sorts on its own thread while the find thread goes on filling
// it: every entry arrives, and every line lands on its own file.
TEST_F(FindInFiles, ASortWhileTheStoreFillsKeepsEveryLineOnItsFile)
{
    const wxStopWatch clock;
    FindResultWriter writer(&m_first, &m_net, wxString(), clock);
    const auto write = [&writer](const std::string& path, const wxString& text, int flags) {
        WriteRow(writer, path, text, flags);
    };
    const auto file = [&](const std::string& name, const std::vector<wxString>& lines, bool sortMidway) {
        const std::string path = m_tree.WriteFile(name, "x");
        write(path, wxString::FromUTF8(path), 0);
        for (size_t n = 0; n < lines.size(); ++n) {
            if (sortMidway && n == 1)
                m_first.Sort(qor::SK_NAME_ASC);
            write(path, lines[n], OUTPUT_RESULT_LINE);
        }
        write(path, wxString::Format("%zu", lines.size()), OUTPUT_MATCH_COUNT);
    };
    file("c.txt", {"1: c one"}, false);
    file("b.txt", {"1: b one", "2: b two", "3: b three"}, true);
    file("a.txt", {"1: a one"}, false);
    ASSERT_TRUE(PumpUntil([&] { return !m_first.IsOperationRunning(); }));

    std::map<wxString, std::pair<std::uint64_t, std::vector<wxString>>> byName;
    for (const Entry& entry : Entries())
        byName[wxFileName(entry.path).GetFullName()] = {entry.matchCount, entry.lines};
    using Lines = std::vector<wxString>;
    EXPECT_EQ(byName, (std::map<wxString, std::pair<std::uint64_t, Lines>>{
                          {"a.txt", {1, Lines{"1: a one"}}},
                          {"b.txt", {3, Lines{"1: b one", "2: b two", "3: b three"}}},
                          {"c.txt", {1, Lines{"1: c one"}}}}));
}

// A file searched ahead comes with its entry described by the thread that
// searched it: the writer uses that description rather than reading the
// file's status again, skips descriptions of files that sent no rows, and
// reads the status itself for a file that came without one.
TEST_F(FindInFiles, AnEntryDescribedAheadIsUsedForItsFileOnly)
{
    const wxStopWatch clock;
    FindResultWriter writer(&m_first, &m_net, wxString(), clock);
    const auto write = [&writer](const std::string& path, const wxString& text, int flags) {
        WriteRow(writer, path, text, flags);
    };
    const std::string a = m_tree.WriteFile("a.txt", "12");
    const std::string silent = m_tree.WriteFile("silent.txt", "123");
    const std::string b = m_tree.WriteFile("sub/b.txt", "1234");
    writer.ExpectFile(FindResultWriter::DescribeFile(wxString::FromUTF8(a)));
    writer.ExpectFile(FindResultWriter::DescribeFile(wxString::FromUTF8(silent)));
    // Grown after it was described: the entry keeps the size described.
    m_tree.WriteFile("a.txt", "123456");
    for (const std::string& path : {a, b}) {
        write(path, wxString::FromUTF8(path), 0);
        write(path, "1: line", OUTPUT_RESULT_LINE);
        write(path, "1", OUTPUT_MATCH_COUNT);
    }
    writer.Flush();
    ASSERT_EQ(m_first.GetCount(), 2u);
    const struct {
        std::string path;
        const char* name;
        std::uint64_t size;
    } expected[] = {{a, "a.txt", 2}, {b, "b.txt", 4}};
    for (std::uint64_t row = 0; row < 2; ++row) {
        SearchResultItem item;
        ASSERT_TRUE(m_first.GetItem(row, item));
        const auto& want = expected[row];
        EXPECT_EQ(item.GetFullPath(), wxString::FromUTF8(want.path));
        EXPECT_EQ(item.GetName(), want.name);
        EXPECT_EQ(item.Size, want.size) << want.name;
        EXPECT_EQ(item.MatchCount, 1u);
        EXPECT_NE(item.Modified, kInvalidTime);
        EXPECT_EQ(item.Checked, row == 0 ? 1 : 0);
    }
    EXPECT_EQ(writer.GetSizeTotal(), 6u);
}

TEST_F(FindInFiles, MasksHiddenItemsIgnoredFoldersAndSubfolders)
{
    m_tree.WriteFile("a.txt", "needle\n");
    m_tree.WriteFile("Readme.TXT", "needle\n");
    m_tree.WriteFile("run.log", "needle\n");
    m_tree.WriteFile("tool.exe.log", "needle\n");
    m_tree.WriteFile("data.bin", "needle\n");
    m_tree.WriteFile(".hidden.txt", "needle\n");
    m_tree.WriteFile(".cache/in-hidden.txt", "needle\n");
    m_tree.WriteFile("sub/b.txt", "needle\n");
    m_tree.WriteFile("sub/skip/c.txt", "needle\n");
    m_tree.WriteFile("skip/d.txt", "needle\n");
    std::filesystem::create_directory_symlink(m_tree.Path(), m_tree / "sub/loop");

    struct Case {
        const char* masks;
        const char* ignoredFiles;
        const char* ignoredFolders;
        bool subfolders;
        bool skipHidden;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"", "", "", false, true, {"Readme.TXT", "a.txt", "data.bin", "run.log", "tool.exe.log"}},
        {"*.txt; *.log", "*.log", "skip", true, true, {"Readme.TXT", "a.txt", "sub/b.txt"}},
        {"*.txt", "", "", true, false,
         {".cache/in-hidden.txt", ".hidden.txt", "Readme.TXT", "a.txt", "skip/d.txt", "sub/b.txt",
          "sub/skip/c.txt"}},
    };
    for (const Case& c : cases) {
        m_settings->SetFWFileType(c.masks);
        m_settings->SetFWIgnoreFiles(c.ignoredFiles);
        m_settings->SetFWIgnoreDirectories(c.ignoredFolders);
        m_settings->SetSearchSubdirectories(c.subfolders);
        m_settings->SetIgnoreHiddenDirectories(c.skipHidden);
        m_first.ClearResults();
        Find("needle", {m_tree.Path()});
        std::vector<wxString> expected;
        for (const std::string& relative : c.expected)
            expected.push_back(P(relative));
        std::vector<wxString> found;
        for (const auto& [path, lines] : Files())
            found.push_back(path);
        EXPECT_EQ(found, expected) << "masks '" << c.masks << "', ignored '" << c.ignoredFiles << "'";
    }

    // The size filter of the file-filters dialog: at most 1 KB.
    m_tree.WriteFile("big.txt", std::string(2000, 'x') + " needle\n");
    m_settings->SetFWSizeFilterCheck(true);
    m_settings->SetFWMaxSizeCheck(true);
    m_settings->SetFWMaxFileValue("1");
    m_settings->SetFWMaxFileType("KB");
    m_first.ClearResults();
    Find("needle", {m_tree / "big.txt", m_tree / "a.txt"});
    EXPECT_EQ(Files().count(P("a.txt")), 1u);
    EXPECT_EQ(Files().count(P("big.txt")), 0u);
    m_settings->SetFWSizeFilterCheck(false);

    // A file named as a search path is searched alone: include masks apply,
    // ignored-file masks do not.
    m_settings->SetFWFileType("*.log");
    m_settings->SetFWIgnoreFiles("*.log");
    m_first.ClearResults();
    Find("needle", {m_tree / "run.log", m_tree / "data.bin"});
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(Files().count(P("run.log")), 1u);
}

TEST_F(FindInFiles, ASearchWithoutMatchesStillHasItsSummary)
{
    m_tree.WriteFile("a.txt", "hay\n");
    Find("needle", {m_tree.Path(), m_tree / "no-such-folder"});
    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].summary);
    ASSERT_EQ(entries[0].lines.size(), 2u);
    EXPECT_EQ(entries[0].lines[0], "Found 'needle' 0 time(s) in 0 file(s).");
}

TEST_F(FindInFiles, QueuedSearchesFollowEachOtherInTheStoreTheSettingsPick)
{
    m_tree.WriteFile("one/a.txt", "x needle\n");
    m_tree.WriteFile("two/b.txt", "needle y\nneedle z\n");
    m_settings->SetFindWhat("needle");
    m_settings->SetFWSendResults(1);
    Queue({m_tree / "one"});
    Queue({m_tree / "two"});
    ASSERT_TRUE(PumpUntil([&] { return m_frame.finished > 0 && !m_broker->IsSearching(); }));
    PumpFor(100ms);
    EXPECT_EQ(m_frame.finished, 1);

    const std::vector<Entry> entries = Entries(m_second);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].path, P("one/a.txt"));
    EXPECT_EQ(entries[0].lines, std::vector<wxString>{"1: x needle"});
    EXPECT_TRUE(entries[1].summary);
    EXPECT_EQ(entries[2].path, P("two/b.txt"));
    EXPECT_EQ(entries[2].lines, (std::vector<wxString>{"1: needle y", "2: needle z"}));
    EXPECT_EQ(entries[2].matchCount, 2u);
    EXPECT_TRUE(entries[3].summary);
    EXPECT_TRUE(Entries(m_first).empty());
}

TEST_F(FindInFiles, AStopEndsTheSearchAndKeepsTheRowsFoundSoFar)
{
    // Files before subfolders: first.txt is found before the slow document,
    // which is converted while first.txt is taken back.
    m_tree.WriteFile("first.txt", "needle\n");
    // Never told, the held extraction ends only when the stop kills it.
    const olvex::test::HeldDocument slow(m_tree, "sub/slow.doc");
    m_tree.WriteFile("sub/zlast/after.txt", "needle\n");
    m_settings->SetFindWhat("needle");
    Queue({m_tree.Path()});
    ASSERT_TRUE(PumpUntil([&] { return m_frame.HasNotice(NOTICE_EXTRACTING_WORD, P("sub/slow.doc")); }));
    ASSERT_TRUE(PumpUntil([&] { return Files().count(P("first.txt")) == 1; }));

    m_broker->Cancel();
    ASSERT_TRUE(PumpUntil([&] { return m_frame.finished == 1; }));

    const std::vector<Entry> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, P("first.txt"));
    EXPECT_EQ(entries[0].lines, std::vector<wxString>{"1: needle"});

    // The broker takes the next search as usual.
    m_first.ClearResults();
    std::filesystem::remove(m_tree / "sub/slow.doc");
    Find("needle", {m_tree.Path()});
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(FindInFiles, APausedSearchRestsUntilItIsResumed)
{
    // The extraction of this document waits until it is told: the search is
    // paused in the middle of it.
    olvex::test::HeldDocument slow(m_tree, "a/slow.doc");
    m_tree.WriteFile("b/later.txt", "needle\n");
    m_settings->SetFindWhat("needle");
    Queue({m_tree / "a", m_tree / "b"});
    ASSERT_TRUE(PumpUntil([&] { return m_frame.HasNotice(NOTICE_EXTRACTING_WORD, P("a/slow.doc")); }));
    m_broker->Pause();
    EXPECT_TRUE(m_broker->IsPaused());
    // The extraction under way runs to its end; the search then rests.
    slow.Release("needle");
    // Unpaused, the one small file left would be searched well before this.
    PumpFor(1500ms);
    EXPECT_EQ(m_frame.finished, 0);
    EXPECT_EQ(Files().count(P("b/later.txt")), 0u);

    m_broker->Resume();
    ASSERT_TRUE(PumpUntil([&] { return m_frame.finished == 1; }));
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(FindInFiles, SettingsChangedDuringASearchWaitForTheNextOne)
{
    olvex::test::HeldDocument slow(m_tree, "a/slow.doc");
    m_tree.WriteFile("b/later.txt", "needle\nother\n");
    m_settings->SetFindWhat("needle");
    Queue({m_tree / "a", m_tree / "b"});
    ASSERT_TRUE(PumpUntil([&] { return m_frame.HasNotice(NOTICE_EXTRACTING_WORD, P("a/slow.doc")); }));
    m_settings->SetFindWhat("other");
    m_settings->SetFWSendResults(1);
    slow.Release("needle");
    ASSERT_TRUE(PumpUntil([&] { return m_frame.finished == 1; }));

    EXPECT_EQ(Files(), (std::map<wxString, std::vector<wxString>>{{P("a/slow.doc"), {"needle"}},
                                                                 {P("b/later.txt"), {"1: needle"}}}));
    EXPECT_TRUE(Entries(m_second).empty());
}

TEST_F(FindInFiles, LocalCopiesOfRemoteFilesKeepTheirOriginAndIgnoredRemoteFolders)
{
    // Two remote folders copied by one request, with their index files.
    const std::string ftp(RemoteCopyFolder().utf8_str());
    const auto write = [&ftp](const std::string& relative, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(ftp + relative).parent_path());
        std::ofstream(ftp + relative, std::ios::binary) << content;
    };
    write("{req}/keep/a.txt", "needle\n");
    write("{req}/other/b.txt", "needle\n");
    write("index/{req}/keep", "7|/pub/keep/a.txt \r\n");
    write("index/{req}/other", "7|/pub/skip/b.txt\r\n");
    m_settings->SetFWIgnoreDirectories("skip");

    Find("needle", {ftp + "{req}"});

    ASSERT_EQ(m_first.GetCount(), 2u);
    SearchResultItem item;
    ASSERT_TRUE(m_first.GetItem(0, item));
    EXPECT_EQ(item.GetFullPath(), wxString::FromUTF8(ftp + "{req}/keep/a.txt"));
    EXPECT_EQ(item.Kind, IK_REMOTE_FILE);
    EXPECT_EQ(item.GetRemotePath(), "ftp://example.org:21/pub/keep/");
    EXPECT_EQ(item.GetLocalCopyName(), "7");
    ASSERT_TRUE(m_first.GetItem(1, item));
    EXPECT_TRUE(item.Summary);

    // The account of a row is the one its copy came from, whatever the row
    // keeps as its copy's name (a name search keeps the copy's folder).
    for (const auto& [copy, copyName, account] :
         {std::tuple{"{req}/keep/a.txt", "7", "7"}, {"{req}/keep/a.txt", "keep", "7"}, {"{gone}/x/a.txt", "7", "7"}}) {
        SearchResultItem row;
        row.SetFullPath(wxString::FromUTF8(ftp + copy));
        row.SetLocalCopyName(copyName);
        EXPECT_EQ(RemoteRowAccountId(row, RemoteCopyFolder()), wxString(account)) << copy << " " << copyName;
    }
}

TEST(FindWhatSettingsList, SplitsAtSemicolonsAndTrimsEachEntry)
{
    wxArrayString list;
    list.Add("stale");
    SplitSemicolonList(";bin; obj ;;   ;.git", list);
    EXPECT_EQ(std::vector<wxString>(list.begin(), list.end()), (std::vector<wxString>{"bin", "obj", "", ".git"}));
}

TEST_F(FindInFiles, AnEntryListSearchAsksTheIndexAndWalksWhatItDoesNotHold)
{
    for (const char* file : {"indexed/notes.txt", "indexed/deep/old notes.txt", "indexed/notes.bak",
                             "indexed/.cache/notes.txt", "indexed/other.txt", "plain/x.txt"})
        m_tree.WriteFile(file, "content\n");
    ASSERT_TRUE(olvex::test::BuildPlocateDatabase(m_tree / "indexed", m_tree / "index.db"));
    qor::SetFileNameIndexDatabase(wxString::FromUTF8(m_tree / "index.db"));
    m_settings->SetFWSearchCriteria(1);
    m_settings->SetFWUseFileIndex(1);
    m_settings->SetFWIgnoreFiles("*.bak");

    Find("notes", {m_tree / "indexed", m_tree / "plain"});
    qor::SetFileNameIndexDatabase(wxString());

    std::vector<wxString> found;
    for (const auto& [path, lines] : Files())
        found.push_back(path);
    EXPECT_EQ(found, (std::vector<wxString>{P("indexed/deep/old notes.txt"), P("indexed/notes.txt")}));
    PumpUntil([&] { return m_frame.notices.size() >= 1; }, 2s);
    EXPECT_TRUE(m_frame.HasNotice(NOTICE_INDEXING_UNAVAILABLE, P("plain/")));
    EXPECT_FALSE(m_frame.HasNotice(NOTICE_INDEXING_UNAVAILABLE, P("indexed/")));
}

// Find in files (walked, and by name from the index) and duplicates over a
// tree whose names are not all UTF-8 find each file under its own bytes; find
// in files reads the Latin-1 content of a Latin-1 name.
TEST_F(FindInFiles, NamesOfAnyBytesAreSearchedAndGroupedUnderTheirOwnPaths)
{
    const olvex::test::ByteNameTree tree;
    olvex::test::FakeFindBroker duplicates;
    const struct {
        const char* search;
        std::function<std::set<std::string>()> run;
        std::set<std::string> expected;
    } searches[] = {
        {"find in files",
         [&] {
             m_first.ClearResults();
             Find("needle", {tree.Root()});
             std::set<std::string> found;
             for (const auto& [path, lines] : Files()) {
                 found.insert(platform::FileNameBytes(path));
                 const wxString line =
                     path.EndsWith("/f.txt") ? wxString("1: needle") : wxString::FromUTF8("1: needle caf\u00e9");
                 EXPECT_EQ(lines, std::vector<wxString>{line}) << path;
             }
             return found;
         },
         tree.Files()},
        {"files by name from the index",
         [&] {
             EXPECT_TRUE(olvex::test::BuildPlocateDatabase(tree.Root(), m_tree / "index.db"));
             qor::SetFileNameIndexDatabase(wxString::FromUTF8(m_tree / "index.db"));
             m_settings->SetFWSearchCriteria(1);
             m_settings->SetFWUseFileIndex(1);
             m_first.ClearResults();
             Find(".txt", {tree.Root()});
             qor::SetFileNameIndexDatabase(wxString());
             std::set<std::string> found;
             for (const auto& [path, lines] : Files())
                 found.insert(platform::FileNameBytes(path));
             EXPECT_FALSE(m_frame.HasNotice(NOTICE_INDEXING_UNAVAILABLE, wxString::FromUTF8(tree.Root() + "/")));
             return found;
         },
         tree.Files()},
        {"duplicates",
         [&] {
             SearchRequest request;
             request.Kind = SRK_FIND_DUPLICATES;
             request.Duplicates.Paths.Add(wxString::FromUTF8(tree.Root()));
             request.Duplicates.CompareContent = true;
             request.Duplicates.SearchSubfolders = true;
             ovFindDuplicate finder(&duplicates);
             finder.Run(request, &duplicates);
             std::map<wxString, std::set<std::string>> groups;
             for (const olvex::test::DuplicateReport& report : duplicates.Reports)
                 for (const DuplicateFileEntry* entry : {&report.Pair.First, &report.Pair.Second})
                     groups[report.Label].insert(platform::FileNameBytes(entry->FullPath));
             std::vector<std::set<std::string>> found;
             std::set<std::string> all;
             for (const auto& [label, members] : groups) {
                 found.push_back(members);
                 all.insert(members.begin(), members.end());
             }
             const std::vector<std::set<std::string>> equal = tree.EqualFiles();
             EXPECT_EQ(std::set<std::set<std::string>>(found.begin(), found.end()),
                       std::set<std::set<std::string>>(equal.begin(), equal.end()));
             return all;
         },
         tree.Files()},
    };
    for (const auto& search : searches)
        EXPECT_EQ(search.run(), search.expected) << search.search;
}


// A scanned file's rows made into the result store's records on the scanning
// thread fill the store as the rows themselves do through the writer: the
// same items (every field), counts, lines and hit positions, in content mode
// and outside it. Paths and lines hold what the record format escapes, text
// beyond ASCII and bytes that are not UTF-8; rows the records cannot place
// make the outcome give up.
TEST_F(FindInFiles, RecordsMadeAheadFillTheStoreAsTheirRowsDo)
{
    struct Row {
        wxString text;
        int flags;
        std::vector<int> columns;
    };
    std::vector<int> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(i);
    const std::vector<std::pair<std::string, std::vector<Row>>> files = {
        {"a|b\\c d.txt",
         {{"header", 0, {}},
          {"1: x|y\\z\r\n-", OUTPUT_RESULT_LINE, {3, 4, 5, 6}},
          {"", OUTPUT_RESULT_LINE, {}},
          {wxString::FromUTF8("2: caf\u00e9 \U0001F600"), OUTPUT_RESULT_LINE, {0, 1}},
          {"2", OUTPUT_MATCH_COUNT, {}}}},
        {"-", {{"header", 0, {}}, {"-", OUTPUT_RESULT_LINE, {0, 1}}, {"1", OUTPUT_MATCH_COUNT, {}}}},
        {wxString(L"\u00fcber/many.txt").utf8_string(),
         {{"header", 0, {}},
          {"7: many hits", OUTPUT_RESULT_LINE, many},
          {"not a count", OUTPUT_MATCH_COUNT, {}},
          {"5", OUTPUT_MATCH_COUNT, {}}}},
        {"header-only.txt", {{"header", 0, {}}}},
        {"count-first.txt", {{"3", OUTPUT_MATCH_COUNT, {}}, {"1: after", OUTPUT_RESULT_LINE, {}}}},
        {"not-utf8-\xff.txt", {{"header", 0, {}}, {"1: x", OUTPUT_RESULT_LINE, {0, 1}}}},
        {"not-utf8-again-\xfe.txt", {{"header", 0, {}}, {"1: y", OUTPUT_RESULT_LINE, {0, 1}}}},
    };
    std::vector<wxString> paths;
    for (const auto& [name, rows] : files)
        paths.push_back(wxString(m_tree.WriteFile(name, "content of " + name).c_str(), *wxConvFileName));
    const auto arrayOf = [](const std::vector<int>& columns) {
        wxArrayInt array;
        for (const int column : columns)
            array.Add(column);
        return array;
    };
    const auto fill = [&](qor::SearchResultDataStore& store, bool ahead) {
        const wxStopWatch clock;
        FindResultWriter writer(&store, &m_net, wxString(), clock);
        for (std::size_t f = 0; f < files.size(); ++f) {
            const wxString& path = paths[f];
            FileScanOutcome outcome([] { return false; }, 1 << 20);
            outcome.KeepRecordsOf(path);
            for (const Row& row : files[f].second) {
                const int flags = OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW | row.flags;
                if (ahead) {
                    outcome.OutputMatch(path, row.text, -1, arrayOf(row.columns), 0, flags);
                } else {
                    OUTWINSTRUCT out;
                    out.groupText = path;
                    out.text = row.text;
                    out.flags = flags;
                    out.positions = arrayOf(row.columns);
                    writer.AddResultLine(out);
                }
            }
            if (ahead) {
                EXPECT_TRUE(outcome.HasFoundFile()) << path;
                // With the path's bytes from the walk, and without.
                FindResultWriter::DescribeFoundFile(path, f % 2 == 0 ? platform::FileNameBytes(path) : std::string(),
                                                    outcome.found);
                writer.AddFoundFile(path, outcome.found);
            }
        }
        writer.Flush();
        return std::pair(writer.GetSizeTotal(), writer.GetHitTotal());
    };
    struct Stored {
        SearchResultItem item;
        std::vector<std::pair<wxString, std::vector<int>>> lines;
    };
    const auto read = [](qor::SearchResultDataStore& store) {
        std::vector<Stored> stored(store.GetCount());
        for (std::uint64_t row = 0; row < store.GetCount(); ++row) {
            EXPECT_TRUE(store.GetItem(row, stored[row].item));
            store.GetMatches(row, 0, store.GetMatchCount(row), [&](const wxString& text, const std::vector<int>& at) {
                stored[row].lines.emplace_back(text, at);
            });
        }
        return stored;
    };
    for (const bool content : {true, false}) {
        for (qor::SearchResultDataStore* store : {&m_first, &m_second}) {
            store->ClearResults();
            content ? store->EnableContentMode() : store->DisableContentMode();
        }
        EXPECT_EQ(fill(m_first, false), fill(m_second, true));
        const std::vector<Stored> rows = read(m_first);
        const std::vector<Stored> ahead = read(m_second);
        ASSERT_EQ(rows.size(), files.size());
        ASSERT_EQ(ahead.size(), files.size());
        for (std::size_t f = 0; f < files.size(); ++f) {
            const SearchResultItem& a = rows[f].item;
            const SearchResultItem& b = ahead[f].item;
            EXPECT_EQ(qor::ResultItemFile::FormatRecord(a), qor::ResultItemFile::FormatRecord(b)) << f;
            EXPECT_EQ(a.GetFullPath(), paths[f]);
            EXPECT_EQ(rows[f].lines, ahead[f].lines) << f;
        }
        if (content) {
            EXPECT_EQ(rows[0].item.MatchCount, 2u);
            EXPECT_EQ(rows[0].item.Checked, 1);
            EXPECT_EQ(rows[0].lines.size(), 2u);
            EXPECT_EQ(rows[2].item.MatchCount, 5u);
            EXPECT_EQ(rows[2].lines.at(0).second.size(), 256u);
            EXPECT_EQ(rows[4].item.MatchCount, 0u);
        }
    }

    // Rows of another path, a summary or a flush: the find thread searches
    // the file itself.
    for (const int flags : {0, int(OUTPUT_SUMMARY), -1}) {
        FileScanOutcome outcome([] { return false; }, 1 << 20);
        outcome.KeepRecordsOf(paths[0]);
        outcome.OutputMatch(paths[0], "header", -1, wxArrayInt(), 0, OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW);
        outcome.OutputMatch(flags == 0 ? paths[1] : paths[0], "1: x", -1, wxArrayInt(), 0,
                            OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW | (flags < 0 ? 0 : flags), wxString(), flags < 0);
        EXPECT_TRUE(outcome.Overflowed()) << flags;
        EXPECT_FALSE(outcome.HasFoundFile()) << flags;
        EXPECT_TRUE(outcome.IsStopped()) << flags;
    }
}


// The lines of file `f` of the full-disk tree, as the search lists them.
wxString FullDiskLine(int f, int n)
{
    return wxString::Format("%d: needle f%03d line %d %s", n + 1, f, n, std::string(80, 'x'));
}

// What the export of the result list writes for `entries`: each file's
// header and its lines, the summary's after its row of dashes.
std::string ExportOf(const std::vector<Entry>& entries)
{
    wxString text;
    for (const Entry& entry : entries) {
        if (entry.summary) {
            text << wxString('-', 40) << "\r\n";
            for (size_t n = 0; n < entry.lines.size(); ++n)
                text << (n == 0 ? "Summary: " : "") << entry.lines[n] << "\r\n";
            continue;
        }
        text << "Find needle in '" << entry.path << "':\r\n";
        for (const wxString& line : entry.lines)
            text << "    " << entry.path << "(" << line.BeforeFirst(':') << "):" << line.AfterFirst(':') << "\r\n";
    }
    return text.utf8_string();
}

// The stores keep their rows in files of their folder. When that folder's
// disk fills during a search, the list keeps the files stored before, each
// with all its lines and no line of another, and takes no more; its summary
// row counts the files and hits the list holds. The search ends with one
// message, marked incomplete, that names the temporary folder and tells how
// much was found and kept. The export writes what the list shows, summary
// included. Rows that come one by one (a remote copy's) are kept the same
// way: the file the disk filled at, its lines cut short, is not listed.
TEST(FindInFilesOnAFullDisk, KeepsWholeFilesAndTheirSummaryAndTellsOnceWhatTheListHolds)
{
    olvex::test::TestSettings settings;
    settings->SetFWSearchCriteria(0);
    settings->SetFWFileType("*.*");
    settings->SetSearchSubdirectories(true);
    settings->SetFindWhat("needle");
    constexpr int kFiles = 200;
    constexpr int kLines = 40;
    TempDir tree;
    std::vector<std::string> paths;
    for (int f = 0; f < kFiles; ++f) {
        std::string content;
        for (int n = 0; n < kLines; ++n)
            content += FullDiskLine(f, n).AfterFirst(' ').utf8_string() + "\n";
        paths.push_back(tree.WriteFile(wxString::Format("f%03d.txt", f).utf8_string(), content));
    }
    TempDir disk;
    const olvex::test::SmallDisk small(disk.Path(), 256 * 1024);
    if (!small.IsMounted())
        GTEST_SKIP() << small.Reason();
    const auto lossMessage = [&](std::uint64_t files, std::uint64_t lines) {
        return olvex::test::FullDiskMessage(wxString::Format(
            "The list holds %llu of %d files and %llu of %d lines found.", static_cast<unsigned long long>(files),
            kFiles, static_cast<unsigned long long>(lines), kFiles * kLines));
    };
    // The files' entries hold all their lines, of their own file only, in
    // order; `lines` counts them.
    const auto checkFiles = [&](const std::vector<Entry>& entries, std::uint64_t& lines) {
        lines = 0;
        for (const Entry& entry : entries) {
            int f = -1;
            ASSERT_TRUE(wxFileName(entry.path).GetName().Mid(1).ToInt(&f)) << entry.path;
            EXPECT_EQ(entry.lines.size(), size_t(kLines)) << entry.path;
            for (size_t n = 0; n < entry.lines.size(); ++n)
                EXPECT_EQ(entry.lines[n], FullDiskLine(f, int(n))) << entry.path;
            lines += entry.lines.size();
        }
    };

    Frame frame;
    olvex::test::FindInFilesRig rig(&frame, nullptr, nullptr, nullptr, 0, disk.WxPath());
    SearchRequest request;
    request.Kind = SRK_FIND_IN_FILES;
    request.FindInFilesPaths.Add(tree.WxPath());
    rig.broker->StartSearch(request);
    ASSERT_TRUE(PumpUntil([&] { return frame.finished > 0; }, 4min));

    const std::vector<Entry> entries = Entries(rig.first);
    ASSERT_GT(entries.size(), 1u);
    ASSERT_LT(entries.size(), size_t(kFiles));
    const Entry& summary = entries.back();
    ASSERT_TRUE(summary.summary) << "the list ends with its summary";
    const std::vector<Entry> files(entries.begin(), entries.end() - 1);
    std::uint64_t lines = 0;
    checkFiles(files, lines);
    EXPECT_EQ(summary.matchCount, lines) << "a hit a line";
    ASSERT_EQ(summary.lines.size(), 2u);
    EXPECT_EQ(summary.lines[0], wxString::Format("Found 'needle' %llu time(s) in %zu file(s).",
                                                 static_cast<unsigned long long>(lines), files.size()));
    EXPECT_TRUE(summary.lines[1].StartsWith("Total Search Time: ")) << summary.lines[1];
    std::vector<wxString> incomplete;
    for (const auto& [text, flags] : frame.messages)
        if ((flags & OUTPUT_INCOMPLETE) != 0)
            incomplete.push_back(text);
    EXPECT_EQ(incomplete, std::vector<wxString>{lossMessage(files.size(), lines)});

    // Saved where there is room: what the list shows, byte for byte.
    const TempDir saved;
    ASSERT_TRUE(
        rig.first.WriteResults(saved.WxPath() + "/results.txt", "header\r\n", "needle", false, false, false).written);
    EXPECT_EQ(olvex::test::ReadFile(saved / "results.txt"), ExportOf(entries));

    // Emptied, the store has room again; rows handed over one by one.
    rig.first.ClearResults();
    const wxStopWatch clock;
    FindResultWriter writer(&rig.first, nullptr, wxString(), clock);
    for (int f = 0; f < kFiles; ++f) {
        WriteRow(writer, paths[f], wxString::FromUTF8(paths[f]), 0);
        for (int n = 0; n < kLines; ++n)
            WriteRow(writer, paths[f], FullDiskLine(f, n), OUTPUT_RESULT_LINE);
        WriteRow(writer, paths[f], wxString::Format("%d", kLines), OUTPUT_MATCH_COUNT);
    }
    const wxString lost = writer.TakeLossMessage();
    const std::vector<Entry> oneByOne = Entries(rig.first);
    checkFiles(oneByOne, lines);
    EXPECT_GT(oneByOne.size(), 0u);
    EXPECT_LT(oneByOne.size(), size_t(kFiles));
    EXPECT_EQ(lost, lossMessage(oneByOne.size(), lines));
    EXPECT_EQ(writer.TakeLossMessage(), wxString()) << "told once";
}

}  // namespace
