#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <wx/event.h>

#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

// Records the ids (and texts and values) of the search events a store sends
// to its owner.
class EventRecorder : public wxEvtHandler {
public:
    EventRecorder();
    int Count(int id) const;

    struct Received {
        int id;
        wxString text;
        int value;
        long extra;
    };
    std::vector<Received> events;

private:
    void OnEvent(qor::PayloadEvent& event);
};

// How a save ended, as the done event the owner received tells it.
platform::WriteOutcome OutcomeOf(const EventRecorder::Received& received);

// A result store over a temporary folder, fed by a real search manager; both
// threads are shut down and waited for at the end.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture();
    ~StoreFixture() override;

    // Appends items directly, as find in files does.
    void Fill(const std::vector<SearchResultItem>& items);
    // Waits until `id` has been received `times` times in all.
    bool WaitFor(int id, int times = 1);
    // The full paths of rows first..last, read as the view does.
    std::vector<wxString> RowPaths();

    TempDir dir;
    EventRecorder owner;
    qor::SearchManager manager;
    qor::SearchResultDataStore store;
};

// An item whose full path identifies it.
SearchResultItem MakeItem(const wxString& name, std::uint64_t size = 0);

}  // namespace olvex::test
