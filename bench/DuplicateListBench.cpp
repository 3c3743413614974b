// The duplicates list's rows without the window: one million findings taken
// in (a group of three files for every two findings, so each finding writes
// one or two row lines), then sorted by size, both ways, and a page of 60
// rows read cell by cell. Reports the time of each step and the resident
// memory per row, which the backing file keeps small.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>
#include <wx/filefn.h>

#include "bench/Measures.h"
#include "platform/PrivateTempFolder.h"
#include "views/DuplicateRowModel.h"

namespace {

using bench::Clock;
using bench::ResidentMB;
using bench::Seconds;

DuplicateFileEntry MakeEntry(std::uint64_t n)
{
    DuplicateFileEntry entry;
    entry.FullPath = wxString::Format("/home/user/folder%llu/File%llu.txt", static_cast<unsigned long long>(n % 997),
                                      static_cast<unsigned long long>(n));
    entry.Size = (n * 7919) % 100000;
    entry.Modified = wxDateTime(static_cast<time_t>(1494000000 + n));
    entry.AttributesText = "A     ";
    return entry;
}

void TakeInAndSort(benchmark::State& state)
{
    const auto findings = static_cast<std::uint64_t>(state.range(0));
    const wxString folder = platform::GetPrivateTempBase() + "/duplicate-list-bench";
    wxMkdir(folder, 0700);
    for (auto _ : state) {
        DuplicateRowModel model;
        model.OpenRowStore(folder + "/fdVirtualListCtrl.txt");
        const double residentBefore = ResidentMB();
        auto started = Clock::now();
        for (std::uint64_t n = 0; n < findings; ++n) {
            const std::uint64_t group = n / 2;
            model.AddResult(wxString::Format("<Content> Group%llu", static_cast<unsigned long long>(group)),
                            {MakeEntry(group * 3), MakeEntry(group * 3 + 1 + n % 2)});
        }
        state.counters["take_in_s"] = Seconds(started);
        state.counters["rows"] = static_cast<double>(model.GetRowCount());
        state.counters["resident_bytes_per_row"] =
            (ResidentMB() - residentBefore) * (1 << 20) / static_cast<double>(model.GetRowCount());

        started = Clock::now();
        model.SortByColumn(ColSize);
        state.counters["sort_size_s"] = Seconds(started);
        started = Clock::now();
        model.SortByColumn(ColSize);
        state.counters["sort_size_again_s"] = Seconds(started);

        started = Clock::now();
        const std::uint64_t first = model.GetRowCount() / 2;
        for (std::uint64_t row = first; row < first + 60; ++row)
            for (int column = 0; column < kDuplicateColumnCount; ++column)
                benchmark::DoNotOptimize(model.GetCellText(row, column));
        state.counters["page_ms"] = Seconds(started) * 1e3;
    }
}

BENCHMARK(TakeInAndSort)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
