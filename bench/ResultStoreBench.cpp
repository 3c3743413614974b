// A result store under millions of rows: filling it as transfers do (batches
// of 1000), reading 1000 random rows as the list does, sorting by name, size
// and date on the store's own code path, and exporting the rows as text.
// Counters: seconds per phase (fill_s is the store's own time; fill_total_s
// adds making the items; the _cpu_s ones are processor seconds), microseconds
// per row read (random rows, and row 0 against the last row), bytes of the
// store's files per row, resident memory after filling and its peak.
// Compare the three sizes: reads stay flat, sorts grow as n log n.
// ContentExport saves a find-in-files result as Save Result writes it, onto
// a new file (staged beside it) and onto a file with a second hard link
// (written where it is); counters: seconds and megabytes of each.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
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

// Processor seconds of this thread, which every phase runs on: on a shared
// machine they move less with the load than the wall time does.
double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Bytes of every file the store keeps in its folder.
double FolderBytes(const wxString& folder)
{
    std::error_code error;
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.utf8_string(), error)) {
        if (entry.is_regular_file(error))
            bytes += entry.file_size(error);
    }
    return static_cast<double>(bytes);
}

// Microseconds per read of the rows; false when a read failed, since a figure
// of failed reads measures nothing.
bool AverageReadMicros(qor::SearchResultDataStore& store, const std::vector<std::uint64_t>& rows, double& micros)
{
    SearchResultItem item;
    const auto started = Clock::now();
    for (const std::uint64_t row : rows) {
        if (!store.GetItem(row, item))
            return false;
        benchmark::DoNotOptimize(item);
    }
    micros = Seconds(started) * 1e6 / static_cast<double>(rows.size());
    return true;
}

void StoreAtScale(benchmark::State& state)
{
    const auto count = static_cast<std::uint64_t>(state.range(0));
    // A folder of this run's own: the bytes per row count every file in it.
    const wxString folder = wxString::Format("%s/store-bench-%ld", platform::GetPrivateTempBase(),
                                             static_cast<long>(::getpid()));
    for (auto _ : state) {
        qor::SearchResultDataStore store(nullptr, nullptr, folder);
        const auto measureReads = [&](const char* counter, const std::vector<std::uint64_t>& rows) {
            double micros = 0;
            const bool read = AverageReadMicros(store, rows, micros);
            state.counters[counter] = micros;
            return read;
        };
        const double residentBefore = ResidentMB();

        auto started = Clock::now();
        double filling = 0;
        double fillingProcessor = 0;
        std::vector<SearchResultItem> batch;
        for (std::uint64_t n = 0; n < count; n += batch.size()) {
            batch.clear();
            for (std::uint64_t i = n; i < count && batch.size() < 1000; ++i)
                batch.push_back(MakeItem(i));
            const auto adding = Clock::now();
            const double addingProcessor = ThreadSeconds();
            if (!store.AddItems(batch)) {
                state.SkipWithError("rows could not be added to the store");
                return;
            }
            filling += Seconds(adding);
            fillingProcessor += ThreadSeconds() - addingProcessor;
        }
        state.counters["fill_cpu_s"] = fillingProcessor;
        state.counters["fill_total_s"] = Seconds(started);
        state.counters["fill_s"] = filling;
        state.counters["disk_bytes_per_row"] = FolderBytes(folder) / static_cast<double>(count);
        state.counters["resident_MB_per_million_rows"] =
            (ResidentMB() - residentBefore) / (static_cast<double>(count) / 1e6);

        std::mt19937_64 random(7);
        std::vector<std::uint64_t> rows(1000);
        for (std::uint64_t& row : rows)
            row = random() % count;
        if (!measureReads("read_random_us", rows) ||
            !measureReads("read_row0_us", std::vector<std::uint64_t>(1000, 0)) ||
            !measureReads("read_last_us", std::vector<std::uint64_t>(1000, count - 1))) {
            state.SkipWithError("a row could not be read");
            return;
        }

        const struct {
            const char* counter;
            const char* processorCounter;
            int kind;
        } sorts[] = {{"sort_name_s", "sort_name_cpu_s", qor::SK_NAME_ASC},
                     {"sort_size_s", "sort_size_cpu_s", qor::SK_SIZE_DESC},
                     {"sort_date_s", "sort_date_cpu_s", qor::SK_MODIFIED_ASC}};
        for (const auto& sort : sorts) {
            started = Clock::now();
            const double processor = ThreadSeconds();
            store.DoSort(sort.kind);
            state.counters[sort.counter] = Seconds(started);
            state.counters[sort.processorCounter] = ThreadSeconds() - processor;
        }
        if (!measureReads("read_random_sorted_us", rows)) {
            state.SkipWithError("a row could not be read after sorting");
            return;
        }

        const wxString exported = folder + "/export.txt";
        started = Clock::now();
        if (!store.WriteResults(exported, "Results\r\n", "", false, false, true).written) {
            state.SkipWithError("the rows could not be exported");
            return;
        }
        state.counters["export_s"] = Seconds(started);
        state.counters["export_MB"] = static_cast<double>(wxFileName::GetSize(exported).GetValue()) / (1 << 20);
        wxRemoveFile(exported);
        state.counters["peak_MB"] = PeakMB();
    }
    wxRmdir(folder);
}

