/*
 * Searches an open file for a literal text, hex bytes or a compiled pattern, forward or backward,
 * without loading it whole. ScanFileText sets up a Scan, which holds the needle or pattern table,
 * reads windows into a ScanText and takes note of matches; ScanForward and ScanBackward decide
 * which windows are read and carry text across their borders. Bytes and UTF-16 units are both held
 * as char16_t, so one matcher serves both. Each unit keeps its file offset, from which positions
 * and lengths are reported. The result is a position, a count or -1, depending on the range and
 * limit in the arguments.
 */
#include "FindWhat/FileTextScanner.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "FindWhat/FindComponent.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/ovFile.h"
#include "search/PatternSearch.h"
#include "util/StringHelpers.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

// The size asked of each read; matches crossing from one window into the next are handled by the
// overlap.
constexpr int64_t kWindowBytes = 64000;
// Without this bit in the search's options a forward scan never asks the stop check.
constexpr std::uint64_t kStopCheckOption = 0x4000000;

// Only ASCII letters, digits and the underscore count as word units; the range test also keeps the
// argument of isalnum valid.
bool IsWordUnit(char16_t c)
{
    return c < 0x80 && (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == u'_');
}

// Setting bit 0x20 lowers a capital: 'A' (0x41) becomes 0x61 and 0xC0 becomes 0xE0. The needle is
// lowered as well, so both sides compare alike.
char16_t FoldLatin1(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE) ? static_cast<char16_t>(c | 0x20) : c;
}

// The text being searched: the units as compared (folded, blanked outside the
// column window), the units as read, and the file offset of every unit with
// one entry more for the end.
struct ScanText {
    // Matching runs on `compared`, while output is taken from `read`, which keeps the original
    // case. Both have the same length, and once a window was read `offsets` has one entry more.
    std::u16string compared;
    std::u16string read;
    std::vector<int64_t> offsets;

    size_t Size() const { return compared.size(); }
    // `count` may be at most Size(); the closing entry of `offsets` then survives, even when all
    // units go.
    void DropFront(size_t count)
    {
        compared.erase(0, count);
        read.erase(0, count);
        offsets.erase(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(count));
    }
};

// Column of the character stream for the column window.
class Columns {
public:
    explicit Columns(const FileScanArgs& args) : m_args(args) { Restart(); }

    bool Active() const { return m_args.firstColumn >= 0; }

    // Whether the character is compared; advances the column over it.
    bool Take(char16_t c, int64_t position)
    {
        // A line break is itself never compared, so with a column window no literal match can run
        // across lines.
        if (c == u'\r' || c == u'\n') {
            Restart();
            return false;
        }
        // A tab moves to the next stop beyond the current column: with widths of 8, column 3 goes
        // to 8, and column 8 goes to 16.
        if (c == u'\t') {
            while (m_column >= m_nextStop)
                NextStop();
            m_column = m_nextStop;
        } else {
            ++m_column;
        }
        // The column is tested after the advance, so firstColumn 0 and lastColumn 5 admit the
        // first five characters of a line. A tab counts by the column it ends on.
        return m_column > m_args.firstColumn && m_column <= m_args.lastColumn && position >= m_args.minPosition;
    }

private:
    // The last width repeats for all further stops. The minimum of 1 makes every stop advance,
    // without which the loop in Take might not end.
    int Width(size_t index) const
    {
        const std::vector<int>* widths = m_args.tabWidths;
        if (widths == nullptr || widths->empty())
            return 8;
        return std::max(1, (*widths)[std::min(index, widths->size() - 1)]);
    }
    void NextStop() { m_nextStop += Width(++m_stopIndex); }
    void Restart()
    {
        m_column = 0;
        m_stopIndex = 0;
        m_nextStop = Width(0);
    }

    const FileScanArgs& m_args;
    int m_column = 0;
    size_t m_stopIndex = 0;
    int m_nextStop = 8;
};

