#include "protocols/ListingReader.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <wx/string.h>

#include "protocols/ListFields.h"
#include "protocols/ListLineParser.h"
#include "protocols/ListedName.h"
#include "protocols/SettlingFolder.h"
#include "protocols/ToNetFileItem.h"

namespace qor {

namespace {

bool StartsWithWhite(std::string_view line)
{
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

constexpr std::string_view kBreaks("\r\n", 2);

bool FavoursYearAndTime(long yearAndTimeRows, long lsRows)
{
    return yearAndTimeRows > lsRows || (yearAndTimeRows == 0 && lsRows == 0);
}

std::string NameOf(const ListingEntries& entries, size_t entry)
{
    return std::string(entries.Utf8Name(entry));
}

std::string OtherOf(const ListingEntries& entries, size_t entry)
{
    return std::string(entries.Utf8OtherName(entry));
}

// A name and a kind, as one text.
std::string KeyOf(const std::string& name, int32_t kind)
{
    return name + '\0' + std::to_string(kind);
}

// An entry's name and kind, as one text.
std::string KeyOf(const ListingEntries& entries, size_t entry)
{
    return KeyOf(NameOf(entries, entry), entries.Kind(entry));
}

// The entry's row reads as another entry too.
bool ReadsTwoWays(const ListingEntries& entries, size_t entry)
{
    const std::string_view other = entries.Utf8OtherName(entry);
    return !other.empty() && !NamesFolderItself(other);
}

// The entry's row may be the folder's own, read by its time-led name.
bool IsFolderItself(const ListingEntries& entries, size_t entry)
{
    return NamesFolderItself(entries.Utf8OtherName(entry));
}

}  // namespace

std::string ListingBytesAsUtf8(std::string_view bytes)
{
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty())
        return std::string(bytes);
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size()).utf8_string();
}

ListingReader::ListingReader(ListingEntries& entries, ListingLeftOut& leftOut)
    : m_entries(entries), m_leftOut(leftOut), m_listed(NoNames())
{
}

void ListingReader::Start(const Layout& layout)
{
    Clear();
    m_lines.Start();
    m_layout = layout;
    m_silence.Start(layout.serverType, layout.folder);
    m_state = ListParserState();
    m_firstLine = true;
}

void ListingReader::Finish()
{
    if (ReadsUnixRows(m_layout.serverType))
        SettleUnixDates();
    m_endGuessed = m_lines.EndGuessed();
    m_lines.Finish();
    if (m_vmsPending) {
        m_vmsPending = false;
        ReadLine(std::exchange(m_vmsPendingLine, std::string()), false);
    }
    if (m_links || m_twoReadings)
        SettleNames();
    // The names are looked up only while the listing is read.
    m_listed = NoNames();
}

void ListingReader::Clear()
{
    m_lines.Clear();
    m_vmsPendingLine = std::string();
    m_vmsPending = false;
    m_mlsdEntryLast = m_inCutMlsdName = m_afterBrokenRow = m_links = m_twoReadings = false;
    m_listed = NoNames();
}

void ListingReader::SettleUnixDates()
{
    std::optional<bool> settled = m_layout.yearAndTime;
    if (!settled && m_layout.holdsFolder)
        if (const std::optional<std::string> folder = SettlingFolder(m_lines, m_layout.serverType))
            if (const std::optional<bool> holds = m_layout.holdsFolder(*folder))
                settled = !*holds;
    if (settled) {
        m_state.yearAndTime = *settled;
        m_state.datesSettled = true;
        return;
    }
    // Nothing settled it: `ls` dates a recent entry by its time and an old
    // one by its year alone, whatever its name; a server that dates by year
    // and time does so on every row. A row of the form that only `ls`
    // writes favours its reading; a row of year, time and a name other than
    // the folder's own favours the other; the listing reads as most of its
    // rows say, as `ls` where they are as many but none (an empty folder of
    // a server that dates by year and time lists only its own rows). A line
    // holding a line break is a name's, which favours nothing: on a CR LF
    // server no name changes other rows. Both readings stay with each row
    // that reads two ways, for the walk to try; this only orders them.
    long ls = 0;
    long yearAndTime = 0;
    size_t looked = 0;
    const size_t most = m_lines.MostLines();
    m_lines.Look([&](std::string_view line, bool) {
        ++looked;
        if (!HoldsBreakOrNul(line) && !MayBeWindowsRow(m_layout.serverType, line)) {
            ListLineRecord record;
            const UnixDateForm form = UnixDateFormOf(line, record);
            ls += form == UnixDateForm::Ls ? 1 : 0;
            yearAndTime += form == UnixDateForm::YearAndTime ? 1 : 0;
        }
        // The lines left may still turn what these say, or not.
        const long left = static_cast<long>(most - std::min(most, looked));
        return FavoursYearAndTime(yearAndTime + left, ls) != FavoursYearAndTime(yearAndTime, ls + left);
    });
    m_state.yearAndTime = FavoursYearAndTime(yearAndTime, ls);
}

