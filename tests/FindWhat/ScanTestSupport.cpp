/*
 * Scans one file with the line scanner and returns the match count, the totals and each reported
 * event as text. The two public scan functions prepare the search text or pattern and hand over
 * one callback for each kind of scanner; ScanFile opens the file, picks the scanner by encoding
 * and calls the fitting callback. Grep runs the system's grep, giving tests a count that does not
 * come from the scanner.
 */
#include "tests/FindWhat/ScanTestSupport.h"

#include <cstdio>

#include "FindWhat/ScanWindowSource.h"
#include "FindWhat/ovFile.h"
#include "search/PatternCompiler.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

namespace olvex::test {

void RecordingScanOutput::Header(int style)
{
    events.push_back("H" + std::to_string(style));
}

// Positions are read in pairs of start and end: {2, 8, 10, 16} becomes "2-8,10-16". Testing i + 1
// keeps an empty list from being read and drops an odd last value.
void RecordingScanOutput::Line(int style, const wxString& text, std::int64_t lineNumber,
                               const std::vector<int>& positions, std::int64_t offset)
{
    std::string spans;
    for (size_t i = 0; i + 1 < positions.size(); i += 2)
        spans += (spans.empty() ? "" : ",") + std::to_string(positions[i]) + "-" + std::to_string(positions[i + 1]);
    events.push_back("L" + std::to_string(style) + "|" + std::to_string(lineNumber) + "|" +
                     std::string(text.utf8_str()) + "|" + spans + "|" + std::to_string(offset));
}

void RecordingScanOutput::Footer(int style, std::uint64_t count)
{
    events.push_back("F" + std::to_string(style) + "|" + std::to_string(count));
}

namespace {

// A range test, which relies on the values from UTF-16LE to UTF-32BE being consecutive and holding
// no byte-scanned encoding.
bool IsWide(std::int32_t encoding)
{
    return encoding >= kEncodingUtf16LE && encoding <= kEncodingUtf32BE;
}

// Opens the file in `encoding` and runs `scan` over the scanner that fits it.
template <class ScanBytes, class ScanUnits>
LiteralScan ScanFile(const std::string& path, std::int32_t encoding, ScanOptions options, ScanBytes scanBytes,
                     ScanUnits scanUnits)
{
    ovFile file;
    file.Open(wxString::FromUTF8(path));
    file.SetEncoding(encoding);
    RecordingScanOutput output;
    LiteralScan result;
    // The options are a copy, so the encoding argument replaces whatever the caller had set there
    // without changing the caller's own.
    options.encoding = encoding;
    if (IsWide(encoding)) {
        DecodedWindowSource<ovFile> source(file);
        LineScanner<char16_t> scanner(source, output, options);
        result.matches = scanUnits(scanner, result.totals);
    } else {
        ByteWindowSource<ovFile> source(file);
        LineScanner<std::uint8_t> scanner(source, output, options);
        result.matches = scanBytes(scanner, result.totals);
    }
    result.events = output.events;
    return result;
}

}  // namespace

LiteralScan ScanFileLiteral(const std::string& path, std::int32_t encoding, const std::string& findText,
                            ScanOptions options)
{
    const wxString wide = wxString::FromUTF8(findText);
    // Stays empty for UTF-16 and UTF-32, where ScanFile calls the other callback and the bytes are
    // not used.
    const std::string bytes = IsWide(encoding) ? std::string() : ConvertToBytes(wide, encoding);
    return ScanFile(
        path, encoding, options,
        [&](LineScanner<std::uint8_t>& scanner, ScanTotals& totals) {
            return scanner.ScanLiteral(std::basic_string<std::uint8_t>(bytes.begin(), bytes.end()), wide, totals);
        },
        [&](LineScanner<char16_t>& scanner, ScanTotals& totals) {
            return scanner.ScanLiteral(ToUtf16(wide), wide, totals);
        });
}

LiteralScan ScanFilePattern(const std::string& path, std::int32_t encoding, const std::string& pattern,
                            PatternSyntax syntax, ScanOptions options)
{
    // The table has to live until ScanFile returns, since the callback below reads it through a
    // reference.
    const PatternTable table = MakePatternTable();
    const std::u16string units = ToUtf16(wxString::FromUTF8(pattern));
    CompilePattern(units.c_str(), options.matchCase, true, table.get(), kPatternTableSize,
                   syntax == PatternSyntax::Unix, '^');
    // The generic parameter lets one callback serve both scanners; the pattern is compiled from
    // UTF-16 units once, whichever of them runs.
    const auto scan = [&](auto& scanner, ScanTotals& totals) {
        return scanner.ScanPattern(table.get(), kPatternTableSize, totals);
    };
    return ScanFile(path, encoding, options, scan, scan);
}

long Grep(const std::string& options, const std::string& pattern, const std::string& path, bool countMatches)
{
    // The "--" lets a pattern begin with a dash, and the UTF-8 locale makes grep read characters
    // instead of bytes. With "-o" and countMatches, wc counts one line for each match.
    const std::string command = "LC_ALL=C.UTF-8 grep " + options + " -- '" + pattern + "' '" + path + "'" +
                                (countMatches ? " | wc -l" : "");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    // Output that does not start with a number gives -1, as a failed popen does. The exit status
    // is ignored, because grep also reports failure when it merely finds nothing, and "-c" still
    // prints 0 then.
    long value = -1;
    if (std::fscanf(pipe, "%ld", &value) != 1)
        value = -1;
    ::pclose(pipe);
    return value;
}

}  // namespace olvex::test
