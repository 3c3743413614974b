// The duplicate finder against the system's jdupes on the same generated
// tree, and the road of its findings to the duplicates window.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <wx/thread.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "FindWhat/ovFindDuplicate.h"
#include "tests/FindWhat/FakeFindBroker.h"
#include "tests/FindWhat/ToolRun.h"
#include "util/ovUtil.h"
#include "tests/support/AwkwardTree.h"
#include "tests/support/EventPump.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::FakeFindBroker;
using olvex::test::TempDir;
using Groups = std::set<std::set<std::string>>;

// A tree of identical copies, equal sizes with different contents, files
// that differ only after their first 64 KiB block, and empty files.
void GenerateTree(const TempDir& dir)
{
    // The fixed seed makes each run build the same tree. Every draw comes from this one generator,
    // so adding or moving a call to it changes all sizes, contents and folders that follow.
    std::mt19937 random(20261213);
    auto bytes = [&random](size_t size) {
        std::string data(size, '\0');
        for (char& c : data)
            c = static_cast<char>(random() & 0xFF);
        return data;
    };
    int n = 0;
    // The counter n keeps every name unique, so no copy overwrites another. With folder 5 and n at
    // 12 the file is d5/s2/f12.
    auto place = [&](const std::string& data) {
        const int folder = static_cast<int>(random() % 7);
        dir.WriteFile("d" + std::to_string(folder) + "/s" + std::to_string(folder % 3) + "/f" + std::to_string(n++),
                      data);
    };
    for (int group = 0; group < 30; ++group) {
        const std::string data = bytes(1 + random() % 5000);
        // The limit is drawn again on every pass, so a group gets one to four copies. The first is
        // certain; a second follows in three of four cases, and a group left with one file is no
        // duplicate.
        for (unsigned copy = 0; copy < 1 + random() % 4; ++copy)
            place(data);
    }
    for (int i = 0; i < 15; ++i)
        place(bytes(777));  // one size, all different
    // All six variants share 131072 bytes and differ in the last ten, so a comparison that stops
    // early would join them. Variants 0, 2 and 4 are placed twice and give three pairs; the others
    // stay single.
    const std::string head = bytes(65536 * 2);
    for (int i = 0; i < 6; ++i) {
        std::string data = head + bytes(10);
        place(data);
        if (i % 2 == 0)
            place(data);
    }
    for (int i = 0; i < 3; ++i)
        place("");
}

Groups JdupesGroups(const std::string& root)
{
    const olvex::test::ToolResult result = olvex::test::RunTool({"jdupes", "-r", "-q", root});
    EXPECT_EQ(result.ExitCode, 0);
    Groups groups;
    std::set<std::string> group;
    std::istringstream lines(result.Output);
    // Groups are separated by blank lines: "a", "b", "", "c", "d" gives {a, b} and {c, d}. The
    // check after the loop keeps a last group that no blank line closes.
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            if (!group.empty())
                groups.insert(group);
            group.clear();
        } else {
            group.insert(line);
        }
    }
    if (!group.empty())
        groups.insert(group);
    return groups;
}

// Reports by label, each group as the byte paths of its files.
Groups GroupsOf(const std::vector<olvex::test::DuplicateReport>& reports)
{
    // Findings arrive as pairs, and the label tells which belong together. A file that occurs in
    // several pairs of a group enters the set once.
    std::map<wxString, std::set<std::string>> byLabel;
    for (const olvex::test::DuplicateReport& report : reports) {
        byLabel[report.Label].insert(olvex::test::ToNative(report.Pair.First.FullPath));
        byLabel[report.Label].insert(olvex::test::ToNative(report.Pair.Second.FullPath));
    }
    Groups groups;
    for (const auto& [label, members] : byLabel)
        groups.insert(members);
    return groups;
}

DuplicateCriteria ContentCriteria(const std::string& root)
{
    DuplicateCriteria criteria;
    criteria.Paths.Add(wxString::FromUTF8(root));
    criteria.CompareContent = true;
    // jdupes leaves out empty files by default, so the finder must do so too for the groups to be
    // comparable.
    criteria.IgnoreZeroByte = true;
    criteria.SearchSubfolders = true;
    return criteria;
}

