/*
 * Turns search result items into one-line records of fifteen fields parted by "|" and back, and
 * exports them as paths or detailed lines. WriteFieldsAfterPath fixes the order of the fields and
 * ParseFields reads them by index, so the two must change together. The batch appends write
 * through the record file and then sync the count, because reads are bounded by m_count.
 * SaveResults reads through ReadItems in ranges and passes each formatted row to a text writer.
 */
#include "search/ResultItemFile.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include "search/AttributeLetters.h"
#include "search/GuardedSave.h"
#include "search/RecordFields.h"
#include "search/RecordTextEscape.h"
#include "util/ovConverter/Utf16Text.h"

namespace qor {

using record::AppendNumber;
using record::ReadUnsigned;

namespace {

constexpr std::uint64_t kNoTime = std::numeric_limits<std::uint64_t>::max();
// Records a save reads at a time.
constexpr std::uint64_t kSaveRange = 65536;
const wxString kEmptyColumn = "-";
// In the Name field: the name is the full path's last component, which most
// names are. Escaping never writes it, since it doubles a backslash.
constexpr std::u16string_view kNameFromPath = u"\\/";

// Whether the name can be stored as kNameFromPath.
bool NameEndsPath(std::u16string_view name, std::u16string_view fullPath)
{
    // For "/a/b.txt" and "b.txt" the unit at 8 - 5 - 1 = 2 is the slash, so the name can be left
    // out. The path must be longer than the name, or that index would wrap, and a name holding a
    // slash could not be recovered from the last component.
    return !name.empty() && name.find(u'/') == std::u16string_view::npos && fullPath.size() > name.size() &&
           fullPath.ends_with(name) && fullPath[fullPath.size() - name.size() - 1] == u'/';
}

void AppendText(std::u16string& out, std::u16string_view text)
{
    if (text.empty())
        out += u'-';
    else
        AppendEscaped(out, text);
}

void AppendText(std::string& out, std::u16string_view text)
{
    if (text.empty())
        out += '-';
    else
        StoreEscaped(out, text);
}

// ASCII units, in either form of a record.
template <class Text>
void AppendAscii(Text& out, std::u16string_view ascii)
{
    for (const char16_t unit : ascii)
        out += static_cast<typename Text::value_type>(unit);
}

template <class Text>
void AppendFlag(Text& out, std::uint8_t flag)
{
    out += flag != 0 ? '1' : '0';
}

// Rows mostly share their attributes, and the letters are slow to make.
std::u16string_view AttributeLetters(std::uint64_t attributes)
{
    thread_local std::uint64_t lastAttributes = 0;
    // Starts with the letters of 0 to match lastAttributes. The view returned points into this
    // string and holds until the thread asks for other attributes.
    thread_local std::u16string lastLetters = ToUtf16(FileAttributesToLetters(0));
    if (attributes != lastAttributes) {
        lastLetters = ToUtf16(FileAttributesToLetters(attributes));
        lastAttributes = attributes;
    }
    return lastLetters;
}

// Seconds since 1970; no date, and dates before 1970, as the all-ones value.
std::uint64_t TimeToRecord(SearchTime time)
{
    if (!IsValidTime(time) || time < 0)
        return kNoTime;
    // Milliseconds are cut to whole seconds: 1999 is stored as 1 and read back as 1000.
    return static_cast<std::uint64_t>(time / 1000);
}

template <class Char>
SearchTime ReadTime(std::basic_string_view<Char> field)
{
    const record::Number number = record::ReadNumber(field);
    if (!number.valid)
        return 0;
    // Tested before the range check, which would otherwise turn the all-ones value into 0 instead
    // of no date.
    if (!number.negative && number.value == kNoTime)
        return kInvalidTime;
    // Larger values would overflow when multiplied by 1000 below.
    if (number.value > static_cast<std::uint64_t>(std::numeric_limits<SearchTime>::max() / 1000))
        return 0;
    const auto ms = static_cast<SearchTime>(number.value) * 1000;
    return number.negative ? -ms : ms;
}

std::u16string ReadText(std::u16string_view field)
{
    // "-" stands for an empty text, as AppendText writes it.
    return field == u"-" ? std::u16string() : Unescape(field);
}

template <typename Field>
void ReadTextInto(Field& target, std::u16string_view field)
{
    // Most texts hold nothing escaped: store them without a copy.
    if (field.find(u'\\') == std::u16string_view::npos && field != u"-")
        SearchResultItem::Store(target, field);
    else
        SearchResultItem::Store(target, ReadText(field));
}

// The date in local time in the locale's form; "-" on 31 December 1969.
wxString LocalDateText(SearchTime time)
{
    const wxDateTime date{wxLongLong(time)};
    // The test is on the local date, so which times count depends on the time zone: time 0 falls
    // on this day west of Greenwich and on 1 January 1970 east of it.
    if (date.GetYear() == 1969 && date.GetMonth() == wxDateTime::Dec && date.GetDay() == 31)
        return kEmptyColumn;
    return date.Format("%c");
}

wxString FormatExportTime(SearchTime time)
{
    // Rows often share their times, and the locale's form is slow to make.
    thread_local SearchTime lastTime = kInvalidTime;
    thread_local wxString lastText;
    // Handled before the cache, whose initial lastTime is the invalid time with an empty text.
    if (!IsValidTime(time))
        return kEmptyColumn;
    if (time == lastTime)
        return lastText;
    // The time is noted once its text is: a text that could not be made
    // never stands for it.
    lastText = LocalDateText(time);
    lastTime = time;
    return lastText;
}

wxString OrDash(const wxString& text)
{
    return text.empty() ? kEmptyColumn : text;
}

}  // namespace

bool ResultItemFile::Create(const wxString& folder)
{
    return CreateIn(folder, "_PDV");
}

bool ResultItemFile::OpenExisting(const wxString& path)
{
    Release();
    // The path is noted before the checks, so it stays set even if the file is missing or cannot
    // be opened; m_file takes the new file only once it is open.
    m_explicitPath = path;
    m_useExplicitPath = true;
    if (!wxFileName::FileExists(path))
        return false;
    auto file = std::make_unique<RecordFile>(path, false);
    if (!file->Open(false))
        return false;
    m_file = std::move(file);
    return true;
}

namespace {

// The fields of an item's record after its full path, as units or straight
// in their stored form; the Name as kNameFromPath when `nameFromPath`.
template <class Text>
void WriteFieldsAfterPath(Text& out, const SearchResultItem& item, bool nameFromPath)
{
    // Begins with the separator that ends the path field, so the caller puts the path in front.
    // StoreFoundFile counts these separators to find the match count, and expects Checked right
    // after it.
    out += '|';
    AppendNumber(out, item.Size);
    out += '|';
    AppendText(out, AttributeLetters(item.Attributes));
    for (const SearchTime time : {item.Created, item.Modified, item.Accessed}) {
        out += '|';
        AppendNumber(out, TimeToRecord(time));
    }
    out += '|';
    AppendNumber(out, item.MatchCount, 10);
    for (const std::uint8_t flag : {item.Checked, item.Summary, item.Processed}) {
        out += '|';
        AppendFlag(out, flag);
    }
    out += '|';
    if (nameFromPath)
        AppendAscii(out, kNameFromPath);
    else
        AppendText(out, SearchResultItem::View(item.Name));
    out += '|';
    AppendFlag(out, item.Marked);
    out += '|';
    // Written as unsigned: a Kind of -1 becomes 4294967295, and ParseFields casts it back through
    // 32 bits to -1.
    AppendNumber(out, static_cast<std::uint32_t>(item.Kind), 10);
    out += '|';
    AppendText(out, SearchResultItem::View(item.RemotePath));
    out += '|';
    AppendText(out, SearchResultItem::View(item.LocalCopyName));
}

template <class Text>
void WriteRecord(Text& out, const SearchResultItem& item)
{
    const std::u16string_view fullPath = SearchResultItem::View(item.FullPath);
    AppendText(out, fullPath);
    WriteFieldsAfterPath(out, item, NameEndsPath(SearchResultItem::View(item.Name), fullPath));
}

}  // namespace

std::u16string ResultItemFile::FormatRecord(const SearchResultItem& item)
{
    std::u16string out;
    out.reserve(128);
    WriteRecord(out, item);
    return out;
}

void ResultItemFile::StoreFoundFile(FoundFileRecords& found, const SearchResultItem& item)
{
    std::string& out = found.item;
    // The name is always stored as taken from the path, so the item's name must be the last
    // component of the path that will precede these fields. `found.item` has to be empty on entry,
    // since the search below starts at its first byte.
    WriteFieldsAfterPath(out, item, true);
    // Text fields hold "|" escaped: the separators are the only "|" bytes.
    constexpr std::size_t kCountField = 6;
    std::size_t at = 0;
    // Each pass steps past one separator. After six, `at` is the first digit of the match count:
    // size, attributes and three times come before it.
    for (std::size_t field = 0; field < kCountField; ++field)
        at = out.find('|', at) + 1;
    found.countAt = at;
    found.checkedAt = out.find('|', at) + 1;
    // If the count 12 starts at byte 40, its closing separator is at 42, so checkedAt is 43 and
    // the width is 43 - 1 - 40 = 2.
    found.countDigits = found.checkedAt - 1 - at;
    out += RecordFile::StoredLineEnd;
}

void ResultItemFile::SetChecked(FoundFileRecords& found, bool checked)
{
    // A flag is a single byte, so overwriting it moves nothing else in the record.
    found.item[found.checkedAt] = checked ? '1' : '0';
}

void ResultItemFile::SetMatchCount(FoundFileRecords& found, std::uint64_t count)
{
    std::string digits;
    AppendNumber(digits, count, 10);
    // Only a count of the same width is put in, which keeps checkedAt and the record's length
    // valid. With two digits stored, 57 replaces 12, while 100 leaves the record unchanged.
    if (digits.size() == found.countDigits)
        found.item.replace(found.countAt, digits.size(), digits);
}

namespace {

// The units of a field: a record that is all ASCII is read as its bytes,
// which are its units; its texts are widened into `buffer`.
std::u16string_view Units(std::u16string_view field, std::u16string&)
{
    return field;
}

std::u16string_view Units(std::string_view field, std::u16string& buffer)
{
    // Widening each byte is right for ASCII only, which ReadItems checks first. The view lasts
    // until the buffer is used for the next field.
    buffer.assign(field.begin(), field.end());
    return buffer;
}

bool IsAscii(std::string_view bytes)
{
    std::uint64_t high = 0;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        // Gathers the bits of all bytes and tests once at the end: a byte outside ASCII has its
        // top bit set, and the mask picks that bit of each of the eight bytes.
        high |= word;
    }
    for (; at < bytes.size(); ++at)
        high |= static_cast<unsigned char>(bytes[at]);
    return (high & 0x8080808080808080u) == 0;
}

// Fills the fields of `item` that `fields` names (item_field bits) from a
// record's text; fields after the last one named are not looked at.
template <class Char>
void ParseFields(std::basic_string_view<Char> text, SearchResultItem& item, std::uint32_t fields,
                 std::u16string& buffer)
{
    // Index of the highest bit asked for: bits 0 and 6 give a width of 7, so `last` is 6 and the
    // walk ends after the match count.
    const auto last = static_cast<std::size_t>(std::bit_width(fields)) - 1;
    record::ForEachFieldOf(text, Char{'|'}, [&](std::size_t index, std::basic_string_view<Char> field) {
        // Skips a field not asked for; returning false ends the walk.
        if ((fields >> index & 1) == 0)
            return index < last;
        switch (index) {
        case 0: ReadTextInto(item.FullPath, Units(field, buffer)); break;
        case 1: item.Size = ReadUnsigned(field); break;
        case 2: item.Attributes = LettersToFileAttributes(Units(field, buffer)); break;
        case 3: item.Created = ReadTime(field); break;
        case 4: item.Modified = ReadTime(field); break;
        case 5: item.Accessed = ReadTime(field); break;
        case 6: item.MatchCount = ReadUnsigned(field); break;
        case 7: item.Checked = ReadUnsigned(field) != 0; break;
        case 8: item.Summary = ReadUnsigned(field) != 0; break;
        case 9: item.Processed = ReadUnsigned(field) != 0; break;
        case 10: {
            const std::u16string_view name = Units(field, buffer);
            if (name == kNameFromPath) {
                // The path is field 0 and has been read by now if it was asked for. Whoever asks
                // for the name must ask for the path too, or a name stored this way comes out
                // empty.
                const std::u16string_view path = SearchResultItem::View(item.FullPath);
                SearchResultItem::Store(item.Name, path.substr(path.rfind(u'/') + 1));
            } else {
                ReadTextInto(item.Name, name);
            }
            break;
        }
        case 11: item.Marked = ReadUnsigned(field) != 0; break;
        case 12: item.Kind = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(field))); break;
        case 13: ReadTextInto(item.RemotePath, Units(field, buffer)); break;
        case 14: ReadTextInto(item.LocalCopyName, Units(field, buffer)); break;
        }
        return index < last;  // later fields are ignored
    });
}

}  // namespace

