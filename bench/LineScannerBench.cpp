// Throughput of the find-in-files content scan over a 100 MB file of text
// lines with a match every few hundred lines: literal text, with and without
// case, as bytes (UTF-8) and as UTF-16, and Unix-syntax patterns as bytes,
// each both through the quick way over text without matches and stepping
// through every character. Compare the
// bytes_per_second column with `grep -c -F needle` on the same file (the
// benchmark prints its path).
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include "FindWhat/LineScanner.h"
#include "FindWhat/ScanWindowSource.h"
#include "FindWhat/ovFile.h"
#include "bench/ScanTextFile.h"
#include "search/PatternCompiler.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

class NullOutput : public ScanOutput {
public:
    bool IsStopped() override { return false; }
    void Header(int) override {}
    void Line(int, const wxString&, std::int64_t, const std::vector<int>&, std::int64_t) override { ++lines; }
    void Footer(int, std::uint64_t) override {}
    std::uint64_t lines = 0;
};

// Scans the test file in `encoding` once per iteration with `scan` (a call
// of the scanner's) and labels the run with `label`, the way and the matches.
template <class Char, class Scan>
void MeasureScans(benchmark::State& state, std::int32_t encoding, ScanOptions options, const std::string& label,
                  Scan scan)
{
    options.encoding = encoding;
    std::uint64_t matches = 0;
    for (auto _ : state) {
        ovFile file;
        OpenScanTextFile(file, encoding);
        NullOutput output;
        ScanTotals totals;
        if constexpr (sizeof(Char) == 1) {
            ByteWindowSource<ovFile> source(file);
            LineScanner<Char> scanner(source, output, options);
            matches = scan(scanner, totals);
        } else {
            DecodedWindowSource<ovFile> source(file);
            LineScanner<Char> scanner(source, output, options);
            matches = scan(scanner, totals);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kScanTextFileSize));
    state.SetLabel(label + (options.skipAhead ? ", quick" : ", stepping") + ", " + std::to_string(matches) +
                   " matches");
}

template <class Char>
void ScanFile(benchmark::State& state, std::int32_t encoding)
{
    ScanOptions options;
    options.matchCase = state.range(0) != 0;
    options.skipAhead = state.range(1) != 0;
    const wxString find = "needle";
    std::basic_string<Char> needle;
    if constexpr (sizeof(Char) == 1) {
        const std::string bytes = ConvertToBytes(find, encoding);
        needle.assign(bytes.begin(), bytes.end());
    } else {
        needle = ToUtf16(find);
    }
    MeasureScans<Char>(state, encoding, options, options.matchCase ? "match case" : "any case",
                       [&](LineScanner<Char>& scanner, ScanTotals& totals) {
                           return scanner.ScanLiteral(needle, find, totals);
                       });
}

// Patterns that begin with a literal run (the quick way looks for it) and
// one that does not (the quick way looks for the characters that can begin
// it).
void Utf8Pattern(benchmark::State& state)
{
    static const char* const patterns[] = {"ne+dle", "n[aeiou]+dle", "[Nn]eedle"};
    const char* pattern = patterns[state.range(0)];
    ScanOptions options;
    options.skipAhead = state.range(1) != 0;
    const PatternTable table = MakePatternTable();
    const std::u16string units = ToUtf16(pattern);
    CompilePattern(units.c_str(), false, true, table.get(), kPatternTableSize, true, '^');
    MeasureScans<std::uint8_t>(state, kEncodingUtf8, options, pattern,
                               [&](LineScanner<std::uint8_t>& scanner, ScanTotals& totals) {
                                   return scanner.ScanPattern(table.get(), kPatternTableSize, totals);
                               });
}

void Utf8File(benchmark::State& state)
{
    ScanFile<std::uint8_t>(state, kEncodingUtf8);
}

void Utf16File(benchmark::State& state)
{
    ScanFile<char16_t>(state, kEncodingUtf16LE);
}

}  // namespace

BENCHMARK(Utf8File)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Utf16File)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Utf8Pattern)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
