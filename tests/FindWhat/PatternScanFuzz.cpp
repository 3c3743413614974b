// Runs random patterns of both syntaxes over random file contents, read in
// small windows so that candidates cross many window ends, and repeated on
// request so that the quick way starts looking for the characters that can
// begin a match: the scan must end, stay in bounds, and report the same with
// and without the quick way.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FindWhat/LineScanner.h"
#include "search/PatternCompiler.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

// Aborts in every build, unlike assert, which NDEBUG removes; the fuzzer records the abort as a
// crash and keeps the input.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The contents in windows of `size` units; a unit is one byte or two.
template <class Char>
class MemorySource : public ScanWindowSource<Char> {
public:
    MemorySource(std::vector<Char> units, size_t size) : m_units(std::move(units)), m_size(size) {}

    // The start is a byte offset and is turned into a unit index. The buffer parameter stays
    // unused because the span points straight into m_units, which must therefore not change while
    // a scan runs.
    bool ReadWindow(std::int64_t start, std::vector<Char>&, std::span<const Char>& units,
                    std::vector<std::int32_t>& offsets, bool& last) override
    {
        const size_t from = static_cast<size_t>(start) / sizeof(Char);
        // Also ends the scan of empty contents, which have no window at all.
        if (from >= m_units.size())
            return false;
        const size_t count = std::min(m_size, m_units.size() - from);
        units = std::span<const Char>(m_units).subspan(from, count);
        offsets.clear();
        // One offset more than there are units, so that the end of the last unit is known too.
        // They count bytes from the window's start: three two-byte units give 0, 2, 4, 6.
        for (size_t i = 0; i <= count; ++i)
            offsets.push_back(static_cast<std::int32_t>(i * sizeof(Char)));
        last = from + count == m_units.size();
        return true;
    }

private:
    std::vector<Char> m_units;
    size_t m_size;
};

// Turns every call into a string, so that two scans can be compared as plain lists, order
// included.
class Recorder : public ScanOutput {
public:
    bool IsStopped() override { return false; }
    void Header(int style) override { events.push_back("H" + std::to_string(style)); }
    void Line(int style, const wxString& text, std::int64_t lineNumber, const std::vector<int>& positions,
              std::int64_t offset) override
    {
        std::string line = "L" + std::to_string(style) + "|" + std::to_string(lineNumber) + "|" +
                           std::to_string(offset) + "|" + std::string(text.utf8_str());
        for (const int position : positions)
            line += "," + std::to_string(position);
        events.push_back(line);
    }
    void Footer(int style, std::uint64_t count) override
    {
        events.push_back("F" + std::to_string(style) + "|" + std::to_string(count));
    }

    std::vector<std::string> events;
};

template <class Char>
void ScanBothWays(PatternNode* table, const std::vector<Char>& units, size_t window, ScanOptions options)
{
    std::vector<std::string> events[2];
    ScanTotals totals[2];
    for (int way = 0; way < 2; ++way) {
        options.skipAhead = way == 0;
        // Source, output and scanner are new for each pass, so nothing carries over; only the
        // compiled table is shared.
        MemorySource<Char> source(units, window);
        Recorder output;
        LineScanner<Char> scanner(source, output, options);
        scanner.ScanPattern(table, kPatternTableSize, totals[way]);
        events[way] = output.events;
    }
    Require(events[0] == events[1]);
    Require(totals[0].hitsFound == totals[1].hitsFound && totals[0].linesScanned == totals[1].linesScanned);
}

}  // namespace

// The input is a flag byte, a byte for the window size, the pattern up to a zero byte, and then
// the text to scan. Flag 1 goes to the compiler, 2, 4 and 8 set scan options, 16 makes the text
// two-byte units and 32 repeats it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t flags = data[0];
    // Gives windows of 6 to 69 units.
    const size_t window = 6 + data[1] % 64;
    const std::uint8_t* rest = data + 2;
    const size_t restSize = size - 2;
    size_t patternEnd = 0;
    while (patternEnd < restSize && rest[patternEnd] != 0)
        ++patternEnd;
    // An empty pattern, or one without its closing zero byte, is not run.
    if (patternEnd == 0 || patternEnd >= restSize)
        return 0;

    ScanOptions options;
    options.matchCase = (flags & 2) != 0;
    options.wholeWord = (flags & 4) != 0;
    options.nonMatchingLines = (flags & 8) != 0;
    options.encoding = kEncodingWindows1252;  // every byte decodes

    // Each byte becomes one character of the same value, so pattern characters range from 1 to
    // 255.
    std::u16string pattern(rest, rest + patternEnd);
    auto table = MakePatternTable();
    CompilePattern(pattern.c_str(), options.matchCase, true, table.get(), kPatternTableSize, (flags & 1) != 0, '^');

    std::string text(reinterpret_cast<const char*>(rest + patternEnd + 1), restSize - patternEnd - 1);
    // Doubles the text until it has at least 3000 bytes; a single byte ends at 4096. Empty text
    // must be left out, as doubling it would never end.
    if ((flags & 32) != 0 && !text.empty())
        while (text.size() < 3000)
            text += text;
    if ((flags & 16) != 0) {
        // Pairs of bytes are joined low byte first, and an odd last byte is dropped. The casts to
        // an unsigned byte keep values from 0x80 up from turning negative and spoiling the other
        // half.
        std::vector<char16_t> units;
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(text[i]) |
                                                  static_cast<std::uint8_t>(text[i + 1]) << 8));
        ScanBothWays(table.get(), units, window, options);
    } else {
        ScanBothWays(table.get(), std::vector<std::uint8_t>(text.begin(), text.end()), window, options);
    }
    return 0;
}