void ResultItemFile::ParseRecord(std::u16string_view text, SearchResultItem& item)
{
    std::u16string buffer;
    ParseFields(text, item, item_field::kAll, buffer);
}

bool ResultItemFile::AppendItem(const SearchResultItem& item)
{
    return AppendRecord(FormatRecord(item), true);
}

bool ResultItemFile::AppendFormatted(const std::vector<std::u16string>& texts, std::vector<std::uint64_t>& records)
{
    if (!m_file)
        return false;
    // Taken before the append, as this is the number the first new record gets.
    const std::uint64_t first = m_file->GetCount();
    const bool appended = m_file->AppendMany(texts, true);
    // Done even if the append failed, so `records` lists whatever did get into the file.
    NumberNewRecords(first, records);
    return appended;
}

void ResultItemFile::NumberNewRecords(std::uint64_t first, std::vector<std::uint64_t>& records)
{
    SyncCount();
    for (std::uint64_t record = first; record < m_count; ++record)
        records.push_back(record);
}

bool ResultItemFile::AppendItems(const std::vector<SearchResultItem>& items, std::vector<std::uint64_t>& records)
{
    if (!m_file)
        return false;
    // Formatted straight into the bytes of one write: no text per record.
    std::string stored;
    stored.reserve(items.size() * 160);
    std::vector<std::uint64_t> ends;
    ends.reserve(items.size());
    for (const SearchResultItem& item : items) {
        WriteRecord(stored, item);
        stored += RecordFile::StoredLineEnd;
        // Ends are running totals that include the line end: records of 120 and 130 bytes give 120
        // and 250.
        ends.push_back(stored.size());
    }
    const std::uint64_t first = m_file->GetCount();
    const bool appended = m_file->AppendStoredRecords(stored, ends);
    NumberNewRecords(first, records);
    return appended;
}