class Scan {
public:
    Scan(ovFile& file, const FileScanArgs& args, FindParams& params, bool unicode)
        : m_file(file), m_args(args), m_params(params), m_unicode(unicode), m_columns(args)
    {
        // Hex mode applies to byte scans only, and there it overrides both case folding and the
        // regular expression option.
        const bool hex = !unicode && params.hexMode != 0;
        m_fold = (params.Options & FindOption::MatchCase) == 0 && !hex;
        m_wholeWord = (params.Options & FindOption::WholeWord) != 0;
        // A table already in `params` is reused. The needle stays empty here, so a table that is
        // still null after compiling makes CanMatch false.
        if ((params.Options & FindOption::RegularExpression) != 0 && !hex) {
            if (params.MatchBuffer == nullptr)
                params.CompileLegacyPattern();
            m_table = static_cast<PatternNode*>(params.MatchBuffer);
            return;
        }
        if (unicode) {
            m_needle = ToUtf16(params.FindText);
            if (m_fold)
                LowerLatin1Wide(m_needle.data(), m_needle.size());
            return;
        }
        std::string bytes;
        if (hex && !params.FindText.empty()) {
            const std::vector<std::uint8_t> digits = params.GetHexBytes();
            bytes.assign(digits.begin(), digits.end());
        } else {
            bytes = params.GetFindTextBytes();
        }
        if (m_fold)
            LowerLatin1(bytes.data(), bytes.size());
        // The cast through unsigned char keeps byte 0xE9 as 0x00E9 where char is signed; Read
        // widens the file's bytes the same way.
        for (const char b : bytes)
            m_needle += static_cast<char16_t>(static_cast<unsigned char>(b));
    }

    // Must hold before Overlap is called, since an empty needle would make its size minus one wrap
    // around.
    bool CanMatch() const { return m_table != nullptr || !m_needle.empty(); }

    // Units a match may run past the part of the text searched so far.
    size_t Overlap() const
    {
        // A needle of 5 units needs 4: a match that starts any earlier lies wholly within the text
        // read.
        return m_table != nullptr ? static_cast<size_t>(kMaxAttemptLength) + 1 : m_needle.size() - 1;
    }

    // Appends one window read at `position` (moved onto a character start);
    // false at the end of the file or on a failed read. `next` is where the
    // following window starts.
    bool Read(int64_t position, ScanText& text, int64_t& next)
    {
        int64_t start = position;
        int64_t end = position;
        std::vector<int32_t> offsets;
        std::u16string units;
        if (m_unicode) {
            std::vector<char16_t> decoded;
            // A failed or empty read returns before `text` and `next` are touched, so what was
            // carried over can still be searched.
            if (!m_file.ReadDecoded(decoded, kWindowBytes, start, end, &offsets) || end == start)
                return false;
            units.assign(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(offsets.size()));
        } else {
            std::vector<char> bytes;
            if (!m_file.ReadRaw(bytes, kWindowBytes, start, end, &offsets) || end == start)
                return false;
            for (const char b : bytes)
                units += static_cast<char16_t>(static_cast<unsigned char>(b));
        }
        // The old end entry gives way to the offset of the first new unit; the new end is appended
        // after the loop.
        if (!text.offsets.empty())
            text.offsets.pop_back();
        for (size_t i = 0; i < units.size(); ++i) {
            const int64_t at = start + offsets[i];
            char16_t c = units[i];
            // Units outside the column window become 0 rather than being removed, so indexes still
            // line up with `read` and `offsets`. The column runs on from window to window, which
            // requires reading in file order. Pattern searches are not folded here, as the matcher
            // is told about case itself.
            if (m_columns.Active() && !m_columns.Take(c, at))
                c = 0;
            else if (m_fold && m_table == nullptr)
                c = FoldLatin1(c);
            text.compared += c;
            text.read += units[i];
            text.offsets.push_back(at);
        }
        text.offsets.push_back(end);
        next = end;
        return true;
    }

    // The first match in `text` that starts at or after `from`; false when none.
    bool Next(const ScanText& text, size_t from, size_t& start, size_t& length) const
    {
        const std::u16string& units = text.compared;
        if (m_table != nullptr) {
            // The matcher sees only the text from `from` on, so its start is relative and has to
            // be shifted back.
            const PatternMatch match = FindPatternMatch(m_table, m_params.MatchBufferSize,
                                                        std::u16string_view(units).substr(from),
                                                        (m_params.Options & FindOption::MatchCase) != 0, m_wholeWord);
            start = from + match.start;
            length = match.length;
            return match.found;
        }
        for (size_t at = units.find(m_needle, from); at != std::u16string::npos; at = units.find(m_needle, at + 1)) {
            const size_t after = at + m_needle.size();
            // A hit that touches a word unit on either side is passed over, and the search resumes
            // one unit later.
            if (m_wholeWord && ((at > 0 && IsWordUnit(units[at - 1])) || (after < units.size() && IsWordUnit(units[after]))))
                continue;
            start = at;
            length = m_needle.size();
            return true;
        }
        return false;
    }