void ListingReader::TakeLine(std::string_view line, bool lostNameCr)
{
    if (ListingSilence::IsBlank(line))
        return;
    if (m_layout.serverType != ServerTypeVms) {
        ReadLine(line, lostNameCr);
        return;
    }
    if (m_vmsPending) {
        m_vmsPending = false;
        std::string pending = std::exchange(m_vmsPendingLine, std::string());
        // Only a line of details, which starts blank, completes the name
        // before it; any other line is a row of its own, which no name
        // cut short may take.
        if (StartsWithWhite(line)) {
            ReadLine(pending.append(line), lostNameCr);
            return;
        }
        ReadLine(pending, false);
    }
    const size_t semicolon = line.find(';');
    if (semicolon != std::string_view::npos && line.find(' ', semicolon) == std::string_view::npos) {
        // The entry's name filled its line: its details follow.
        m_vmsPendingLine.assign(line);
        m_vmsPending = true;
        return;
    }
    ReadLine(line, lostNameCr);
}

void ListingReader::ReadLine(std::string_view line, bool lostNameCr)
{
    // No name holds a NUL: every later use of it would end the name there.
    if (line.find('\0') != std::string_view::npos) {
        ++m_leftOut.nul;
        m_mlsdEntryLast = m_inCutMlsdName = m_afterBrokenRow = false;
        return;
    }
    // A line end the line still holds is a line break inside a name. What
    // the server wrote of the row comes before it: read alone, it tells a
    // layout that counts its rows that the line is one, while nothing after
    // the break is read, however long.
    const size_t lineBreak = line.find_first_of(kBreaks);
    const bool broken = lineBreak != std::string_view::npos;
    const std::string_view row = line.substr(0, lineBreak);
    const bool firstLine = std::exchange(m_firstLine, false);
    const ListParserState before = m_state;
    ListLineRecord record;
    const bool entry = Parse(row, firstLine, record);
    const long rowsAfterBreaks = broken ? RowsAfterBreaks(line) : 0;
    if (broken && !entry)
        m_state = before;
    if (m_layout.serverType == ServerTypeMlsd && !entry && (m_mlsdEntryLast || m_inCutMlsdName) &&
        !StartsWithMlsdFact(row)) {
        // A server that ends lines in names as its own (ASCII mode turns
        // each LF into CR LF) cuts the entry into an entry of a made-up
        // name and lines of no entry: both are left out, as one entry. Only
        // a line that does not start as facts do is such a rest; facts
        // without a name, or without the blank before it, are a row of
        // their own, left out and counted.
        if (m_mlsdEntryLast) {
            RemoveLastEntry();
            ++m_leftOut.lineBreaks;
        }
        m_mlsdEntryLast = false;
        m_inCutMlsdName = true;
        return;
    }
    m_mlsdEntryLast = m_inCutMlsdName = false;
    if (broken) {
        // Whatever else its text says, such a line is no heading, total or
        // blank line but an entry left out, and the rows its pieces read
        // as are told beside it. A line of nothing but line breaks is no
        // row at all: after a row counted for its line break, it is the
        // rest of that row's name, but in a list of names alone, where it
        // may be a name of its own. Where the listing's last line has no end,
        // its line end is a guess, and a line may be the rest of one name,
        // rows, and the start of another: what is told is the rows its
        // pieces read as, its first among them.
        if (!m_afterBrokenRow || line.find_first_not_of(kBreaks) != std::string_view::npos ||
            m_layout.serverType == ServerTypeNameOnly) {
            const long rows = (entry ? 1 : 0) + rowsAfterBreaks;
            if (m_endGuessed && rows > 0) {
                m_leftOut.rowsOfUncutLines += rows;
            } else {
                ++m_leftOut.lineBreaks;
                m_leftOut.rowsInBrokenLines += rowsAfterBreaks;
            }
        }
        m_afterBrokenRow = true;
        return;
    }
    if (!entry) {
        const ListingSilence::Verdict verdict = m_silence.OfLine(row, firstLine);
        if (verdict == ListingSilence::Verdict::Silent)
            return;
        m_afterBrokenRow = false;
        Count(verdict);
        return;
    }
    m_afterBrokenRow = false;
    AddRow(std::move(record), lostNameCr);
}