constexpr int kLinesPerFile = 50;

// A find-in-files store of `files` files of kLinesPerFile matching lines.
bool FillContent(qor::SearchResultDataStore& store, std::uint64_t files)
{
    store.EnableContentMode();
    std::vector<SearchResultItem> batch;
    for (std::uint64_t n = 0; n < files; n += batch.size()) {
        batch.clear();
        for (std::uint64_t i = n; i < files && batch.size() < 1000; ++i)
            batch.push_back(MakeItem(i));
        if (!store.AddItems(batch))
            return false;
    }
    for (std::uint64_t row = 0; row < files; ++row)
        for (int line = 0; line < kLinesPerFile; ++line) {
            std::uint64_t n = 0;
            const wxString text = wxString::Format("%d: a needle in line %d of the text of this file", line + 1, line);
            if (!store.AddMatch(row, text, {5, 11}, n))
                return false;
        }
    return true;
}

void ContentExport(benchmark::State& state)
{
    const auto files = static_cast<std::uint64_t>(state.range(0));
    const wxString folder = wxString::Format("%s/export-bench-%ld", platform::GetPrivateTempBase(),
                                             static_cast<long>(::getpid()));
    for (auto _ : state) {
        qor::SearchResultDataStore store(nullptr, nullptr, folder);
        if (!FillContent(store, files)) {
            state.SkipWithError("the results could not be added to the store");
            return;
        }
        const wxString saved = folder + "/saved.txt";
        const wxString linked = folder + "/linked.txt";
        auto started = Clock::now();
        if (!store.WriteResults(saved, "Results\r\n", "needle", false, false, false).written) {
            state.SkipWithError("the results could not be saved");
            return;
        }
        state.counters["save_s"] = Seconds(started);
        state.counters["save_MB"] = static_cast<double>(wxFileName::GetSize(saved).GetValue()) / (1 << 20);
        std::error_code error;
        std::filesystem::create_hard_link(saved.utf8_string(), linked.utf8_string(), error);
        started = Clock::now();
        if (error || !store.WriteResults(saved, "Results\r\n", "needle", false, false, false).written) {
            state.SkipWithError("the results could not be saved onto a second hard link");
            return;
        }
        state.counters["save_in_place_s"] = Seconds(started);
        wxRemoveFile(saved);
        wxRemoveFile(linked);
    }
    wxRmdir(folder);
}

BENCHMARK(StoreAtScale)->Arg(1000000)->Arg(5000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(ContentExport)->Arg(2000)->Arg(20000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
