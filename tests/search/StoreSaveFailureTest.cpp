// A store's save that runs out of memory anywhere ends as a failed save and
// the store goes on: each case counts the allocations a whole save makes on
// the store's thread, then makes one of them fail: the first few, the last
// few and a seeded sample of the others. Each run draws a new sample; a
// failure prints the seed that draws it again (OLVEX_SAVE_FAILURE_SEED=<seed>
// runs with it).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "search/GuardedSave.h"
#include "search/ResultsSortedDataStore.h"
#include "search/SearchEvent.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/AllocationFault.h"

namespace {

using namespace olvex::test;

// Where a save runs on the store's thread, as the program exports it:
// qor::ResultDataStoreExecutor::Execute(qor::ThreadCommandParams*).
constexpr char kStoreCommands[] = "_ZN3qor23ResultDataStoreExecutor7ExecuteEPNS_19ThreadCommandParamsE";
constexpr std::uint64_t kEndFailures = 5;  // at each end of a save
// What a writer holds before it writes: a longer text changes a file
// written where it is before its save ends.
constexpr std::size_t kWriterBuffer = 1 << 20;
const std::string kOlder = "older results\r\n";

std::uint64_t Seed()
{
    if (const char* seed = std::getenv("OLVEX_SAVE_FAILURE_SEED"))
        return std::strtoull(seed, nullptr, 10);
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Where a save writes: a new file, an older file that it replaces whole, or
// an older file with a second name, which it writes where it is.
struct Target {
    const char* name;
    bool older;
    bool linked;
};
const Target kNewFile{"a new file", false, false};
const Target kOlderFile{"an older file", true, false};
const Target kLinkedFile{"an older file with a second name", true, true};
const std::vector<Target> kEveryTarget{kNewFile, kOlderFile, kLinkedFile};

struct Save {
    const char* name;
    std::function<void(qor::SearchResultDataStore& store, const wxString& path)> ask;
};

class StoreSaveFailure : public StoreFixture {
protected:
    StoreSaveFailure() : m_seed(Seed()), m_random(m_seed) {}

    // A find-in-files result: files with their matching lines, one without.
    void FillContent()
    {
        store.EnableContentMode();
        Fill({MakeItem("a.txt"), MakeItem("none.txt"), MakeItem("b.txt")});
        std::uint64_t n = 0;
        for (const auto& [row, line] : std::vector<std::pair<std::uint64_t, const char*>>{
                 {0, "3: a needle"}, {0, "9: two needles, \xC3\xA9t\xC3\xA9"}, {2, "4: needle one"},
                 {2, "5: needle two"}, {2, "no line number"}})
            ASSERT_TRUE(store.AddMatch(row, wxString::FromUTF8(line), {}, n));
    }

    // A file whose lines outgrow the writer's buffer, as the next row.
    void AddLongFile()
    {
        const std::uint64_t row = store.GetCount();
        Fill({MakeItem("long lines.txt")});
        std::uint64_t n = 0;
        for (std::size_t line = 0; line * 3500 < kWriterBuffer; ++line)
            ASSERT_TRUE(store.AddMatch(row, wxString::Format("%zu: ", line + 1) + wxString(3500, 'n'), {}, n));
    }

    // A name search's result, its rows sharing some of their times.
    void FillNames()
    {
        std::vector<SearchResultItem> items{MakeItem("a.txt", 12), MakeItem("b.dat", 4096),
                                            MakeItem(wxString::FromUTF8("\xC3\xA9t\xC3\xA9.txt"), 7 << 20),
                                            MakeItem("d")};
        const SearchTime day = 86'400'000;
        for (std::size_t row = 0; row < items.size(); ++row) {
            items[row].Created = 1'600'000'000'000 + static_cast<SearchTime>(row % 2) * day;
            items[row].Modified = items[row].Created + day;
        }
        Fill(items);
    }

    // Files deep in their folders, whose paths outgrow the writer's buffer.
    void AddDeepFiles()
    {
        std::string folder = "/data";
        while (folder.size() < 4000)
            folder += "/a folder \xC3\xA9";
        std::vector<SearchResultItem> items;
        for (std::size_t bytes = 0; bytes < kWriterBuffer; bytes += folder.size()) {
            const wxString name = wxString::Format("file%03zu.txt", items.size());
            SearchResultItem item;
            item.SetName(name);
            item.SetFullPath(wxString::FromUTF8(folder) + "/" + name);
            items.push_back(item);
        }
        Fill(items);
    }

    // Runs each save into each target, the store's thread failing one
    // allocation of it at a time: the ends and `sampled` others.
    void CheckSaves(const std::vector<Save>& saves, const std::vector<Target>& targets, std::size_t sampled)
    {
        ASSERT_TRUE(CountOnlyInside(kStoreCommands));
        const std::thread::id thread = StoreThread();
        for (const Save& save : saves) {
            ASSERT_TRUE(Saved(save, dir / "reference.txt", std::nullopt).written) << save.name;
            const std::string reference = ReadFile(dir / "reference.txt");
            for (const Target& target : targets) {
                SCOPED_TRACE(testing::Message() << save.name << " into " << target.name << ", seed " << m_seed);
                const TempDir folder;
                CountAllocations(thread);
                const bool written = Saved(save, Make(folder, target), reference).written;
                const std::uint64_t allocations = AllocationsCounted();
                Disarm();
                ASSERT_TRUE(written);
                ASSERT_GT(allocations, 2 * kEndFailures);
                for (const std::uint64_t nth : Failing(allocations, sampled)) {
                    SCOPED_TRACE(testing::Message() << "allocation " << nth << " of " << allocations << " failed");
                    CheckFailure(save, folder, target, thread, nth, reference);
                    if (HasFailure())
                        return;
                }
            }
        }
        // The store's thread still sorts too.
        const int sorts = owner.Count(qor::SEARCH_EVENT_SORT_DONE);
        EXPECT_TRUE(store.Sort(qor::SK_NAME_DESC));
        EXPECT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE, sorts + 1));
    }

private:
    // The store's thread, as a sort's hold finds it.
    std::thread::id StoreThread()
    {
        std::thread::id thread;
        const int sorts = owner.Count(qor::SEARCH_EVENT_SORT_DONE);
        store.SetSortHold([&thread] { thread = std::this_thread::get_id(); });
        EXPECT_TRUE(store.Sort(qor::SK_PATH_ASC));
        EXPECT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE, sorts + 1));
        store.SetSortHold(nullptr);
        return thread;
    }

    // The allocations to fail: the first few, the last few and `sampled`
    // others.
    std::set<std::uint64_t> Failing(std::uint64_t allocations, std::size_t sampled)
    {
        std::set<std::uint64_t> failing;
        for (std::uint64_t nth = 1; nth <= kEndFailures; ++nth) {
            failing.insert(nth);
            failing.insert(allocations + 1 - nth);
        }
        std::uniform_int_distribution<std::uint64_t> any(1, allocations);
        while (failing.size() < std::min<std::uint64_t>(allocations, 2 * kEndFailures + sampled))
            failing.insert(any(m_random));
        return failing;
    }

    // The target's file in `folder`, made afresh; an older one holds kOlder.
    static std::string Make(const TempDir& folder, const Target& target)
    {
        for (const std::string& name : NamesIn(folder.Path()))
            ::unlink((folder / name).c_str());
        const std::string path = folder / "out.txt";
        if (target.older)
            folder.WriteFile("out.txt", kOlder);
        if (target.linked) {
            EXPECT_EQ(::link(path.c_str(), (folder / "second name.txt").c_str()), 0);
        }
        return path;
    }

    // The names in the target's folder after a save, `written` or not.
    static std::vector<std::string> NamesAfter(const Target& target, bool written)
    {
        if (target.linked)
            return {"out.txt", "second name.txt"};
        if (!target.older && !written)
            return {};
        return {"out.txt"};
    }

    // Asks for `save` into `path` and waits for its end; a save written
    // holds `reference` whole, when given.
    platform::WriteOutcome Saved(const Save& save, const std::string& path, const std::optional<std::string>& reference)
    {
        const int before = owner.Count(qor::SEARCH_EVENT_SAVE_DONE);
        save.ask(store, wxString::FromUTF8(path));
        EXPECT_TRUE(WaitFor(qor::SEARCH_EVENT_SAVE_DONE, before + 1)) << "the save's end is told";
        EXPECT_EQ(owner.events.back().text, wxString::FromUTF8(path));
        EXPECT_FALSE(store.IsSaving()) << "once its owner has heard of its end";
        const platform::WriteOutcome outcome = OutcomeOf(owner.events.back());
        if (reference && outcome.written) {
            EXPECT_EQ(ReadFile(path), *reference) << "nothing lost or made up";
        }
        return outcome;
    }

    void CheckFailure(const Save& save, const TempDir& folder, const Target& target, std::thread::id thread,
                      std::uint64_t nth, const std::string& reference)
    {
        const std::string path = Make(folder, target);
        testing::internal::CaptureStdout();
        FailAllocation(thread, nth);
        const platform::WriteOutcome outcome = Saved(save, path, reference);
        const bool failed = AllocationsCounted() >= nth;
        Disarm();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(failed) << "the save met the failure";
        EXPECT_EQ(NamesIn(folder.Path()), NamesAfter(target, outcome.written)) << "nothing beside the file";
        if (!outcome.written) {
            EXPECT_EQ(outcome.error, ENOMEM);
            EXPECT_FALSE(outcome.readFailed);
            EXPECT_FALSE(outcome.givenUp);
            EXPECT_NE(log.find("Saving the results to " + path + " was stopped by std::bad_alloc"), std::string::npos)
                << log;
            const std::string now = ReadFile(path);
            if (target.linked) {
                EXPECT_EQ(outcome.partial, now != kOlder) << "partial when changed, else not";
            } else {
                EXPECT_FALSE(outcome.partial);
            }
            if (target.older && !target.linked) {
                EXPECT_EQ(now, kOlder) << "the older file stays as it was";
            }
        }
        // The store's thread goes on: the next save writes the whole result.
        EXPECT_TRUE(Saved(save, path, reference).written);
        EXPECT_EQ(ReadFile(path), reference);
    }

    const std::uint64_t m_seed;
    std::mt19937_64 m_random;
};

