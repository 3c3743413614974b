// Listing layouts of non-Unix hosts: AS/400, MVS, OpenVMS, OS-9, Stratus
// VOS, Tandem Guardian, HP 3000 MPE and plain name lists.
#include <algorithm>

#include "protocols/ListFields.h"
#include "protocols/ListParsers.h"

namespace qor {

namespace {

void SetDate(ListLineRecord& record, int32_t year, int32_t month, int32_t day)
{
    record.year = year;
    record.month = month;
    record.day = day;
}

// "19-Mar-97": day, month name and two-digit year, when part 1 names a month.
void ReadDayMonthNameYear(std::string_view text, ListLineRecord& record)
{
    std::string_view part;
    GetField(text, "-", 1, part);
    const int month = LookupMonth(part);
    if (month == 0)
        return;
    record.month = month;
    GetFieldInt(text, "-", 0, record.day);
    int32_t year = 0;
    if (GetFieldInt(text, "-", 2, year))
        record.year = YearRuleY1(year);
}

bool IsMemberName(std::string_view name)
{
    if (name.empty() || name.size() > 8)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#' || c == '$' || c == '@';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// HP 3000 columns: skips white space, then takes the text up to the next
// blank, at most `limit` characters, and moves past it.
std::string_view NextWord(std::string_view line, size_t& at, size_t limit)
{
    while (at < line.size() && IsWhite(line[at]))
        ++at;
    const size_t start = at;
    while (at < line.size() && at - start < limit && line[at] != ' ')
        ++at;
    return line.substr(start, at - start);
}

std::string_view TrimRightWhite(std::string_view text)
{
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool ParseAs400Line(const ListLineContext&, ListLineRecord& record, std::string_view line)
{
    record.isLink = IsLinkLine(line);
    const int n = CountFields(line, kBlankTab);
    if (n != 3 && n < 5)
        return false;
    int size = -1, date = -1, time = -1, type = 1, name = 2;
    if (n == 5)
        size = 0, date = 1, time = 2, type = 3, name = 4;
    else if (n > 5)
        size = 1, date = 2, time = 3, type = 4, name = 5;

    if (!ReadNameToEnd(line, name, record))
        return false;
    std::string_view field;
    GetField(line, kBlankTab, type, field);
    for (std::string_view dirType : {"*DIR", "*DDIR", "*LIB", "*FLR"})
        if (EqualsNoCase(field, dirType))
            record.isDirectory = true;
    record.isMember = EqualsNoCase(field, "*MEM");
    if (size >= 0 && GetField(line, kBlankTab, size, field) >= 0)
        record.size = ReadInt64(field);

    if (date < 0) {
        SetDate(record, 1970, 1, 1);
    } else {
        SetDate(record, 1990, 1, 1);
        GetField(line, kBlankTab, date, field, 20);
        if (field.find('/') != std::string_view::npos) {
            GetFieldInt(field, "/", 0, record.month);
            GetFieldInt(field, "/", 1, record.day);
            GetFieldInt(field, "/", 2, record.year);
        } else {
            GetFieldInt(field, "-", 0, record.year);
            GetFieldInt(field, "-", 1, record.month);
            GetFieldInt(field, "-", 2, record.day);
        }
        record.year = YearRuleY2(record.year);
    }
    if (time < 0) {
        record.hour = 0;
        record.minute = 0;
        record.second = -1;
    } else if (GetField(line, kBlankTab, time, field) >= 0) {
        ReadTime(field, ".:", 3, record);
    }
    return true;
}

bool ParseMvsLine(const ListLineContext&, ListLineRecord& record, std::string_view line)
{
    record.isLink = IsLinkLine(line);
    record.second = 0;
    const int n = CountFields(line, kBlankTab);
    if (n != 1 && n != 2 && n != 9 && n != 10)
        return false;
    if (n == 2 && !line.starts_with("Migrated"))
        return false;
    int name = 9, date = 2, time = -1, size = 4, organisation = 8;
    if (n == 9)
        name = 0, date = 3, time = 4, size = 5, organisation = -1;
    else if (n <= 2)
        name = n - 1, date = -1, size = -1, organisation = -1, record.second = -1;

    const bool nameIsLast = name == n - 1 && n > 1 && !record.isLink;
    if (nameIsLast ? !ReadNameToEnd(line, name, record) : !ReadNameField(line, kBlankTab, name, record))
        return false;
    if (n == 1 && (line[0] == ' ' || line[0] == '\t' || !IsMemberName(record.name)))
        return false;
    std::string_view field;
    if (organisation >= 0 && GetField(line, kBlankTab, organisation, field) >= 0)
        record.isDirectory = EqualsNoCase(field, "PO");
    record.size = -1;
    if (size >= 0 && GetField(line, kBlankTab, size, field) >= 0)
        record.size = ReadInt64(field);

    if (date < 0) {
        SetDate(record, 1970, 1, 1);
    } else {
        GetField(line, kBlankTab, date, field);
        if (CountFields(field, "/") < 2)
            return false;
        SetDate(record, 1990, 1, 1);
        GetFieldInt(field, "/", 0, record.year);
        GetFieldInt(field, "/", 1, record.month);
        GetFieldInt(field, "/", 2, record.day);
        record.year = YearRuleY2(record.year);
    }
    record.hour = 0;
    record.minute = 0;
    if (time >= 0) {
        GetField(line, kBlankTab, time, field);
        if (CountFields(field, ":") < 2)
            return false;
        ReadTime(field, ":", 3, record);
    }
    return true;
}

bool ParseVmsLine(const ListLineContext& context, ListLineRecord& record, std::string_view line)
{
    if (!ReadNameField(line, kBlankTab, context.NameColumn(0), record))
        return false;
    record.isDirectory = record.name.find(".DIR") != std::string::npos;
    std::string_view field;
    if (GetFieldPadded(line, kBlankTab, 1, field) >= 0)
        record.size = ReadInt64(field);
    SetDate(record, 1970, 1, 1);
    if (GetFieldPadded(line, kBlankTab, 2, field) >= 0)
        ReadDayMonthNameYear(field, record);
    if (GetFieldPadded(line, kBlankTab, 3, field) >= 0)
        ReadTime(field, ":", 3, record);
    return true;
}

bool ParseTandemLine(const ListLineContext& context, ListLineRecord& record, std::string_view line)
{
    if (!ReadNameField(line, kBlankTab, context.NameColumn(0), record))
        return false;
    std::string_view code;
    GetFieldPadded(line, kBlankTab, 1, code);
    if (StartsWithNoCase(record.name, "File") && StartsWithNoCase(code, "Code"))
        return false;
    std::string_view field;
    if (GetFieldPadded(line, kBlankTab, context.SizeColumn(2), field) >= 0)
        record.size = ReadInt64(field);
    SetDate(record, 1970, 1, 1);
    if (GetFieldPadded(line, " ", 3, field) >= 0)
        ReadDayMonthNameYear(field, record);
    if (GetFieldPadded(line, " ", 4, field) >= 0)
        ReadTime(field, ":", 3, record);
    return true;
}

bool ParseVosLine(const ListLineContext& context, ListLineRecord& record, std::string_view line)
{
    ListParserState& state = context.state;
    if (state.vosSection == VosSection::None) {
        if (line.find("Files:") != std::string_view::npos)
            state.vosSection = VosSection::Files;
        if (line.find("Dirs:") != std::string_view::npos)
            state.vosSection = VosSection::Dirs;
        if (line.find("Links:") != std::string_view::npos)
            state.vosSection = VosSection::Links;
        if (state.vosSection != VosSection::None) {
            state.vosExpected = 0;
            GetFieldInt(line, " ", 1, state.vosExpected);
        }
        return false;
    }
    if (state.vosExpected <= 0) {
        state.vosSection = VosSection::None;
        return false;
    }

    int size = 1, date = 3, time = 4, name = 5;
    if (state.vosSection == VosSection::Dirs)
        size = 1, date = 2, time = 3, name = 4;
    else if (state.vosSection == VosSection::Links)
        size = -1, date = 0, time = 1, name = 2;
    std::string_view field;
    if (GetField(line, " ", date, field) >= 0) {
        GetFieldInt(field, "-", 0, record.year);
        GetFieldInt(field, "-", 1, record.month);
        GetFieldInt(field, "-", 2, record.day);
        record.year = YearRuleY3(record.year);
    }
    if (GetField(line, " ", time, field) >= 0)
        ReadTime(field, ":", 3, record);
    if (size >= 0 && GetField(line, kBlankTab, size, field) >= 0)
        record.size = ReadInt(field);
    record.isLink = state.vosSection == VosSection::Links;
    record.isDirectory = state.vosSection == VosSection::Dirs;
    if (!ReadNameToEnd(line, name, record))
        return false;
    if (--state.vosExpected == 0)
        state.vosSection = VosSection::None;
    return true;
}

bool ParseOs9000Line(const ListLineContext&, ListLineRecord& record, std::string_view line)
{
    record.isLink = IsLinkLine(line);
    if (line[0] != ' ' && line[0] != '\t')
        return false;
    if (CountFields(line, kBlankTab) < 7 || !ReadNameToEnd(line, 6, record))
        return false;
    std::string_view field;
    if (GetField(line, kBlankTab, 3, field) >= 0 && !field.empty())
        record.isDirectory = field[0] == 'd' || field[0] == 'D';
    if (GetField(line, kBlankTab, 5, field) >= 0)
        record.size = ReadInt64(field);
    if (GetField(line, kBlankTab, 1, field) >= 0) {
        int32_t year = 0;
        record.year = GetFieldInt(field, " /", 0, year) ? YearRuleY1(year) : 1900;
        GetFieldInt(field, " /", 1, record.month);
        GetFieldInt(field, " /", 2, record.day);
    }
    if (GetField(line, kBlankTab, 2, field) >= 0) {
        record.hour = ReadInt(field.substr(0, 2));
        if (field.size() > 2)
            record.minute = ReadInt(field.substr(2, 2));
    }
    record.second = 0;
    return true;
}

bool ParseHp3000Line(const ListLineContext& context, ListLineRecord& record, std::string_view line)
{
    record.Clear();
    if (!context.filterSet && line[0] != ' ')
        return false;
    size_t at = 0;
    while (at < line.size() && IsWhite(line[at]))
        ++at;
    const size_t indentation = at;
    const std::string_view text = line.substr(at);
    if (text.starts_with("SIZE"))
        context.state.hp3000SizeColumn = static_cast<int32_t>(indentation);
    for (std::string_view heading : {"CODE", "PATH", "SIZE", "ACCOUNT=", "FILENAME"})
        if (text.starts_with(heading))
            return false;
    if (text.empty())
        return false;

    std::string_view name;
    if (context.filterSet)
        name = TrimRightWhite(NextWord(line, at, kAnyLength));
    if (indentation < 5)
        NextWord(line, at, 5);
    at = std::min(line.size(), static_cast<size_t>(context.state.hp3000SizeColumn));
    static constexpr size_t kColumnWidths[] = {6, 3, 10, 10, 3, 7, 2, 2};
    for (size_t i = 0; i < 8; ++i) {
        const std::string_view word = NextWord(line, at, kColumnWidths[i]);
        if (i == 2)
            record.size = ReadInt64(word);
    }
    if (!context.filterSet)
        name = TrimRightWhite(NextWord(line, at, kAnyLength));
    if (name.find('/') != std::string_view::npos) {
        name.remove_suffix(1);
        record.isDirectory = true;
    }
    record.name.assign(name);
    return !record.name.empty();
}

bool ParseNameOnlyLine(const ListLineContext& context, bool bs2000, ListLineRecord& record, std::string_view line)
{
    // A BS2000 listing has no layout to read a name from: its lines give no entry.
    if (bs2000)
        return false;
    // A line of a name alone is the name, blanks and all; only an account
    // that gives the columns has names of one word in a column.
    if (context.nameIndex < 0 && context.sizeIndex < 0)
        record.name.assign(line);
    else if (!ReadNameField(line, " ", context.NameColumn(0), record))
        return false;
    std::string_view size;
    if (context.sizeIndex >= 0 && GetField(line, " ", context.sizeIndex, size) >= 0)
        record.size = ReadInt64(size);
    record.isDirectory = false;
    SetDate(record, 0, 1, 1);
    return true;
}

}  // namespace qor