bool ResultItemFile::AppendStoredItem(std::string_view stored, std::uint64_t& record)
{
    if (!m_file)
        return false;
    const std::uint64_t end = stored.size();
    // The number is set before the write, so it means a record only if the call returns true.
    record = m_file->GetCount();
    const bool appended = m_file->AppendStoredRecords(stored, std::span(&end, 1));
    SyncCount();
    return appended;
}

bool ResultItemFile::AppendRecords(const std::vector<std::u16string>& texts, std::vector<std::uint64_t>& records)
{
    return AppendFormatted(texts, records);
}

bool ResultItemFile::AppendRecordText(std::u16string_view text)
{
    SearchResultItem item;
    // The text is parsed and formatted again, so what is stored has this class's own form, with
    // missing fields at the item's defaults and extra ones dropped.
    ParseRecord(text, item);
    return AppendItem(item);
}

bool ResultItemFile::ReadItem(std::uint64_t record, SearchResultItem& item) const
{
    // Cleared first: a record that cannot be read leaves an empty item, not the caller's old one.
    item = SearchResultItem();
    std::u16string text;
    if (record >= m_count || !m_file || !m_file->Read(record, text))
        return false;
    ParseRecord(text, item);
    return true;
}

bool ResultItemFile::ReadItems(std::uint64_t first, std::uint64_t count,
                               const std::function<void(std::uint64_t, const SearchResultItem&)>& take,
                               std::uint32_t fields) const
{
    // Testing `first` beforehand keeps m_count - first from wrapping. An empty range at the very
    // end is allowed.
    if (!m_file || first > m_count || count > m_count - first)
        return false;
    SearchResultItem item;
    std::u16string units;
    std::u16string buffer;
    return m_file->ReadStoredRange(first, count, [&](std::uint64_t record, std::string_view stored) {
        // One item serves the whole range, so fields not asked for are empty and `take` must copy
        // what it wants to keep.
        item.Clear();
        // Most records are ASCII: their bytes are parsed without decoding.
        if (IsAscii(stored)) {
            ParseFields(stored, item, fields, buffer);
        } else {
            RecordFile::ReadUnits(stored, units);
            ParseFields(std::u16string_view(units), item, fields, buffer);
        }
        take(record, item);
    });
}

