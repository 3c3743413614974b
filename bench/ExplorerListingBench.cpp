// The explorer's file list behind every refresh and sort click: listing a
// folder of many files (with and without masks) and ordering them in each
// sort mode, without the window. Counters: seconds per phase.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include "dialogs/explorer/FolderListing.h"
#include "platform/PrivateTempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A folder of `count` files of scrambled sizes and a few hundred folders.
std::string MakeFolder(int count)
{
    const std::string folder = (platform::GetPrivateTempBase() + "/explorer-bench").ToStdString();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int n = 0; n < count / 250; ++n)
        std::filesystem::create_directory(folder + "/dir" + std::to_string(n));
    for (int n = 0; n < count; ++n) {
        const unsigned scrambled = static_cast<unsigned>((n * 2654435761u) % 1000003u);
        const std::string path = folder + "/File" + std::to_string(scrambled) + (n % 2 ? ".txt" : ".log");
        if (FILE* file = std::fopen(path.c_str(), "w")) {
            std::fwrite(path.data(), 1, scrambled % 200, file);
            std::fclose(file);
        }
    }
    return folder;
}

void ListAndOrder(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const wxString folder = wxString::FromUTF8(MakeFolder(count));
    for (auto _ : state) {
        auto started = Clock::now();
        wxArrayString names;
        ListFolderNames(folder, "", false, names);
        state.counters["list_s"] = Seconds(started);

        started = Clock::now();
        wxArrayString masked;
        ListFolderNames(folder, "*.txt;*.log", false, masked);
        state.counters["list_two_masks_s"] = Seconds(started);

        for (FileListSortMode mode : {NameAscending, DateDescending, SizeAscending}) {
            started = Clock::now();
            benchmark::DoNotOptimize(OrderEntries(names, folder, mode));
            state.counters[mode == NameAscending ? "order_name_s" : mode == DateDescending ? "order_date_s"
                                                                                             : "order_size_s"] =
                Seconds(started);
        }
    }
    std::filesystem::remove_all(folder.ToStdString());
}

BENCHMARK(ListAndOrder)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