Save WholeSave(const char* name, bool pathsOnly, bool detailed)
{
    return {name, [pathsOnly, detailed](qor::SearchResultDataStore& store, const wxString& path) {
                store.SaveResults(path, "Header\r\n", "needle", pathsOnly, false, detailed);
            }};
}

Save SelectionSave(const char* name, const qor::SelectionSet& selection, bool allMatches)
{
    return {name, [selection, allMatches](qor::SearchResultDataStore& store, const wxString& path) {
                store.SaveSelection(path, "", "needle", selection, qor::RowIndex(), allMatches, false);
            }};
}

TEST_F(StoreSaveFailure, OfAFindInFilesResultEndsAsAFailedSaveAndTheStoreGoesOn)
{
    FillContent();
    const qor::SelectionSet someLines{{0, qor::kWholeRow}, {0, 1}, {2, qor::kWholeRow}, {2, 0}, {2, 2}};
    CheckSaves({WholeSave("every file", false, false), SelectionSave("some lines", someLines, false)}, kEveryTarget,
               25);
    // A file written where it is is changed before these saves end.
    AddLongFile();
    const qor::SelectionSet someFiles{{0, qor::kWholeRow}, {3, qor::kWholeRow}};
    CheckSaves({WholeSave("every file, one long", false, false),
                SelectionSave("the long file and another, every line", someFiles, true)},
               {kLinkedFile}, 5);
}