bool ResultItemFile::UpdateItem(std::uint64_t record, const SearchResultItem& item)
{
    if (record >= m_count || !m_file)
        return false;
    return m_file->Rewrite(record, FormatRecord(item), true);
}

bool ResultItemFile::LoadTextFile(const wxString& path)
{
    wxTextFile text;
    if (!wxFileName::FileExists(path) || !text.Open(path, wxConvAuto()))
        return false;
    for (std::size_t line = 0; line < text.GetLineCount(); ++line)
        AppendRecordText(ToUtf16(text[line]));
    return true;
}

wxString ResultItemFile::GetItemPath(const SearchResultItem& item, bool& remote)
{
    // Any remote path makes the item remote, even if its Kind then gives no path and the result is
    // empty.
    remote = item.RemotePath[0] != u'\0';
    if (!remote)
        return item.GetFullPath();
    // No separator is put between the two, so the remote path has to end with its own.
    if (item.Kind == IK_REMOTE_FILE)
        return item.GetRemotePath() + item.GetName();
    if (item.Kind == IK_REMOTE_FOLDER)
        return item.GetRemotePath();
    return {};
}

bool ResultItemFile::GetRecordPath(std::u16string_view record, wxString& path, bool& remote)
{
    SearchResultItem item;
    ParseRecord(record, item);
    path = GetItemPath(item, remote);
    return !path.empty();
}

