// The result list's row model over a real store of millions of items, names
// only and with match lines (every hundredth file holds three, expanded):
// the item window refilled at random scroll positions, the row map rebuilt
// (time and bytes per item), the cost of one frame headless (PrepareRows and
// every cell of a 60-row page) and a range selection over a million rows
// (time and resident memory). Compare the three sizes: refill and frame
// stay flat, the row map grows linearly.
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include "bench/Measures.h"
#include "platform/PrivateTempFolder.h"
#include "search/SearchResultDataStore.h"
#include "views/FormatResultCell.h"
#include "views/OutputWindowView.h"

namespace {

using bench::Clock;
using bench::ResidentMB;
using bench::Seconds;

SearchResultItem MakeItem(std::uint64_t n, bool expanded)
{
    SearchResultItem item;
    const wxString name = wxString::Format("File%llu.txt", static_cast<unsigned long long>(n));
    item.SetName(name);
    item.SetFullPath(wxString::Format("/home/user/folder%llu/", static_cast<unsigned long long>(n % 997)) + name);
    item.Size = n * 37;
    item.Attributes = 0x20;
    item.Created = item.Modified = item.Accessed = 1494000000000;
    item.Checked = expanded ? 1 : 0;
    return item;
}

void Fill(qor::SearchResultDataStore& store, std::uint64_t count, bool lines)
{
    std::vector<SearchResultItem> batch;
    for (std::uint64_t n = 0; n < count; n += batch.size()) {
        batch.clear();
        for (std::uint64_t i = n; i < count && batch.size() < 1000; ++i)
            batch.push_back(MakeItem(i, lines && i % 100 == 0));
        store.AddItems(batch);
    }
    if (!lines)
        return;
    std::uint64_t index = 0;
    for (std::uint64_t i = 0; i < count; i += 100)
        for (int line = 1; line <= 3; ++line)
            store.AddMatch(i, wxString::Format("%d: a line with a hit", line), {14, 17}, index);
}

void RowModelAtScale(benchmark::State& state)
{
    const auto count = static_cast<std::uint64_t>(state.range(0));
    const bool lines = state.range(1) != 0;
    const wxString folder = platform::GetPrivateTempBase() + "/view-bench";
    for (auto _ : state) {
        qor::SearchResultDataStore store(nullptr, nullptr, folder);
        if (lines)
            store.EnableContentMode();
        Fill(store, count, lines);
        OutputWindowView view(&store);

        const double residentBefore = ResidentMB();
        auto started = Clock::now();
        view.RebuildRowMap();
        state.counters["rowmap_s"] = Seconds(started);
        state.counters["rowmap_bytes_per_item"] =
            static_cast<double>(view.GetRowMap().BytesUsed()) / static_cast<double>(count);
        state.counters["rowmap_resident_bytes_per_item"] =
            (ResidentMB() - residentBefore) * (1 << 20) / static_cast<double>(count);

        std::mt19937_64 random(11);
        const int refills = 200;
        started = Clock::now();
        for (int i = 0; i < refills; ++i) {
            const std::int64_t first = static_cast<std::int64_t>(random() % (count - 60));
            view.PrepareRows(first, first + 59);
            view.RecountRows();
        }
        state.counters["refill_ms"] = Seconds(started) * 1e3 / refills;

        const ResultCellOptions options{lines};
        started = Clock::now();
        for (int i = 0; i < refills; ++i) {
            const std::int64_t first = static_cast<std::int64_t>(random() % (count - 60));
            view.PrepareRows(first, first + 59);
            view.RecountRows();
            for (std::int64_t row = first; row < first + 60; ++row) {
                OutputRow record;
                if (!view.GetRow(row, record))
                    continue;
                for (int column = RC_NAME; column < RC_COUNT; ++column)
                    benchmark::DoNotOptimize(FormatResultCell(record, column, options));
            }
        }
        state.counters["frame_ms"] = Seconds(started) * 1e3 / refills;

        view.PrepareRows(0, 59);
        view.RecountRows();
        view.SelectRow(0, false, false);
        const std::uint64_t rangeEnd = std::min<std::uint64_t>(count, 1000000) - 1;
        view.PrepareRows(static_cast<std::int64_t>(rangeEnd) - 30, static_cast<std::int64_t>(rangeEnd) + 30);
        view.RecountRows();
        // Rows before the window are one per item; inside it lines follow.
        std::int64_t endRow = static_cast<std::int64_t>(rangeEnd);
        std::uint64_t position = 0;
        while (endRow < static_cast<std::int64_t>(rangeEnd) + 200 &&
               !(view.IsItemRow(endRow, position) && position == rangeEnd))
            ++endRow;
        const double residentBeforeRange = ResidentMB();
        started = Clock::now();
        view.SelectRow(endRow, true, false);
        state.counters["range_1M_s"] = Seconds(started);
        state.counters["range_1M_selected"] = static_cast<double>(view.GetSelectionSize());
        state.counters["range_1M_resident_MB"] = ResidentMB() - residentBeforeRange;
    }
}

BENCHMARK(RowModelAtScale)
    ->Args({1000000, 0})
    ->Args({5000000, 0})
    ->Args({10000000, 0})
    ->Args({1000000, 1})
    ->Args({5000000, 1})
    ->Args({10000000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