    // Takes note of a match; true when it decides the result.
    bool Take(const ScanText& text, size_t start, size_t length, int64_t& result)
    {
        const int64_t position = text.offsets[start];
        // The length is in file bytes, not units: two units at offsets 10 and 12 with the end at
        // 14 give 4.
        m_params.MatchLength = static_cast<int>(text.offsets[start + length] - position);
        AddOutput(text, start, length);
        ++m_count;
        // With neither a range end nor a limit, the first match decides. With a limit of 3, the
        // third match does, and its position is the result.
        const bool firstMode = m_args.firstOnly || (m_args.end < 0 && m_args.limit < 0);
        if (firstMode || (m_args.limit >= 0 && m_count >= m_args.limit)) {
            result = position;
            return true;
        }
        return false;
    }

    // The result when the range ended without a deciding match.
    int64_t Ended() const
    {
        // A count is returned only for a range with an end and without firstOnly. A search with
        // just a limit gives -1 when it runs out, even if it found some matches.
        const bool counting = m_args.end >= 0 && !m_args.firstOnly;
        return counting ? m_count : -1;
    }

private:
    void AddOutput(const ScanText& text, size_t start, size_t length)
    {
        std::vector<char16_t>* output = m_args.output;
        if (output == nullptr)
            return;
        std::u16string entry;
        if (!m_args.formatted) {
            if (m_unicode) {
                entry = text.read.substr(start, length);
            } else {
                std::string bytes;
                for (size_t i = start; i < start + length; ++i)
                    bytes += static_cast<char>(text.read[i]);
                // Bytes are converted from the file's encoding; if that fails the entry stays
                // empty but still takes its place in the list.
                std::vector<char16_t> units;
                std::int64_t consumed = 0;
                std::int64_t written = 0;
                if (ConvertBufferToWide(m_file.GetEncoding(), bytes.data(), bytes.size(), units, consumed, written,
                                        nullptr))
                    entry.assign(units.begin(), units.begin() + written);
            }
        }
        // The entry, its 0 and the list's closing 0 must fit.
        if (!output->empty())
            output->pop_back();
        // The list's closing 0 was just removed, so "ab" and "c" count as 5 units here. With a
        // capacity of 10, an entry of 3 units still fits (5 + 3 + 2), while one of 4 is dropped
        // and the closing 0 put back.
        if (output->size() + entry.size() + 2 > m_args.outputCapacity) {
            output->push_back(0);
            return;
        }
        output->insert(output->end(), entry.begin(), entry.end());
        output->push_back(0);
        output->push_back(0);
    }

    ovFile& m_file;
    const FileScanArgs& m_args;
    FindParams& m_params;
    bool m_unicode;
    Columns m_columns;
    bool m_fold = false;
    bool m_wholeWord = false;
    PatternNode* m_table = nullptr;
    std::u16string m_needle;
    int64_t m_count = 0;
};

int64_t ScanForward(ovFile& file, const FileScanArgs& args, Scan& scan)
{
    const int64_t length = file.GetLength();
    ScanText text;
    int64_t next = std::max<int64_t>(0, args.start);
    size_t from = 0;
    int64_t result = -1;
    for (bool last = false; !last;) {
        last = !scan.Read(next, text, next) || next >= length;
        // A stop does not discard the window just read: it is searched as the last one.
        if (!last && args.stopCheck != nullptr && args.stopCheck->IsStopped())
            last = true;
        // A match must start before the overlap, which the next window may
        // still extend, unless no window follows.
        const size_t bound = last ? text.Size() : text.Size() - std::min(text.Size(), scan.Overlap());
        size_t start = 0;
        size_t matched = 0;
        while (from < bound && scan.Next(text, from, start, matched) && start < bound) {
            if (args.end >= 0 && text.offsets[start] >= args.end)
                return scan.Ended();
            if (scan.Take(text, start, matched, result))
                return result;
            // An empty pattern match still advances by one unit, or the loop would find it
            // forever.
            from = start + std::max<size_t>(matched, 1);
        }
        if (args.end >= 0 && !text.offsets.empty() && text.offsets.back() >= args.end)
            return scan.Ended();
        // A match may have run into the overlap, and its units must not be searched again. With
        // 64000 units and a needle of 5, `bound` is 63996; a match at 63995 ends at 64000, so
        // everything is dropped instead of all but 4 units.
        const size_t keep = std::max(from, bound);
        text.DropFront(std::min(keep, text.Size()));
        from = 0;
    }
    return scan.Ended();
}

