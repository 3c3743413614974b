// A content duplicates search over a generated tree of 2,000 files (about
// 400 MB): copies, many files of one size with different contents, and large
// files that differ only near their end. Compare the time with
// `jdupes -r <folder>` on the folder the benchmark prints.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "FindWhat/ovFindDuplicate.h"
#include "bench/GeneratedTree.h"
#include "tests/FindWhat/FakeFindBroker.h"

namespace {

std::string Bytes(std::mt19937& random, size_t size)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; i += 4) {
        const uint32_t word = random();
        for (size_t k = 0; k < 4 && i + k < size; ++k)
            data[i + k] = static_cast<char>(word >> (8 * k));
    }
    return data;
}

const std::string& Tree()
{
    static const olvex::bench::GeneratedTree tree("olvex-dups-bench", [](const std::string& folder) {
        std::mt19937 random(7);
        int n = 0;
        auto write = [&](const std::string& data) {
            char relative[64];
            std::snprintf(relative, sizeof relative, "d%d/f%d", n % 20, n);
            const std::filesystem::path path = std::filesystem::path(folder) / relative;
            ++n;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        };
        for (int i = 0; i < 600; ++i) {  // copies: 300 pairs
            const std::string data = Bytes(random, 1 + random() % 200000);
            write(data);
            write(data);
        }
        for (int i = 0; i < 1200; ++i)  // one size, all different
            write(Bytes(random, 100000));
        const std::string head = Bytes(random, 2 << 20);
        for (int i = 0; i < 200; ++i) {  // same 2 MB head, different tails
            std::string data = head;
            data.append(Bytes(random, 64));
            write(data);
        }
        std::printf("tree: %s\n", folder.c_str());
    });
    return tree.Root();
}

void ContentSearch(benchmark::State& state)
{
    DuplicateCriteria criteria;
    criteria.Paths.Add(wxString::FromUTF8(Tree()));
    criteria.CompareContent = true;
    criteria.SearchSubfolders = true;
    long reports = 0;
    for (auto _ : state) {
        olvex::test::FakeFindBroker broker;
        SearchRequest request;
        request.Kind = SRK_FIND_DUPLICATES;
        request.Duplicates = criteria;
        ovFindDuplicate finder(&broker);
        finder.Run(request, &broker);
        reports = static_cast<long>(broker.Reports.size());
    }
    state.counters["reports"] = static_cast<double>(reports);
}
BENCHMARK(ContentSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
