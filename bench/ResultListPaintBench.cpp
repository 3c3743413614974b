// The result list's own paint over a real store of millions of items: a
// 1000 × 800 window scrolled to random rows and painted on a memory context,
// header excluded. Counter: milliseconds per frame, to compare at 1, 5 and
// 10 million items (it stays flat: only the visible rows are fetched).
// Expand all and collapse all, which touch every item, over 1 million.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "bench/Measures.h"
#include "platform/PrivateTempFolder.h"
#include "search/SearchResultDataStore.h"
#include "views/ovListCtrlVirtual.h"
#include "views/qortreelistmainwindow.h"

namespace {

using bench::Clock;
using bench::Seconds;

void Fill(qor::SearchResultDataStore& store, std::uint64_t count)
{
    std::vector<SearchResultItem> batch;
    for (std::uint64_t n = 0; n < count; n += batch.size()) {
        batch.clear();
        for (std::uint64_t i = n; i < count && batch.size() < 1000; ++i) {
            SearchResultItem item;
            const wxString name = wxString::Format("File%llu.txt", static_cast<unsigned long long>(i));
            item.SetName(name);
            item.SetFullPath(wxString::Format("/home/user/folder%llu/", static_cast<unsigned long long>(i % 997)) +
                             name);
            item.Size = i * 37;
            item.Attributes = 0x21;
            item.Created = item.Modified = item.Accessed = 1494000000000;
            batch.push_back(item);
        }
        store.AddItems(batch);
    }
}

// Runs `measure` (list, item count) once a state iteration on a shown
// result list in a frame over a fresh store of the state's item count.
template <class Measure>
void OnShownList(benchmark::State& state, const char* folder, Measure measure)
{
    const auto count = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        qor::SearchResultDataStore store(nullptr, nullptr, platform::GetPrivateTempBase() + folder);
        Fill(store, count);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Results", wxDefaultPosition, wxSize(1000, 800));
        auto* list = new ovListCtrlVirtual(frame, wxID_ANY);
        list->AddResultColumns(false);
        list->SetDataStore(&store);
        list->GetView()->SetItemCount(count);
        list->RebuildRowMap();
        frame->Show();
        for (int i = 0; i < 50 && list->GetMainWindow()->GetRowsPerPage() < 2; ++i)
            wxYield();
        list->AdjustMyScrollbars();
        measure(list, count);
        frame->Destroy();
        wxYield();
    }
}

void ResultListPaint(benchmark::State& state)
{
    OnShownList(state, "/paint-bench", [&](ovListCtrlVirtual* list, std::uint64_t count) {
        qorTreeListMainWindow* main = list->GetMainWindow();
        wxBitmap bitmap(main->GetClientSize());
        std::mt19937_64 random(5);
        const int frames = 100;
        const auto started = Clock::now();
        for (int i = 0; i < frames; ++i) {
            main->ScrollToRow(static_cast<std::int64_t>(random() % count));
            wxMemoryDC dc(bitmap);
            main->PaintRows(dc);
        }
        state.counters["paint_ms_per_frame"] = Seconds(started) * 1e3 / frames;
        state.counters["rows_per_page"] = main->GetRowsPerPage();
    });
}

void ResultListExpandAll(benchmark::State& state)
{
    OnShownList(state, "/expand-bench", [&](ovListCtrlVirtual* list, std::uint64_t) {
        auto started = Clock::now();
        list->ExpandAll();
        state.counters["expand_all_s"] = Seconds(started);
        state.counters["all_expanded"] = list->IsAllExpanded();
        started = Clock::now();
        list->CollapseAll();
        state.counters["collapse_all_s"] = Seconds(started);
    });
}

BENCHMARK(ResultListPaint)->Arg(1000000)->Arg(5000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(ResultListExpandAll)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