wxString ResultItemFile::FormatSize(std::uint64_t size)
{
    // The largest value stands for a size that is not known.
    if (size == std::numeric_limits<std::uint64_t>::max())
        return kEmptyColumn;
    if (size < 1024)
        return std::to_string(size) + " B";
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    double scaled = static_cast<double>(size) / 1024.0;
    std::size_t unit = 0;
    // 1536 stays at 1.5 KB. For 1048576, `scaled` starts at 1024.0, passes one limit and becomes
    // 1.0 MB. The unit test stops at TB, so larger sizes just show a bigger number.
    for (std::uint64_t limit = 1024ull * 1024; unit < 3 && size >= limit; limit *= 1024, ++unit)
        scaled /= 1024.0;
    // As the C locale writes it; the toolkit's way ends the program when
    // memory runs out.
    char number[32];
    const char* end = std::to_chars(number, number + sizeof number, scaled, std::chars_format::fixed, 1).ptr;
    return std::string(number, static_cast<std::size_t>(end - number)) + " " + kUnits[unit];
}

wxString ResultItemFile::FormatDetailedLine(const SearchResultItem& item)
{
    // The name already has its own column, so a remote file shows its remote path alone here.
    const wxString path = item.Kind == IK_REMOTE_FILE ? item.GetRemotePath() : item.GetFullPath();
    wxString line;
    line << OrDash(item.GetName()) << ", " << OrDash(path) << ", " << FormatSize(item.Size) << ", "
         << FormatExportTime(item.Created) << ", " << FormatExportTime(item.Modified) << ", "
         << FormatExportTime(item.Accessed) << ", " << OrDash(FileAttributesToLetters(item.Attributes));
    return line;
}

platform::WriteOutcome ResultItemFile::SaveResults(const wxString& path, const wxString& header, bool detailed,
                                                   const std::atomic<bool>* stop) const
{
    platform::TextFileWriter writer;
    writer.SetStop(stop);
    return GuardedSave(writer, path, [&] {
        if (!writer.Open(path))
            return writer.NotWritten();
        writer.Write(header);
        errno = 0;  // a record that cannot be read leaves the reason
        const auto write = [&writer, detailed](std::uint64_t, const SearchResultItem& item) {
            wxString line;
            if (detailed) {
                // Summary rows leave the line empty and are thus skipped below; in the plain form,
                // rows without a path are skipped the same way.
                if (!item.Summary)
                    line = FormatDetailedLine(item);
            } else {
                bool remote = false;
                line = GetItemPath(item, remote);
            }
            if (!line.empty())
                writer.Write(line + "\r\n");
        };
        // In ranges, so that a write given up stops the reading too.
        bool read = true;
        // With 100000 records it reads 65536 and then 34464. If the writer stops writing, the loop
        // ends with `read` still true and Commit gives the outcome.
        for (std::uint64_t first = 0; read && first < m_count && writer.IsWriting(); first += kSaveRange)
            read = ReadItems(first, std::min(kSaveRange, m_count - first), write);
        // Rows that cannot be read back are never saved as the result.
        if (!read)
            return writer.NotRead(errno);
        return writer.Commit();
    });
}

}  // namespace qor
