// Throughput of decoding a 100 MB buffer into UTF-16, window by window as the
// find-in-files scanner does, for the encodings most files come in. Compare
// the bytes_per_second column with `uconv -f <enc> -t UTF-16LE` on the same data.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

constexpr size_t kBufferSize = 100u << 20;
constexpr size_t kWindowSize = 64u << 10;
constexpr int32_t kShiftJis = 25;

// A line of text the encoding can hold, repeated to fill the buffer.
std::string MakeBuffer(int32_t id)
{
    const bool japanese = id != kEncodingWindows1252;
    const wxString line = japanese
        ? wxString::FromUTF8("Line of text \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87 with 42 words.\n")
        : wxString::FromUTF8("Ligne de caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC 42 words.\n");
    const std::string unit = ConvertToBytes(line, id);
    std::string buffer;
    buffer.reserve(kBufferSize + unit.size());
    while (buffer.size() < kBufferSize)
        buffer += unit;
    buffer.resize(kBufferSize);
    return buffer;
}

void DecodeBuffer(benchmark::State& state)
{
    const auto id = static_cast<int32_t>(state.range(0));
    const bool withOffsets = state.range(1) != 0;
    const std::string buffer = MakeBuffer(id);
    std::vector<char16_t> units;
    std::vector<int32_t> offsets;
    for (auto _ : state) {
        int64_t total = 0;
        for (size_t at = 0; at < buffer.size(); at += kWindowSize) {
            int64_t consumed = 0;
            int64_t written = 0;
            const size_t size = std::min(kWindowSize, buffer.size() - at);
            ConvertBufferToWide(id, buffer.data() + at, size, units, consumed, written,
                                withOffsets ? &offsets : nullptr);
            total += written;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
    state.SetLabel(GetEncodingCodePageName(id).ToStdString() + (withOffsets ? " with offsets" : ""));
}

void EncodingArguments(benchmark::internal::Benchmark* b)
{
    for (const int32_t id : {kEncodingUtf8, kEncodingWindows1252, kEncodingUtf16LE, kShiftJis})
        for (const int offsets : {0, 1})
            b->Args({id, offsets});
}

BENCHMARK(DecodeBuffer)->Apply(EncodingArguments)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