TEST_F(StoreSaveFailure, OfANameSearchResultEndsAsAFailedSaveAndTheStoreGoesOn)
{
    FillNames();
    CheckSaves({WholeSave("paths only", true, false), WholeSave("detailed", false, true)}, kEveryTarget, 25);
    // A file written where it is is changed before this save ends.
    AddDeepFiles();
    CheckSaves({WholeSave("paths only, deep files", true, false)}, {kLinkedFile}, 5);
}

// The reason a stopped save tells, and what the log learns of it.
TEST(SaveStoppedByException, TellsMemoryRunningOutAloneAsTheReasonAndLogsWhatStoppedIt)
{
    const struct {
        std::function<void()> stop;
        int error;
        const char* logged;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, ENOMEM, "std::bad_alloc"},
        {[] { throw std::runtime_error("a broken promise"); }, 0, "a broken promise"},
        {[] { throw 7; }, 0, "an exception of unknown type"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        platform::WriteOutcome outcome;
        try {
            c.stop();
        } catch (...) {
            outcome = qor::SaveStoppedByException("/saved/out.txt");
        }
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(outcome.written) << c.logged;
        EXPECT_EQ(outcome.error, c.error) << c.logged;
        EXPECT_FALSE(outcome.partial || outcome.readFailed || outcome.givenUp) << c.logged;
        EXPECT_NE(log.find(std::string("Saving the results to /saved/out.txt was stopped by ") + c.logged),
                  std::string::npos)
            << log;
    }
}

}  // namespace
