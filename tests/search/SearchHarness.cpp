/*
 * Drives a real search manager from a test and gathers what it yields. A handler bound at
 * construction counts finished events and keeps warning texts, while waiting pumps events and
 * empties the manager's queue into `results`. Run clears the old results, starts the search and
 * waits; Paths and Below then only read `results`.
 */
#include "tests/search/SearchHarness.h"

#include <gtest/gtest.h>

#include "search/SearchEvent.h"
#include "tests/support/AwkwardTree.h"
#include "tests/support/EventPump.h"

namespace olvex::test {

SearchHarness::SearchHarness()
{
    Bind(qorEVT_SEARCH, [this](qor::PayloadEvent& event) {
        if (event.GetId() == qor::SEARCH_EVENT_FINISHED)
            ++finished;
        else if (event.GetId() == qor::SEARCH_EVENT_WARNING)
            warnings.push_back(event.GetString());
    });
    m_manager = std::make_unique<qor::SearchManager>(0, this, wxString());
    m_manager->CreateDefaultQueue();
    m_manager->RemotePathsReady = true;
}

SearchHarness::~SearchHarness()
{
    // The handler and the manager are both tied to this object, so the thread has to end before
    // the members go.
    m_manager->Shutdown();
    EXPECT_TRUE(PumpUntil([this] { return m_manager->IsThreadEnded(); }));
}

void SearchHarness::Drain()
{
    m_manager->PopResults(1000, results);
}

bool SearchHarness::WaitFinished()
{
    // Compared with the count on entry, so a search that finished earlier cannot end this wait.
    const int before = finished;
    const bool done = PumpUntil([&] {
        Drain();
        return finished > before;
    });
    // Takes items queued after the wait's last drain, and after a time-out what has come so far.
    Drain();
    return done;
}

bool SearchHarness::Run(const SearchCriteria& criteria)
{
    results.clear();
    m_manager->StartSearch(criteria);
    return WaitFinished();
}

std::vector<std::string> SearchHarness::Paths() const
{
    std::vector<std::string> paths;
    for (const SearchResultItem& item : results)
        paths.push_back(ToNative(item.GetFullPath()));
    return paths;
}

std::set<std::string> SearchHarness::Below(const std::string& root) const
{
    std::set<std::string> paths;
    for (const SearchResultItem& item : results) {
        std::string path = ToNative(item.GetFullPath());
        // Cuts the root and its slash. For the root itself, "/d" gives min(2, 3) = 2 and an empty
        // text; without the bound substr would throw.
        path = path.substr(std::min(path.size(), root.size() + 1));
        if (item.Kind == IK_LOCAL_FOLDER || item.Kind == IK_REMOTE_FOLDER)
            path += "/";
        paths.insert(path);
    }
    return paths;
}

SearchCriteria NameSearch(const std::vector<std::string>& paths, const wxString& text)
{
    SearchCriteria criteria;
    criteria.Flags = SCF_NAME_SEARCH | SCF_INCLUDE_FILES | SCF_INCLUDE_FOLDERS | SCF_SUBFOLDERS;
    for (const std::string& path : paths)
        criteria.SearchPaths.push_back(wxString::FromUTF8(path));
    criteria.SearchText = text;
    criteria.SearchMethod = SM_FOLDER_WALK;
    return criteria;
}

}  // namespace olvex::test
