// A result store under millions of rows: filling it as transfers do (batches
// of 1000), reading 1000 random rows as the list does, sorting by name, size
// and date on the store's own code path, and exporting the rows as text.
// Counters: seconds per phase, microseconds per row read (random rows, and
// row 0 against the last row), resident memory after filling and its peak.
// Compare the three sizes: reads stay flat, sorts grow as n log n.
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "bench/Measures.h"
#include "platform/PrivateTempFolder.h"
#include "search/ResultsSortedDataStore.h"
#include "search/SearchResultDataStore.h"

namespace {

using bench::Clock;
using bench::PeakMB;
using bench::ResidentMB;
using bench::Seconds;

// Names, sizes and dates in a scrambled order, so that sorting has work to do.
SearchResultItem MakeItem(std::uint64_t n)
{
    const std::uint64_t scrambled = (n * 2654435761u) % 1000000007u;
    SearchResultItem item;
    const wxString name = wxString::Format("File%llu.txt", static_cast<unsigned long long>(scrambled));
    item.SetName(name);
    item.SetFullPath(wxString::Format("/home/user/projects/folder%llu/", static_cast<unsigned long long>(n % 997)) + name);
    item.Size = scrambled * 37;
    item.Attributes = 0x20;
    item.Created = item.Accessed = 1494000000000;
    item.Modified = 1000000000000 + static_cast<SearchTime>(scrambled) * 1000;
    return item;
}

double AverageReadMicros(qor::SearchResultDataStore& store, const std::vector<std::uint64_t>& rows)
{
    SearchResultItem item;
    const auto started = Clock::now();
    for (const std::uint64_t row : rows)
        benchmark::DoNotOptimize(store.GetItem(row, item));
    return Seconds(started) * 1e6 / static_cast<double>(rows.size());
}

void StoreAtScale(benchmark::State& state)
{
    const auto count = static_cast<std::uint64_t>(state.range(0));
    const wxString folder = platform::GetPrivateTempBase() + "/store-bench";
    for (auto _ : state) {
        qor::SearchResultDataStore store(nullptr, nullptr, folder);
        const double residentBefore = ResidentMB();

        auto started = Clock::now();
        std::vector<SearchResultItem> batch;
        for (std::uint64_t n = 0; n < count; n += batch.size()) {
            batch.clear();
            for (std::uint64_t i = n; i < count && batch.size() < 1000; ++i)
                batch.push_back(MakeItem(i));
            store.AddItems(batch);
        }
        state.counters["fill_s"] = Seconds(started);
        state.counters["resident_MB_per_million_rows"] =
            (ResidentMB() - residentBefore) / (static_cast<double>(count) / 1e6);

        std::mt19937_64 random(7);
        std::vector<std::uint64_t> rows(1000);
        for (std::uint64_t& row : rows)
            row = random() % count;
        state.counters["read_random_us"] = AverageReadMicros(store, rows);
        state.counters["read_row0_us"] = AverageReadMicros(store, std::vector<std::uint64_t>(1000, 0));
        state.counters["read_last_us"] = AverageReadMicros(store, std::vector<std::uint64_t>(1000, count - 1));

        const struct {
            const char* counter;
            int kind;
        } sorts[] = {{"sort_name_s", qor::SK_NAME_ASC}, {"sort_size_s", qor::SK_SIZE_DESC},
                     {"sort_date_s", qor::SK_MODIFIED_ASC}};
        for (const auto& sort : sorts) {
            started = Clock::now();
            store.DoSort(sort.kind);
            state.counters[sort.counter] = Seconds(started);
        }
        state.counters["read_random_sorted_us"] = AverageReadMicros(store, rows);

        const wxString exported = folder + "/export.txt";
        started = Clock::now();
        store.WriteResults(exported, "Results\r\n", "", false, false, true);
        state.counters["export_s"] = Seconds(started);
        state.counters["export_MB"] = static_cast<double>(wxFileName::GetSize(exported).GetValue()) / (1 << 20);
        wxRemoveFile(exported);
        state.counters["peak_MB"] = PeakMB();
    }
}

BENCHMARK(StoreAtScale)->Arg(1000000)->Arg(5000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
