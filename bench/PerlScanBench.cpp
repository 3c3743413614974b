// Throughput of the content scan of Perl-syntax expressions over the 100 MB
// text file of the line scanner benchmark (a matching line every 300 lines):
// a plain word, a repetition and a whole word, with and without case, as
// bytes (UTF-8) and as UTF-16. Every matching line is formatted and handed on,
// as in a search. Compare the bytes_per_second column with
// `grep -c -P 'ne+dle'` on the same file (the benchmark prints its path).
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include "FindWhat/ContentScan.h"
#include "FindWhat/FindLineSink.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/FindReporter.h"
#include "FindWhat/ovFile.h"
#include "bench/ScanTextFile.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

class NullReporter : public FindReporter {
public:
    bool IsStopped() override { return false; }
    void PostStatus(std::int64_t, const wxString&) override {}
    void PostNotice(std::int64_t, const wxString&) override {}
    void PostProgressPulse() override {}
};

class CountingSink : public FindLineSink {
public:
    void OutputMatch(const wxString&, const wxString&, int64_t, const wxArrayInt&, uint64_t, uint32_t, const wxString&, bool,
                     int, int) override
    {
        ++lines;
    }
    std::uint64_t lines = 0;
};

const char* const kExpressions[] = {"needle", "ne+dle", "needle"};

void ScanFile(benchmark::State& state, std::int32_t encoding)
{
    const int expression = static_cast<int>(state.range(0));
    const bool matchCase = state.range(1) != 0;
    FindParams params;
    params.Options = FindOption::PerlOutputFlag | FindOption::RegularExpression | FindOption::FindAll |
                     (matchCase ? FindOption::MatchCase : 0) | (expression == 2 ? FindOption::WholeWord : 0);
    params.SetFindText(kExpressions[expression]);
    params.SetEncoding(encoding);
    std::uint64_t matches = 0;
    for (auto _ : state) {
        ovFile file;
        OpenScanTextFile(file, encoding);
        NullReporter reporter;
        CountingSink sink;
        matches = encoding == kEncodingUtf8 ? FileScan(file, "bench", params, false, reporter, sink)
                                            : FileScanWide(file, "bench", params, false, reporter, sink);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScanTextFileSize));
    state.SetLabel(std::string(kExpressions[expression]) + (expression == 2 ? " (whole word)" : "") +
                   (matchCase ? ", match case, " : ", any case, ") + std::to_string(matches) + " matches");
}

void Utf8File(benchmark::State& state)
{
    ScanFile(state, kEncodingUtf8);
}

void Utf16File(benchmark::State& state)
{
    ScanFile(state, kEncodingUtf16LE);
}

}  // namespace

BENCHMARK(Utf8File)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Utf16File)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2);
