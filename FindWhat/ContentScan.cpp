/*
 * Searches one file's content and sends the findings to a sink as formatted rows. FileScan looks
 * for the find text as bytes, FileScanWide as UTF-16 units in decoded content; both run the same
 * Scan template, which hands the work to PerlContentScan or to a LineScanner. Either one reports
 * through TemplateScanOutput, which fills the output templates. The counts are added to the
 * caller's FindParams and so build up from file to file, except LinesScanned, which starts at 0
 * for each.
 */
#include "FindWhat/ContentScan.h"

#include <string>
#include <vector>

#include "FindWhat/FindLineSink.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/FindReporter.h"
#include "FindWhat/FormatOutputLine.h"
#include "FindWhat/LineScanner.h"
#include "FindWhat/OutputWindowMessage.h"
#include "FindWhat/PerlContentScan.h"
#include "FindWhat/ScanWindowSource.h"
#include "FindWhat/ovFile.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

// Sends the scan's findings through the output templates to the sink.
class TemplateScanOutput : public ScanOutput {
public:
    TemplateScanOutput(const wxString& path, const FindParams& params, FindReporter& reporter, FindLineSink& sink)
        : m_reporter(reporter), m_sink(sink)
    {
        m_values.path = path;
        m_values.findText = params.FindText;
        // Lines of find in files are of the 0x2000 kind when either output
        // bit asks for it.
        m_kind = (params.Options & (FindOption::PerlOutputFlag | 0x20)) != 0 ? OUTPUT_KIND_FIND : OUTPUT_KIND_OTHER;
    }

    bool IsStopped() override { return m_reporter.IsStopped(); }

    void Header(int style) override
    {
        // A template that yields no text sends no row. The -1 marks a row that stands for the file
        // and not for a line of it.
        if (const auto text = FormatOutputLine(OS_FILE_HEADER, style, m_values))
            m_sink.OutputMatch(m_values.path, *text, -1, wxArrayInt(), 0, m_kind | OUTPUT_RESULT_ROW);
    }

    void Line(int style, const wxString& text, std::int64_t lineNumber, const std::vector<int>& positions,
              std::int64_t offset) override
    {
        // The file's values with this line's, put back afterwards: no copy of
        // the path per line.
        m_values.lineText = text;
        // A negative number means that the line has none, so the value stays unset for the
        // template.
        if (lineNumber >= 0)
            m_values.lineNumber = static_cast<std::int32_t>(lineNumber);
        std::vector<std::int32_t> columns(positions.begin(), positions.end());
        // The columns go in by pointer and the spans are built from them after the call, so that
        // changes made by the formatting reach the sink.
        const auto line = FormatOutputLine(OS_LINE, style, m_values, &columns);
        m_values.lineText.clear();
        m_values.lineNumber.reset();
        if (line) {
            wxArrayInt spans;
            for (const std::int32_t column : columns)
                spans.Add(column);
            m_sink.OutputMatch(m_values.path, *line, lineNumber, spans, offset, m_kind | OUTPUT_RESULT_ROW | OUTPUT_RESULT_LINE);
        }
    }

    bool AsciiLine(int style, std::string_view text, std::int64_t lineNumber, const std::vector<int>& positions,
                   std::int64_t offset) override
    {
        // assign reuses the vector's memory, and the caller's positions stay unchanged while the
        // formatting works on this copy.
        m_columns.assign(positions.begin(), positions.end());
        std::optional<std::int32_t> number;
        if (lineNumber >= 0)
            number = static_cast<std::int32_t>(lineNumber);
        // False tells the scanner that nothing was sent for this line.
        if (!FormatAsciiOutputLine(OS_LINE, style, text, number, m_line, &m_columns))
            return false;
        // An empty row still counts as handled: nothing goes to the sink, yet the result is true.
        if (!m_line.empty())
            m_sink.OutputAsciiLine(m_values.path, m_line, lineNumber, m_columns, offset,
                                   m_kind | OUTPUT_RESULT_ROW | OUTPUT_RESULT_LINE);
        return true;
    }

    void Footer(int style, std::uint64_t count) override
    {
        // The count goes into a copy, so it does not stay behind in the values shared by the
        // file's other rows.
        OutputLineValues values = m_values;
        values.count = static_cast<std::int32_t>(count);
        if (const auto text = FormatOutputLine(OS_FILE_COUNT, style, values))
            m_sink.OutputMatch(m_values.path, *text, -1, wxArrayInt(), 0, m_kind | OUTPUT_RESULT_ROW | OUTPUT_COUNT_MARK | OUTPUT_MATCH_COUNT);
    }

