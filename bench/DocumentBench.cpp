/*
 * Times the conversion of one document either by a call in this process or by a spawned program
 * that is waited for. Both loops end in Report, which multiplies the iteration count by the file's
 * size, so the two byte rates compare directly.
 */
#include "bench/DocumentBench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "docconv/DocumentConverter.h"

extern char** environ;

namespace {

std::int64_t FileSize(const std::string& path)
{
    // Opened at its end, the stream's first position is the file's length, so no content is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<std::int64_t>(in.tellg());
}

void Report(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    // Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole path becomes the
    // label.
    state.SetLabel(path.substr(path.rfind('/') + 1));
}

}  // namespace

const char* BenchWord(unsigned index)
{
    static const char* const kWords[] = {"harbour", "tide",  "mooring", "vessel", "cargo", "ledger",
                                         "anchor",  "crew",  "berth",   "signal", "chart", "buoy"};
    return kWords[index % 12];
}

void ConvertWithOurs(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        ExtractedText extracted;
        if (ExtractTextFromFileEx(path, extracted) != 0)
            state.SkipWithError("not converted");
        benchmark::DoNotOptimize(extracted.text);
    }
    Report(state, path);
}

void ConvertWithPeer(benchmark::State& state, const std::vector<std::string>& argv, const std::string& path)
{
    // The spawn call takes pointers to writable characters; this copy owns them and must outlive
    // the loop.
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child;
        int status = -1;
        // Waiting inside the loop makes each iteration cover the program's whole run and reaps the
        // child.
        if (posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("the peer failed");
    }
    posix_spawn_file_actions_destroy(&actions);
    Report(state, path);
}
