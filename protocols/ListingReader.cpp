#include "protocols/ListingReader.h"

#include <utility>

#include <wx/string.h>

#include "protocols/ListFields.h"
#include "protocols/ListLineParser.h"
#include "protocols/ListedName.h"
#include "protocols/ListingHeadings.h"
#include "protocols/ToNetFileItem.h"

namespace qor {

namespace {

bool StartsWithWhite(std::string_view line)
{
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

constexpr std::string_view kBreaks("\r\n", 2);
constexpr std::string_view kBreaksAndNul("\r\n\0", 3);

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
    m_state = ListParserState();
    m_unixDatesSettled = false;
    m_firstLine = true;
}

void ListingReader::Finish()
{
    if (ReadsUnixRows(m_layout.serverType))
        SettleUnixDates();
    m_lines.Finish();
    if (m_vmsPending) {
        m_vmsPending = false;
        ReadLine(std::exchange(m_vmsPendingLine, std::string()));
    }
    // The names are looked up only while the listing is read.
    m_listed = NoNames();
}

void ListingReader::Clear()
{
    m_lines.Clear();
    m_vmsPendingLine = std::string();
    m_vmsPending = false;
    m_mlsdEntryLast = m_inCutMlsdName = m_afterBrokenRow = false;
    m_listed = NoNames();
}

void ListingReader::SettleUnixDates()
{
    // `ls` dates a recent entry by its time and an old one by its year
    // alone, whatever its name; a server that dates by year and time does so
    // on every row. One row dated as `ls` dates settles it, and the rest
    // need not be read; so does a row of year and time naming anything but
    // the folder itself, whose rows are passed over without a word. A line
    // holding a line break is a name's, which settles nothing: on a CR LF
    // server no name changes other rows.
    bool ls = false;
    bool yearAndTime = false;
    m_lines.Look([&](std::string_view line) {
        if (line.find_first_of(kBreaksAndNul) != std::string_view::npos || MayBeWindowsRow(m_layout.serverType, line))
            return true;
        const UnixDateForm form = UnixDateFormOf(line);
        ls = form == UnixDateForm::Ls;
        yearAndTime = yearAndTime || form == UnixDateForm::YearAndTime;
        return !ls;
    });
    m_state.yearAndTime = !ls;
    m_unixDatesSettled = ls || yearAndTime;
}

void ListingReader::TakeLine(std::string_view line)
{
    // A blank line gives nothing, whatever the listing's layout: a server
    // may end its listing with one.
    if (line.empty())
        return;
    if (m_layout.serverType != ServerTypeVms) {
        ReadLine(line);
        return;
    }
    if (m_vmsPending) {
        m_vmsPending = false;
        std::string pending = std::exchange(m_vmsPendingLine, std::string());
        // Only a line of details, which starts blank, completes the name
        // before it; any other line is a row of its own, which no name
        // cut short may take.
        if (StartsWithWhite(line)) {
            ReadLine(pending.append(line));
            return;
        }
        ReadLine(pending);
    }
    const size_t semicolon = line.find(';');
    if (semicolon != std::string_view::npos && line.find(' ', semicolon) == std::string_view::npos) {
        // The entry's name filled its line: its details follow.
        m_vmsPendingLine.assign(line);
        m_vmsPending = true;
        return;
    }
    ReadLine(line);
}

void ListingReader::ReadLine(std::string_view line)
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
    const ListParserState before = m_state;
    ListLineRecord record;
    Reading reading = Parse(row, record);
    const long rows = broken ? RowsIn(line) : 0;
    if (broken && reading == Reading::Heading)
        reading = Reading::Unreadable;
    if (broken && reading != Reading::Entry)
        m_state = before;
    if (m_layout.serverType == ServerTypeMlsd && reading == Reading::Unreadable &&
        (m_mlsdEntryLast || m_inCutMlsdName) && !StartsWithMlsdFact(row)) {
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
        // blank line but a row left out. A line of nothing but line breaks
        // is no row at all: after a row counted for its line break, it is
        // the rest of that row's name.
        if (!m_afterBrokenRow || line.find_first_not_of(kBreaks) != std::string_view::npos)
            m_leftOut.lineBreaks += rows;
        m_afterBrokenRow = true;
        return;
    }
    if (reading == Reading::Heading)
        return;
    m_afterBrokenRow = false;
    if (reading == Reading::Unreadable)
        ++m_leftOut.unreadable;
    else
        AddEntry(record);
}

ListingReader::Reading ListingReader::Parse(std::string_view line, ListLineRecord& record)
{
    const bool firstLine = std::exchange(m_firstLine, false);
    if (ParseListLine(m_state, m_layout.filterSet, firstLine, m_layout.serverType, m_layout.nameIndex,
                      m_layout.sizeIndex, record, ListingBytesAsUtf8(line)))
        return Reading::Entry;
    return GivesNoEntry(m_layout.serverType, line, firstLine, m_layout.folder) ? Reading::Heading
                                                                               : Reading::Unreadable;
}

long ListingReader::RowsIn(std::string_view line)
{
    ListParserState state = m_state;
    long rows = 1;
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

void ListingReader::AddEntry(const ListLineRecord& record)
{
    // A size of more digits than any file has is no size: the row is left
    // out, though it is a whole row and no piece of a name.
    if (IsSaturated(record.size)) {
        ++m_leftOut.unreadable;
        return;
    }
    const ListedName named =
        ClassifyListedName(record.name, m_layout.serverType == ServerTypeAs400, record.isMember);
    if (named == ListedName::FolderItself) {
        // Servers list the folder itself and its parent as folders; a row
        // of another kind so named is no such row. Nor is a row whose name
        // only a reading of its date made "." or "..", while no other row
        // of the listing settles that reading.
        if (!record.isDirectory || record.isLink)
            ++m_leftOut.pathNames;
        else if (record.timeAfterYear && !m_unixDatesSettled)
            ++m_leftOut.unsureDates;
        return;
    }
    if (!m_leftOut.CountUnlessEntry(named))
        return;
    if (m_listed.contains(NameAndKind{record.name, ListedKind(record)})) {
        ++m_leftOut.repeated;
        return;
    }
    m_entries.Add(record);
    m_listed.insert(m_entries.Size() - 1);
    m_mlsdEntryLast = m_layout.serverType == ServerTypeMlsd;
}

void ListingReader::RemoveLastEntry()
{
    m_listed.erase(m_entries.Size() - 1);
    m_entries.RemoveLast();
}

}  // namespace qor
