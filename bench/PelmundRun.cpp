#include "bench/PelmundRun.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/RunningLock.h"
#include "platform/TickCount.h"
#include "util/LaunchToken.h"

extern char** environ;

namespace {

// The private folder of the runs, with the running mark held in it, as a
// running Olvex holds it; the children find it through TMPDIR. It goes when
// the benchmark ends.
class RunFolder {
public:
    RunFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "olvex-bench-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            return;
        m_path = name;
        ::setenv("TMPDIR", name.c_str(), 1);
        m_held = m_mark.Take();
    }
    ~RunFolder()
    {
        m_mark.Release();
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }

    // Empty when the mark cannot be held.
    std::string Path() const { return m_held ? m_path : std::string(); }

private:
    std::string m_path;
    platform::RunningLock m_mark;
    bool m_held = false;
};

}  // namespace

void ConvertWithPelmund(benchmark::State& state, const std::string& path, int code)
{
    static const RunFolder folder;
    if (folder.Path().empty()) {
        state.SkipWithError("the running mark cannot be held");
        return;
    }
    const std::string output = folder.Path() + "/out.txt";
    const std::string figures = folder.Path() + "/time";
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        std::ofstream(output, std::ios::trunc).close();
        // Through time(1), which forks Pelmund from its own small process:
        // the peak is then Pelmund's own, not this process's.
        std::vector<std::string> words{"/usr/bin/time", "-f", "%U %S %M", "-o", figures, OLVEX_PELMUND_PATH, "/d", path,
                                       "/o", output, "/m",
                                       std::string(MakeLaunchToken(platform::GetTickCountMs()).utf8_str())};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child;
        int status = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            state.SkipWithError("Pelmund did not run");
            return;
        }
        const int ended = static_cast<std::int8_t>(WEXITSTATUS(status));
        if (ended != code) {
            state.SkipWithError(("Pelmund ended with " + std::to_string(ended)).c_str());
            return;
        }
        // The last line: a failing run's comes after time's word on the
        // exit status.
        std::ifstream lines(figures);
        std::string line, last;
        while (std::getline(lines, line))
            last = line.empty() ? last : line;
        double user = 0, system = 0, kilobytes = 0;
        std::istringstream(last) >> user >> system >> kilobytes;
        cpu += user + system;
        peak = std::max(peak, kilobytes / 1024);
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peak;
    state.counters["text_MB"] = static_cast<double>(std::filesystem::file_size(output)) / 1e6;
    state.SetLabel(path.substr(path.rfind('/') + 1));
}