bool ListingReader::Parse(std::string_view line, bool firstLine, ListLineRecord& record)
{
    return ParseListLine(m_state, m_layout.filterSet, firstLine, m_layout.serverType, m_layout.nameIndex,
                         m_layout.sizeIndex, record, ListingBytesAsUtf8(line));
}

long ListingReader::RowsAfterBreaks(std::string_view line)
{
    ListParserState state = m_state;
    long rows = 0;
    for (size_t at = line.find_first_of(kBreaks); at != std::string_view::npos;) {
        const size_t start = line.find_first_not_of(kBreaks, at);
        if (start == std::string_view::npos)
            break;
        at = line.find_first_of(kBreaks, start);
        ListLineRecord record;
        if (ParseListLine(state, m_layout.filterSet, false, m_layout.serverType, m_layout.nameIndex,
                          m_layout.sizeIndex, record, ListingBytesAsUtf8(line.substr(start, at - start))))
            ++rows;
    }
    return rows;
}

void ListingReader::Count(ListingSilence::Verdict verdict)
{
    switch (verdict) {
    case ListingSilence::Verdict::Silent:
        break;
    case ListingSilence::Verdict::Unreadable:
        ++m_leftOut.unreadable;
        break;
    case ListingSilence::Verdict::Path:
        ++m_leftOut.pathNames;
        break;
    case ListingSilence::Verdict::Repeat:
        ++m_leftOut.repeated;
        break;
    case ListingSilence::Verdict::LineBreak:
        ++m_leftOut.lineBreaks;
        break;
    }
}

void ListingReader::AddRow(ListLineRecord record, bool lostNameCr)
{
    // A size of more digits than any file has is no size: the row is left
    // out, though it is a whole row and no piece of a name.
    if (IsSaturated(record.size)) {
        ++m_leftOut.unreadable;
        return;
    }
    if (!record.otherName.empty() && (NamesFolderItself(record.name) || NamesFolderItself(record.otherName))) {
        // One reading is "." or "..", the other a name that begins with a
        // time of day. Either way the name ended in the CR it lost; a file
        // or a link is no folder's own row, so only its time-led name is
        // left; a folder keeps both, named by the time-led one, for the
        // walk to ask the server whether it holds such a folder.
        if (lostNameCr) {
            ++m_leftOut.lineBreaks;
            return;
        }
        record.readsAsFolderItself = NamesFolderItself(record.name);
        if (record.readsAsFolderItself)
            std::swap(record.name, record.otherName);
        if (!record.isDirectory || record.isLink)
            record.otherName.clear();
        record.readsAsFolderItself = record.readsAsFolderItself && !record.otherName.empty();
    }
    const ListedName named =
        ClassifyListedName(record.name, m_layout.serverType == ServerTypeAs400, record.isMember);
    if (named == ListedName::FolderItself) {
        Count(m_silence.OfDots(record, lostNameCr));
        return;
    }
    if (!m_leftOut.CountUnlessEntry(named))
        return;
    const int32_t kind = ListedKind(record);
    if (m_listed.contains(NameAndKind{record.name, kind, record.otherName})) {
        ++m_leftOut.repeated;
        return;
    }
    m_links = m_links || kind == FileItemTypeLink;
    m_twoReadings = m_twoReadings || !record.otherName.empty();
    m_entries.Add(record);
    m_listed.insert(m_entries.Size() - 1);
    m_mlsdEntryLast = m_layout.serverType == ServerTypeMlsd;
}

