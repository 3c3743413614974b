/*
 * Gives store tests a recorder for the owner's events and a fixture that joins a manager and a
 * store over one temporary folder. Tests fill the store, pump events until the recorder has
 * counted enough, and read the rows back.
 */
#include "tests/search/StoreFixture.h"

#include "search/SearchEvent.h"
#include "tests/support/EventPump.h"

namespace olvex::test {

EventRecorder::EventRecorder()
{
    Bind(qorEVT_SEARCH, &EventRecorder::OnEvent, this);
}

void EventRecorder::OnEvent(qor::PayloadEvent& event)
{
    events.push_back({event.GetId(), event.GetString(), event.GetInt(), event.GetExtraLong()});
}

int EventRecorder::Count(int id) const
{
    int count = 0;
    for (const Received& event : events)
        count += event.id == id;
    return count;
}

platform::WriteOutcome OutcomeOf(const EventRecorder::Received& received)
{
    // SaveOutcomeOf reads an event, so one is rebuilt from the two recorded numbers.
    qor::PayloadEvent event(qorEVT_SEARCH, qor::SEARCH_EVENT_SAVE_DONE);
    event.SetInt(received.value);
    event.SetExtraLong(received.extra);
    return qor::SaveOutcomeOf(event);
}

// The store receives pointers to the owner and the manager, which are declared before it and so
// outlive it.
StoreFixture::StoreFixture() : manager(0, nullptr, dir.WxPath()), store(&owner, &manager, dir.WxPath()) {}

StoreFixture::~StoreFixture()
{
    // The store goes first because it holds the manager's pointer; each thread is waited for
    // before the next step.
    store.Shutdown();
    EXPECT_TRUE(PumpUntil([this] { return store.IsShutdownComplete(); }));
    manager.Shutdown();
    EXPECT_TRUE(PumpUntil([this] { return manager.IsThreadEnded(); }));
}

void StoreFixture::Fill(const std::vector<SearchResultItem>& items)
{
    ASSERT_TRUE(store.AddItems(items));
}

bool StoreFixture::WaitFor(int id, int times)
{
    // Counts since the fixture began, so an event already received ends the wait at once.
    return PumpUntil([&] { return owner.Count(id) >= times; });
}

std::vector<wxString> StoreFixture::RowPaths()
{
    std::vector<SearchResultItem> items;
    std::vector<wxString> paths;
    // The last row is part of the range, so an empty store has no valid range to ask for.
    if (store.GetCount() > 0) {
        EXPECT_TRUE(store.GetItems(0, store.GetCount() - 1, items));
    }
    for (const SearchResultItem& item : items)
        paths.push_back(item.GetFullPath());
    return paths;
}

SearchResultItem MakeItem(const wxString& name, std::uint64_t size)
{
    SearchResultItem item;
    item.SetName(name);
    item.SetFullPath("/data/" + name);
    item.Size = size;
    return item;
}

}  // namespace olvex::test