    void LineTooLong() override { m_reporter.PostNotice(NOTICE_MATCH_RESULT_TOO_LARGE, m_values.path); }
    void MatchingTooComplex() override { m_reporter.PostNotice(NOTICE_MATCHING_TOO_COMPLEX, m_values.path); }

private:
    FindReporter& m_reporter;
    FindLineSink& m_sink;
    // Shared by the rows of one file: the path and find text stay, while the line's text and
    // number are set for one row and cleared again.
    OutputLineValues m_values;
    int m_kind = OUTPUT_KIND_FIND;
    // An ASCII line's row and columns, kept from line to line.
    std::string m_line;
    std::vector<std::int32_t> m_columns;
};

ScanOptions OptionsOf(const FindParams& params, bool documentText, ovFile& file)
{
    ScanOptions options;
    options.matchCase = (params.Options & FindOption::MatchCase) != 0;
    options.wholeWord = (params.Options & FindOption::WholeWord) != 0;
    options.nonMatchingLines = (params.Options & FindOption::NonMatchingLines) != 0;
    options.listNonMatchingFiles = (params.Options & FindOption::ListNonMatchingFiles) != 0;
    options.documentText = documentText;
    options.encoding = file.GetEncoding();
    // Holds the file by reference, so the options must not be used after the file is gone.
    options.textEncoding = [&file](const char* bytes, size_t length) { return file.GetTextEncoding(bytes, length); };
    return options;
}

template <class Char, class Source>
std::uint64_t Scan(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                   FindReporter& reporter, FindLineSink& sink, const std::basic_string<Char>& needle,
                   LineScanBuffers<Char>* buffers)
{
    // Reset before the early return below, so that a skipped file does not report the lines of the
    // file before it.
    params.LinesScanned = 0;
    // A find text that the file's encoding cannot hold (content with zero
    // bytes has no converter at all) converts to nothing: the file matches
    // nothing in any syntax, where an empty pattern would match every line,
    // and counts as a file without a match.
    if (needle.empty() && !params.FindText.empty()) {
        if ((params.Options & FindOption::ListNonMatchingFiles) != 0)
            ++params.FilesFound;
        return 0;
    }
    TemplateScanOutput output(displayPath, params, reporter, sink);
    // Syntax 0 leaves here and never reaches the totals below; PerlContentScan gets `params`
    // itself for its counts. The size test tells it whether the units are 16 bits wide.
    if ((params.Options & FindOption::RegularExpression) != 0 && params.RegexType == 0)
        return PerlContentScan(file, displayPath, params, documentText, sizeof(Char) == 2, output, sink);
    Source source(file);
    LineScanner<Char> scanner(source, output, OptionsOf(params, documentText, file), buffers);
    ScanTotals totals;
    std::uint64_t matches = 0;
    if ((params.Options & FindOption::RegularExpression) != 0 && params.RegexType != 0) {
        // The editor and Unix syntaxes: the pattern compiled once per search.
        if (params.MatchBuffer == nullptr)
            params.CompileLegacyPattern();
        matches = scanner.ScanPattern(static_cast<PatternNode*>(params.MatchBuffer), params.MatchBufferSize, totals);
    } else {
        // The needle is what is searched for in the file's own units; the find text goes along in
        // its unconverted form.
        matches = scanner.ScanLiteral(needle, params.FindText, totals);
    }
    // Added and not assigned, since the same `params` already carries the counts of the files
    // scanned before.
    params.FilesFound += static_cast<int>(totals.filesFound);
    params.HitsFound += static_cast<int>(totals.hitsFound);
    params.NoMatchLinesFound += static_cast<int>(totals.noMatchLinesFound);
    params.LinesScanned += static_cast<std::int64_t>(totals.linesScanned);
    return matches;
}

}  // namespace

std::uint64_t FileScan(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                       FindReporter& reporter, FindLineSink& sink, ContentScanBuffers* buffers)
{
    const std::string& bytes = params.GetFindTextBytes();
    // ContentScanBuffers has one part for bytes and one for 16-bit units, so a caller can keep a
    // single object for both functions. A null pointer is passed on as null.
    return Scan<std::uint8_t, ByteWindowSource<ovFile>>(file, displayPath, params, documentText, reporter, sink,
                                                         std::basic_string<std::uint8_t>(bytes.begin(), bytes.end()),
                                                         buffers != nullptr ? &buffers->bytes : nullptr);
}

std::uint64_t FileScanWide(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                           FindReporter& reporter, FindLineSink& sink, ContentScanBuffers* buffers)
{
    // The needle is turned into UTF-16 because the source delivers decoded units, so the
    // comparison does not depend on how the file stores its text.
    return Scan<char16_t, DecodedWindowSource<ovFile>>(file, displayPath, params, documentText, reporter, sink,
                                                        ToUtf16(params.FindText),
                                                        buffers != nullptr ? &buffers->units : nullptr);
}
