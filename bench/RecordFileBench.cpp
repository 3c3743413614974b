// Appending and reading back result-store item records: the files under
// result lists of millions of rows. Items go in as the store's transfers
// write them (batches of 1000, one write each) and come back one record at a
// time, as the result list reads its rows. The counters give the seconds of
// each phase, the index memory per record and the growth of the resident set.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "platform/PrivateTempFolder.h"
#include "search/ResultItemFile.h"

namespace {

constexpr std::size_t kBatch = 1000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The resident set in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

SearchResultItem MakeItem(std::uint64_t n)
{
    SearchResultItem item;
    const wxString name = wxString::Format("file%llu.txt", static_cast<unsigned long long>(n));
    item.SetName(name);
    item.SetFullPath(wxString::Format("/home/user/projects/folder%llu/sub%llu/", static_cast<unsigned long long>(n % 997),
                                      static_cast<unsigned long long>(n % 31)) +
                     name);
    item.Size = n * 37;
    item.Attributes = 0x20;
    item.Created = item.Modified = item.Accessed = 1494000000000 + static_cast<SearchTime>(n) * 1000;
    return item;
}

void AppendAndReadItems(benchmark::State& state)
{
    const auto count = static_cast<std::uint64_t>(state.range(0));
    const wxString folder = platform::GetPrivateTempBase() + "/record-bench";
    for (auto _ : state) {
        qor::ResultItemFile file;
        if (!file.Create(folder)) {
            state.SkipWithError("cannot create the record file");
            return;
        }
        const double residentBefore = ResidentBytes();

        double appending = 0;
        std::vector<SearchResultItem> batch;
        std::vector<std::uint64_t> records;
        for (std::uint64_t n = 0; n < count; n += batch.size()) {
            batch.clear();
            records.clear();
            for (std::uint64_t i = n; i < count && batch.size() < kBatch; ++i)
                batch.push_back(MakeItem(i));
            const auto started = std::chrono::steady_clock::now();
            file.AppendItems(batch, records);
            appending += Seconds(started);
        }
        state.counters["append_s"] = appending;

        const auto started = std::chrono::steady_clock::now();
        SearchResultItem item;
        std::uint64_t sizes = 0;
        for (std::uint64_t n = 0; n < count; ++n) {
            file.ReadItem(n, item);
            sizes += item.Size;
        }
        benchmark::DoNotOptimize(sizes);
        state.counters["read_all_s"] = Seconds(started);

        state.counters["records"] = static_cast<double>(file.GetCount());
        state.counters["index_bytes_per_record"] =
            static_cast<double>(file.GetIndexBytes()) / static_cast<double>(count);
        state.counters["resident_growth_bytes_per_record"] =
            (ResidentBytes() - residentBefore) / static_cast<double>(count);
        state.counters["file_MB"] =
            static_cast<double>(wxFileName::GetSize(file.GetFilePath()).GetValue()) / (1 << 20);
    }
}

BENCHMARK(AppendAndReadItems)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