TEST(DuplicatePeer, ContentGroupsMatchJdupes)
{
    TempDir dir;
    GenerateTree(dir);
    FakeFindBroker broker;
    SearchRequest request;
    request.Kind = SRK_FIND_DUPLICATES;
    request.Duplicates = ContentCriteria(dir.Path());
    ovFindDuplicate finder(&broker);
    finder.Run(request, &broker);

    const Groups ours = GroupsOf(broker.Reports);
    const Groups theirs = JdupesGroups(dir.Path());
    // Without this lower bound two empty results would pass as equal.
    EXPECT_GE(theirs.size(), 20u);
    EXPECT_EQ(ours, theirs);
}

TEST(DuplicatePeer, AnAwkwardTreeGivesJdupesGroupsAndItsFilesCanBeDeleted)
{
    const olvex::test::AwkwardTree tree;
    FakeFindBroker broker;
    SearchRequest request;
    request.Kind = SRK_FIND_DUPLICATES;
    request.Duplicates = ContentCriteria(tree.Root());
    ovFindDuplicate finder(&broker);
    const auto start = std::chrono::steady_clock::now();
    finder.Run(request, &broker);
    // The time is checked after Run returns, so this catches a slow search but does not interrupt
    // one that hangs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));

    const Groups theirs = JdupesGroups(tree.Root());
    // Spelling out the expected group keeps the comparison below from passing on two equally wrong
    // results.
    EXPECT_EQ(theirs, (Groups{{tree / olvex::test::AwkwardTree::kBadName, tree / "same.txt"}}));
    EXPECT_EQ(GroupsOf(broker.Reports), theirs);
    // The file found under a name that is not UTF-8 is deleted under it.
    const wxString found = broker.Reports.at(0).Pair.First.FullPath.EndsWith("same.txt")
                               ? broker.Reports[0].Pair.Second.FullPath
                               : broker.Reports[0].Pair.First.FullPath;
    EXPECT_TRUE(ovUtil::RemoveFileIfExists(found));
    EXPECT_FALSE(std::filesystem::exists(tree / olvex::test::AwkwardTree::kBadName));
}

TEST(DuplicatePeer, FindingsReachTheWindowOnTheMainThread)
{
    TempDir dir;
    for (int i = 0; i < 6; ++i)
        dir.WriteFile("f" + std::to_string(i) + "/same.txt", "x");

    struct Window : wxEvtHandler {
        std::vector<std::pair<wxString, DuplicateFilePair>> Received;
        bool AllOnMainThread = true;
        void OnDuplicate(qor::PayloadEvent& event)
        {
            // Once false the flag stays false, so a single call on another thread is enough to
            // fail the test.
            AllOnMainThread = AllOnMainThread && wxThread::IsMain();
            // The handler takes over the payload from the event and frees it on return.
            std::unique_ptr<DuplicateResultPayload> payload(
                static_cast<DuplicateResultPayload*>(event.GetClientObject()));
            Received.emplace_back(payload->Label, payload->Pair);
        }
    } window;
    window.Bind(EVT_DUPLICATE_RESULT, &Window::OnDuplicate, &window);

    FakeFindBroker broker;
    broker.OnReport = [&window](const wxString& label, DuplicateFilePair& pair) {
        qor::QueueDuplicateResult(&window, label, pair);
    };
    // Written by the find thread and read by the main thread while it pumps, hence atomic.
    std::atomic<bool> done{false};
    std::thread findThread([&] {
        SearchRequest request;
        request.Duplicates = ContentCriteria(dir.Path());
        // The files also have equal content; with only the name compared, the label must be the
        // one built from the name.
        request.Duplicates.CompareContent = false;
        request.Duplicates.CompareName = true;
        ovFindDuplicate finder(&broker);
        finder.Run(request, &broker);
        done = true;
    });
    // Six files give five pairs. This must not be an ASSERT: returning before the join would
    // destroy a running std::thread and end the whole program.
    EXPECT_TRUE(olvex::test::PumpUntil([&] { return done && window.Received.size() == 5; }));
    findThread.join();
    EXPECT_TRUE(window.AllOnMainThread);
    ASSERT_EQ(window.Received.size(), 5u);
    for (const auto& [label, pair] : window.Received) {
        EXPECT_EQ(label, "<Name>same.txt");
        // Every pair has the same first file, with each of the other five as its second.
        EXPECT_EQ(pair.First.FullPath, window.Received[0].second.First.FullPath);
    }
}

}  // namespace
