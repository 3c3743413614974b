// Reading and decoding a generated 1 GB tree of UTF-8 and UTF-16LE text files
// through ovFile in the scanner's 60000-byte windows, against plain `cat` of
// the same files (all from the page cache after the first pass). Set
// OLVEX_BENCH_TREE_MB for another size.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FindWhat/BomEncoding.h"
#include "FindWhat/ovFile.h"
#include "bench/GeneratedTree.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

// Both benchmarks take their file list from Tree(), whose first call writes the files through
// FillTree before a timed loop starts. ReadDecodedTree then decodes the files window by window in
// this process, while CatTree hands the same paths to one child process per iteration. Both report
// their rate over the same TextTree::Bytes, so the two figures compare directly.
extern char** environ;

namespace {

constexpr int64_t kWindow = 60000;
constexpr size_t kFileSize = 4u << 20;

// The files of the tree and their total size.
struct TextTree {
    std::vector<std::string> Files;
    int64_t Bytes = 0;
};

void FillTree(const std::string& root, TextTree& tree)
{
    const char* sizeMb = std::getenv("OLVEX_BENCH_TREE_MB");
    // The variable counts megabytes: the default 1024 << 20 gives 1,073,741,824 bytes.
    const int64_t total = (sizeMb ? std::atoll(sizeMb) : 1024) << 20;
    std::filesystem::create_directories(root + "/utf8");
    std::filesystem::create_directories(root + "/utf16");
    const wxString line = wxString::FromUTF8(
        "Plain words, caf\xC3\xA9 cr\xC3\xA8me, \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87, "
        "and numbers 12345 on one line.\n");
    std::string utf8;
    std::string utf16;
    utf16.reserve(kFileSize + 1024);
    // The UTF-16LE byte-order mark; the reader picks the encoding by it, while the UTF-8 files
    // carry none and take the fallback.
    utf16.push_back('\xFF');
    utf16.push_back('\xFE');
    const std::string utf8Line = ConvertToBytes(line, kEncodingUtf8);
    const std::string utf16Line = ConvertToBytes(line, kEncodingUtf16LE);
    // Whole lines are appended, so each content ends with a complete line and passes kFileSize by
    // less than one line.
    while (utf8.size() < kFileSize)
        utf8 += utf8Line;
    while (utf16.size() < kFileSize)
        utf16 += utf16Line;
    // Even numbers become UTF-8 files, odd ones UTF-16LE. At the default size this stops after 256
    // files of just over 4 MiB, 128 of each.
    for (int i = 0; tree.Bytes < total; ++i) {
        const bool wide = i % 2 != 0;
        const std::string path = root + (wide ? "/utf16/" : "/utf8/") + std::to_string(i) + ".txt";
        const std::string& content = wide ? utf16 : utf8;
        std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        tree.Files.push_back(path);
        tree.Bytes += static_cast<int64_t>(content.size());
    }
}

const TextTree& Tree()
{
    // Declared before the folder, because the folder's constructor fills it.
    static TextTree tree;
    static const olvex::bench::GeneratedTree folder("olvex-read-bench", [](const std::string& root) {
        FillTree(root, tree);
    });
    return tree;
}

void ReadDecodedTree(benchmark::State& state)
{
    const TextTree& tree = Tree();
    std::vector<char16_t> units;
    std::vector<int32_t> offsets;
    for (auto _ : state) {
        int64_t total = 0;
        for (const std::string& path : tree.Files) {
            ovFile file;
            if (!file.Open(wxString::FromUTF8(path))) {
                state.SkipWithError("open failed");
                return;
            }
            const int32_t bom = DetectBomEncoding(file);
            file.SetEncoding(bom ? bom : kEncodingUtf8);
            int64_t start = BomLength(bom);
            for (;;) {
                // An end still equal to start after the call means that nothing more was read,
                // which finishes the file.
                int64_t end = start;
                if (!file.ReadDecoded(units, kWindow, start, end, &offsets) || end == start)
                    break;
                total += static_cast<int64_t>(units.size());
                start = end;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    // Counts bytes on disk, not decoded units.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * tree.Bytes);
}

void CatTree(benchmark::State& state)
{
    const TextTree& tree = Tree();
    // The arguments borrow the strings of the static tree, which outlive each child.
    std::vector<char*> argv = {const_cast<char*>("cat")};
    for (const std::string& path : tree.Files)
        argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // posix_spawnp returns an error number instead of setting -1, and waitpid runs only once a
        // child exists.
        if (posix_spawnp(&pid, "cat", &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0) {
            state.SkipWithError("cat failed");
            // Leaves the loop instead of returning, so that the file actions are still destroyed.
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * tree.Bytes);
}

// Real time is needed here because the work happens in the child process.
BENCHMARK(CatTree)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ReadDecodedTree)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
