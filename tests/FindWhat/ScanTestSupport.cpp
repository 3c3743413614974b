#include "tests/FindWhat/ScanTestSupport.h"

#include "FindWhat/ScanWindowSource.h"
#include "FindWhat/ovFile.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

namespace olvex::test {

void RecordingScanOutput::Header(int style)
{
    events.push_back("H" + std::to_string(style));
}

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

LiteralScan ScanFileLiteral(const std::string& path, std::int32_t encoding, const std::string& findText,
                            ScanOptions options)
{
    ovFile file;
    file.Open(wxString::FromUTF8(path));
    file.SetEncoding(encoding);
    RecordingScanOutput output;
    LiteralScan result;
    const wxString wide = wxString::FromUTF8(findText);
    options.encoding = encoding;
    if (encoding >= kEncodingUtf16LE && encoding <= kEncodingUtf32BE) {
        DecodedWindowSource<ovFile> source(file);
        LineScanner<char16_t> scanner(source, output, options);
        result.matches = scanner.ScanLiteral(ToUtf16(wide), wide, result.totals);
    } else {
        ByteWindowSource<ovFile> source(file);
        LineScanner<std::uint8_t> scanner(source, output, options);
        const std::string bytes = ConvertToBytes(wide, encoding);
        result.matches = scanner.ScanLiteral(std::basic_string<std::uint8_t>(bytes.begin(), bytes.end()), wide,
                                             result.totals);
    }
    result.events = output.events;
    return result;
}

}  // namespace olvex::test
