// Lines per second of the FTP listing parsers: one million generated lines of
// a Unix server (types 0 and 13) and of a Windows server (type 0), each read
// through ParseListLine as a listing reads them.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "protocols/ListLineParser.h"

namespace {

constexpr int kLines = 1000000;

// Each field is computed from the line's index, so every run parses the same text. Days stay
// within 1 to 28, which suits any month.
std::vector<std::string> MakeLines(bool windows)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<std::string> lines;
    lines.reserve(kLines);
    char text[160];
    for (int i = 0; i < kLines; ++i) {
        // For i = 13 the Windows line is dated 02-14-13 02:13AM with size 91. Unix lines alternate
        // by parity: 13 gives a file dated Feb 14 13:13, 14 a folder dated Mar 15 2004, so the
        // listing mixes dates with a time and dates with a year.
        if (windows)
            std::snprintf(text, sizeof text, "%02d-%02d-%02d  %02d:%02d%s  %15d report %d.txt", i % 12 + 1,
                          i % 28 + 1, i % 100, i % 12 + 1, i % 60, i % 2 ? "AM" : "PM", i * 7, i);
        else if (i % 2)
            std::snprintf(text, sizeof text, "-rw-r--r--   1 owner  group %10d %s %2d %02d:%02d file-%d.txt", i * 3,
                          kMonths[i % 12], i % 28 + 1, i % 24, i % 60, i);
        else
            std::snprintf(text, sizeof text, "drwxr-xr-x   2 owner  group %10d %s %2d  %d folder %d", 4096,
                          kMonths[i % 12], i % 28 + 1, 1990 + i % 30, i);
        lines.emplace_back(text);
    }
    return lines;
}

void ParseLines(benchmark::State& state, int serverType, bool windows)
{
    // Built before the timed loop, so generating the text is not measured.
    const std::vector<std::string> lines = MakeLines(windows);
    // One parser state serves all passes, so whatever it keeps from earlier lines carries over;
    // only the first-line flag is set again for each pass.
    qor::ListParserState parser;
    int64_t entries = 0;
    for (auto _ : state) {
        bool first = true;
        for (const std::string& line : lines) {
            qor::ListLineRecord record;
            entries += qor::ParseListLine(parser, false, first, serverType, -1, -1, record, line);
            first = false;
        }
    }
    // Using the sum keeps the compiler from dropping the parsing as work without a result.
    benchmark::DoNotOptimize(entries);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_UnixLinesAuto(benchmark::State& state)
{
    ParseLines(state, qor::ServerTypeAuto, false);
}
void BM_UnixLinesFixedColumns(benchmark::State& state)
{
    ParseLines(state, qor::ServerTypeUnix, false);
}
void BM_WindowsLinesAuto(benchmark::State& state)
{
    ParseLines(state, qor::ServerTypeAuto, true);
}

BENCHMARK(BM_UnixLinesAuto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnixLinesFixedColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowsLinesAuto)->Unit(benchmark::kMillisecond);

}  // namespace