// Goes through the windows from the last to the first, but matches each one forward, then takes
// its matches in reverse order.
int64_t ScanBackward(ovFile& file, const FileScanArgs& args, Scan& scan)
{
    const int64_t lower = std::max<int64_t>(0, args.end);
    int64_t windowEnd = std::min(args.start, file.GetLength());
    file.GetPositionCorrectedForEncoding(windowEnd, true);
    ScanText later;  // the start of the later window, where matches may run on
    int64_t result = -1;
    while (windowEnd > lower) {
        int64_t windowStart = std::max(lower, windowEnd - kWindowBytes);
        file.GetPositionCorrectedForEncoding(windowStart, true);
        ScanText text;
        int64_t next = windowStart;
        // A single read may bring less than the window, or run past its end; the surplus is cut
        // off below.
        while (next < windowEnd && scan.Read(next, text, next)) {
        }
        // Only what lies before the window's end belongs to it.
        size_t own = 0;
        while (own < text.Size() && text.offsets[own] < windowEnd)
            ++own;
        text.compared.resize(own);
        text.read.resize(own);
        text.offsets.resize(own + 1);
        text.offsets[own] = windowEnd;
        text.offsets.pop_back();
        // The later window's text is joined on, so that a match starting in this window can run
        // into it. Its offsets bring their own end entry; the first window has to add one.
        text.compared += later.compared;
        text.read += later.read;
        text.offsets.insert(text.offsets.end(), later.offsets.begin(), later.offsets.end());
        if (later.offsets.empty())
            text.offsets.push_back(windowEnd);
        std::vector<std::pair<size_t, size_t>> matches;
        size_t start = 0;
        size_t matched = 0;
        for (size_t from = 0; from < own && scan.Next(text, from, start, matched) && start < own;
             from = start + std::max<size_t>(matched, 1)) {
            // A match has to end at or before the start position, not merely begin before it.
            if (text.offsets[start + matched] <= args.start)
                matches.emplace_back(start, matched);
        }
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            // The remaining matches lie earlier still, so none of them can be in the range.
            if (text.offsets[it->first] < lower)
                return scan.Ended();
            if (scan.Take(text, it->first, it->second, result))
                return result;
        }
        const size_t keep = std::min(text.Size(), own + scan.Overlap());
        later.compared = text.compared.substr(0, keep);
        later.read = text.read.substr(0, keep);
        // One entry more than the units kept, to preserve the end offset.
        later.offsets.assign(text.offsets.begin(), text.offsets.begin() + static_cast<std::ptrdiff_t>(keep) + 1);
        // Correcting the start to a character may leave no progress; without this the loop would
        // repeat the same window.
        if (windowStart == windowEnd)
            break;
        windowEnd = windowStart;
    }
    return scan.Ended();
}

}  // namespace

// Gives -1 for a search that has nothing to look for, even where a count was asked for.
int64_t ScanFileText(ovFile& file, const FileScanArgs& args, FindParams& params, bool unicode, bool backward)
{
    // Scan and its Columns hold references to this copy, so it has to outlive them.
    FileScanArgs used = args;
    if (backward) {
        // The column is a running count over text read in order, which a backward scan does not
        // provide.
        used.firstColumn = -1;
        used.stopCheck = nullptr;
    } else if ((params.Options & kStopCheckOption) == 0) {
        used.stopCheck = nullptr;
    }
    Scan scan(file, used, params, unicode);
    if (!scan.CanMatch())
        return -1;
    return backward ? ScanBackward(file, used, scan) : ScanForward(file, used, scan);
}
