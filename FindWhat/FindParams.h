#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// Bits of FindParams::Options. The words of the find engine name the upper
// half by its own 32-bit value (0x200000000 is "high 0x2").
namespace FindOption {
constexpr std::uint64_t Recurse = 0x1;
constexpr std::uint64_t PerlOutputFlag = 0x2;  // with 0x20, the Perl engine's line flag 0x2000
constexpr std::uint64_t MatchCase = 0x4;
constexpr std::uint64_t RegularExpression = 0x8;
constexpr std::uint64_t WholeWord = 0x10;
constexpr std::uint64_t Unicode = 0x40;  // the file is read as UTF-16 units
constexpr std::uint64_t AlwaysSet100 = 0x100;
constexpr std::uint64_t AllowRewind = 0x2000;
constexpr std::uint64_t FindAll = 0x400000;
constexpr std::uint64_t StopCheck = 0x4000000;  // the file buffer checks for a stop between windows
constexpr std::uint64_t AlwaysSet40000000 = 0x40000000;
constexpr std::uint64_t ListNonMatchingFiles = 0x200000000;
constexpr std::uint64_t SkipHidden = 0x10000000000;
constexpr std::uint64_t NonMatchingLines = 0x400000000000;
constexpr std::uint64_t FolderIgnoreList = 0x800000000000;
constexpr std::uint64_t EntryListSearch = 0x2000000000000;
constexpr std::uint64_t UseIndex = 0x4000000000000;
}  // namespace FindOption

struct PatternNode;

// The parameters of one find-in-files search, owned by the worker and read
// through a pointer by the scanners on the find thread; each scanning thread
// works on a copy of its own. Copying copies every field; a reset assigns a
// fresh record.
class FindParams {
public:
    FindParams();

    void SetFindText(const wxString& text) { FindText = text; }
    wxString GetFindText() const { return FindText; }
    void SetEncoding(std::int32_t id) { Encoding = id; }

    // The find text in `Encoding`, converted again only when the text or the
    // encoding changed since the last call.
    const std::string& GetFindTextBytes();
    // The find text in `encoding`; other encodings than `Encoding` are
    // converted afresh and leave the cache alone.
    std::string GetTextBytes(std::int32_t encoding);
    // The bytes a hexadecimal find text stands for: two digits a byte (high
    // half first), characters that are no digit counting as 0, an odd last
    // digit dropped.
    std::vector<std::uint8_t> GetHexBytes();

    // Compiles `FindText` for the own pattern engine into a node table that
    // the record (and its copies) keeps, and points `MatchBuffer` at it:
    // regular-expression type 1 is the Unix syntax, any other the editor
    // syntax with `escapeChar` as its escape character; the case rule is
    // `MatchCase` of `Options`.
    void CompileLegacyPattern(char escapeChar = '^');

    std::uint8_t hexMode = 0;
    std::uint64_t Options = 0;
    void* MatchBuffer = nullptr;  // node table of the compiled editor or Unix pattern
    int MatchBufferSize = 0;
    int RegexType = 0;
    int MaxLineLength = -1;
    wxString FileMasks;
    wxArrayString SearchPaths;
    int FilesFound = 0;
    int HitsFound = 0;
    int NoMatchLinesFound = 0;
    std::int64_t LinesScanned = 0;
    wxString currentPath;
    wxString FindText;
    std::string FindTextBytes;
    std::int32_t Encoding;
    int MatchLength = 0;  // bytes of the last complete match

private:
    std::shared_ptr<PatternNode[]> m_matchTable;
    wxString m_convertedText;
    std::int32_t m_convertedEncoding = -1;
};
