#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <wx/string.h>

// Output styles of the content scan: results, non-matching lines, and text
// extracted from a document.
enum ScanStyle {
    kScanStyleMatches = 0,
    kScanStyleNonMatchingLines = 2,
    kScanStyleDocumentText = 4,
};

// Where the content scan of one file sends what it finds: the file's header
// before its first reported line, each reported line, and the footer with the
// file's count. The find-in-files worker formats them with the output
// templates; tests record them.
class ScanOutput {
public:
    virtual ~ScanOutput() = default;

    // Whether the search was stopped; the scan then ends at once.
    virtual bool IsStopped() = 0;
    virtual void Header(int style) = 0;
    // One line: its text, its number (-1 for none), the match positions as
    // pairs of start and end in UTF-16 units of the text, and the byte offset
    // in the file of the line's first character held.
    virtual void Line(int style, const wxString& text, std::int64_t lineNumber, const std::vector<int>& positions,
                      std::int64_t offset) = 0;
    // Line for a line of ASCII without zero bytes, given as those bytes (the
    // positions count them); false when this output takes lines only as
    // text, and Line is then called.
    virtual bool AsciiLine(int, std::string_view, std::int64_t, const std::vector<int>&, std::int64_t) { return false; }
    virtual void Footer(int style, std::uint64_t count) = 0;
    // A match ran on too long to be followed: it was left out.
    virtual void LineTooLong() {}
    // Matching the expression was too complex for the engine on some line:
    // that line (or the rest of it) was left out.
    virtual void MatchingTooComplex() {}
};