void ListingReader::SettleNames()
{
    const ListingEntries& entries = m_entries;
    std::vector<bool> dropped(entries.Size(), false);
    if (m_twoReadings) {
        // A server names no two entries of a kind alike, and a row of one
        // reading names its entry for certain: rows that read two ways and
        // meet on their favoured name and kind, or meet such a row, are
        // named by their other readings; the first of them keeps the
        // favoured one to try next, which no two may try.
        std::unordered_map<std::string, int> favoured;
        std::unordered_set<std::string> certain;
        for (size_t entry = 0; entry < entries.Size(); ++entry) {
            if (ReadsTwoWays(entries, entry))
                ++favoured[KeyOf(entries, entry)];
            else if (entries.Utf8OtherName(entry).empty())
                certain.insert(KeyOf(entries, entry));
        }
        std::unordered_set<std::string> tried;
        for (size_t entry = 0; entry < entries.Size(); ++entry) {
            if (!ReadsTwoWays(entries, entry))
                continue;
            const std::string key = KeyOf(entries, entry);
            if (favoured[key] < 2 && !certain.contains(key))
                continue;
            m_entries.Rename(entry, OtherOf(entries, entry),
                             tried.insert(key).second ? NameOf(entries, entry) : std::string());
        }
    }
    if (m_links)
        SettleLinkNames(dropped);
    // A name listed twice as one kind names one entry: the first stands.
    // The folder's own row read by its time-led name yields to a row of a
    // folder of that name, wherever it stands: that row was the folder
    // itself, or the same folder, whichever way the server dates.
    std::unordered_set<std::string> listed;
    for (size_t entry = 0; entry < entries.Size(); ++entry)
        if (!dropped[entry] && !IsFolderItself(entries, entry))
            listed.insert(KeyOf(entries, entry));
    std::unordered_set<std::string> kept;
    for (size_t entry = 0; entry < entries.Size(); ++entry) {
        if (dropped[entry])
            continue;
        if (IsFolderItself(entries, entry) && listed.contains(KeyOf(entries, entry))) {
            dropped[entry] = true;
        } else if (!kept.insert(KeyOf(entries, entry)).second) {
            dropped[entry] = true;
            ++m_leftOut.repeated;
        }
    }
    if (m_twoReadings) {
        // The other reading is tried only where the server has no entry of
        // the first: never as a name that the listing gives an entry of its
        // kind, which would be searched twice, or in place of the one
        // refused. An entry of another kind of that name takes nothing from
        // it: a piece of a name may have forged its row, and no server
        // holds a file and a folder of one name.
        std::unordered_set<std::string> names;
        for (size_t entry = 0; entry < entries.Size(); ++entry)
            if (!dropped[entry])
                names.insert(KeyOf(entries, entry));
        for (size_t entry = 0; entry < entries.Size(); ++entry)
            if (!dropped[entry] && ReadsTwoWays(entries, entry) &&
                names.contains(KeyOf(OtherOf(entries, entry), entries.Kind(entry))))
                m_entries.Rename(entry, NameOf(entries, entry), std::string());
    }
    m_entries.Drop(dropped);
    m_links = m_twoReadings = false;
}

void ListingReader::SettleLinkNames(std::vector<bool>& dropped)
{
    // A walk that copied or entered an entry of another kind by a link's
    // name would follow the link: such an entry keeps only a reading that
    // names no link, or is dropped and counted by its kind and name (a
    // folder whose reading left would be the folder itself too: it may
    // have been the folder of the time-led name). An entry that keeps a
    // reading loses nothing: the walk tries it.
    const ListingEntries& entries = m_entries;
    std::unordered_set<std::string> linkNames;
    for (size_t entry = 0; entry < entries.Size(); ++entry) {
        if (entries.Kind(entry) != FileItemTypeLink)
            continue;
        linkNames.insert(NameOf(entries, entry));
        if (!entries.Utf8OtherName(entry).empty())
            linkNames.insert(OtherOf(entries, entry));
    }
    for (size_t entry = 0; entry < entries.Size(); ++entry) {
        if (entries.Kind(entry) == FileItemTypeLink)
            continue;
        const bool nameLinked = linkNames.contains(NameOf(entries, entry));
        const bool otherLinked = !entries.Utf8OtherName(entry).empty() && linkNames.contains(OtherOf(entries, entry));
        if (nameLinked && ReadsTwoWays(entries, entry) && !otherLinked) {
            m_entries.Rename(entry, OtherOf(entries, entry), std::string());
        } else if (nameLinked) {
            dropped[entry] = true;
            m_leftOut.CountLinkNamed(entries.Kind(entry) == FileItemTypeDirectory, NameOf(entries, entry));
        } else if (otherLinked) {
            m_entries.Rename(entry, NameOf(entries, entry), std::string());
        }
    }
}

void ListingReader::RemoveLastEntry()
{
    m_listed.erase(m_entries.Size() - 1);
    m_entries.RemoveLast();
}

}  // namespace qor
