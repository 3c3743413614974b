#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/event.h>

#include "search/SearchManager.h"
#include "search/SearchResultItem.h"

namespace olvex::test {

// A search manager with a stand-in for the setup panel: it records the
// finished and warning events and drains the result queue as a store would.
class SearchHarness : public wxEvtHandler {
public:
    SearchHarness();
    ~SearchHarness() override;

    qor::SearchManager& Manager() { return *m_manager; }

    // Starts the search and waits until the manager reports it finished,
    // taking the results as they come. False on a time-out.
    bool Run(const SearchCriteria& criteria);
    // Takes what waits in the queue.
    void Drain();
    bool WaitFinished();

    // Full paths of the results, in arrival order.
    std::vector<std::string> Paths() const;
    // Results by path below `root`, sorted, folders with a trailing "/".
    std::set<std::string> Below(const std::string& root) const;

    std::vector<SearchResultItem> results;
    std::vector<wxString> warnings;
    int finished = 0;

private:
    std::unique_ptr<qor::SearchManager> m_manager;
};

// Criteria for a name search of `paths` with files, folders and subfolders.
SearchCriteria NameSearch(const std::vector<std::string>& paths, const wxString& text = wxString());

}  // namespace olvex::test
