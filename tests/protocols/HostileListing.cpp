#include "tests/protocols/HostileListing.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "protocols/ListLineParser.h"
#include "protocols/ListingReader.h"
#include "protocols/ToNetFileItem.h"
#include "tests/protocols/ListedEntries.h"

namespace olvex::test {

uint32_t ByteChoices::Below(uint32_t count)
{
    uint32_t value = 0;
    for (uint32_t range = 1; range < count && m_at < m_size; range <<= 8)
        value = value << 8 | m_data[m_at++];
    return value % count;
}

namespace {

enum class Layout { Unix, Windows, OpenVms, As400, Mlsd, NameOnly };
constexpr const char* kLayoutNames[] = {"Unix", "Windows", "OpenVMS", "AS/400", "MLSD", "File Name Only"};
constexpr int kServerTypes[] = {qor::ServerTypeAuto, qor::ServerTypeAuto, qor::ServerTypeVms,
                                qor::ServerTypeAs400, qor::ServerTypeMlsd, qor::ServerTypeNameOnly};
constexpr const char* kEnds[] = {"\r\n", "\n", "\r", "\r\r\n"};
constexpr size_t kLongestName = 250;

enum class Kind { File, Folder, Link, Member };

// How a Unix row dates its entry: as `ls` does, by its time when recent
// and its year alone when old, or by year and time, as some servers do on
// every row.
enum class Dates { Recent, Old, YearAndTime };
constexpr const char* kYearAndTime = " Jan 15 2010 08:05 ";

// A row's lines: one, or two for an OpenVMS entry whose name fills its line.
using Row = std::vector<std::string>;

std::string Word(ListingChoices& choose, std::string_view letters, uint32_t longest)
{
    std::string word;
    for (uint32_t length = 1 + choose.Below(longest); length > 0; --length)
        word += letters[choose.Below(static_cast<uint32_t>(letters.size()))];
    return word;
}

int32_t ListedKindOf(Kind kind)
{
    switch (kind) {
    case Kind::Folder: return qor::FileItemTypeDirectory;
    case Kind::Link: return qor::FileItemTypeLink;
    default: return qor::FileItemTypeFile;
    }
}

// A kind an entry of `layout` may have, other than a member; a list of
// names alone lists files.
Kind AnyKind(ListingChoices& choose, Layout layout)
{
    if (layout == Layout::NameOnly)
        return Kind::File;
    const bool links = layout == Layout::Unix || layout == Layout::Mlsd;
    return static_cast<Kind>(choose.Below(links ? 3 : 2));
}

// A row of `layout` for an entry of `kind` named `name`, dated by `dates`.
Row RowOf(Layout layout, Kind kind, const std::string& name, Dates dates, ListingChoices& choose)
{
    const bool folder = kind == Kind::Folder;
    switch (layout) {
    case Layout::Unix: {
        const std::string date = dates == Dates::Recent ? " Mar  5 12:30 "
                                 : dates == Dates::Old  ? " Mar  5  2021 "
                                                        : kYearAndTime;
        if (folder)
            return {"drwxr-xr-x   2 u  g      4096" + date + name};
        if (kind == Kind::Link)
            return {"lrwxrwxrwx   1 u  g        11" + date + name + " -> releases/3"};
        return {"-rw-r--r--   1 u  g  " + std::to_string(choose.Below(100000)) + date + name};
    }
    case Layout::Windows:
        return {std::string("03-05-10  02:30PM       ") + (folder ? "<DIR>         " : "         18432") + " " + name};
    case Layout::OpenVms:
        if (name.size() > 18 || choose.OneIn(4))
            return {name, "        12  1-JAN-2020 10:00:00 [OWNER] (RWED,RWED,,)"};
        return {name + "   12/24  5-MAR-2010 14:30:00 [GROUP,OWNER] (RWED,RWED,RE,)"};
    case Layout::As400:
        if (kind == Kind::Member)
            return {"QPGMR          *MEM       " + name};
        return {std::string(folder ? "QSYS           77824 02/23/00 15:09:55 *DIR       "
                                   : "QPGMR          77824 02/23/00 15:09:55 *FILE      ") +
                name};
    case Layout::NameOnly:
        return {name};
    case Layout::Mlsd:
        return {(folder               ? std::string("type=dir;")
                 : kind == Kind::Link ? std::string("type=OS.unix=symlink;")
                                      : "type=file;size=" + std::to_string(choose.Below(100000)) + ";") +
                "modify=20210305000000; " + name};
    }
    return {};
}

// Whether a sound name begins with a time of day, and may be "." or ".." after it.
enum class TimeLed { Never, Sometimes, Always };

// The `number`th sound entry of `layout`: its name and kind.
std::pair<std::string, Kind> SoundEntry(ListingChoices& choose, Layout layout, size_t number, TimeLed timeLed)
{
    // A name ends in its number after the last "_" or "-", or begins with a
    // time of day made of it: no two are the same.
    const std::string unique = std::to_string(number);
    constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz0123456789._-";
    constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$";
    switch (layout) {
    case Layout::OpenVms: {
        // Each choice in a statement of its own: every compiler then draws
        // them in one order, and a fuzzer's input makes the same listing.
        const bool folder = choose.OneIn(4);
        const std::string word = Word(choose, kUpper, choose.OneIn(4) ? 30 : 8);
        const std::string version = std::to_string(1 + choose.Below(9));
        return {word + "_" + unique + (folder ? ".DIR;1" : ".TXT;") + version, folder ? Kind::Folder : Kind::File};
    }
    case Layout::As400: {
        const std::string base = Word(choose, kUpper, 8) + "_" + unique;
        switch (choose.Below(3)) {
        case 0:
            return {base + "/", Kind::Folder};
        case 1:
            return {base + ".FILE/" + Word(choose, kUpper, 8) + ".MBR", Kind::Member};
        default:
            return {base + ".FILE", Kind::File};
        }
    }
    default: {
        const Kind kind = choose.OneIn(3) ? AnyKind(choose, layout) : Kind::File;
        if (timeLed == TimeLed::Always || (timeLed == TimeLed::Sometimes && choose.OneIn(3))) {
            constexpr const char* kAfterTime[] = {".", "..", "notes.txt"};
            const std::string minutes = std::to_string(100 + number % 60).substr(1);
            return {std::to_string(number / 60 % 24) + ":" + minutes + " " + kAfterTime[choose.Below(3)], kind};
        }
        // Blanks inside a name, and in MLSD what reads as facts, are the name's own.
        std::string name = Word(choose, kLower, 12);
        if (choose.OneIn(3))
            name += " " + Word(choose, kLower, 6);
        if (layout == Layout::Mlsd && choose.OneIn(3))
            name += ";size=1;" + Word(choose, kLower, 4);
        return {name + "-" + unique, kind};
    }
    }
}

// One piece of a hostile name: line ends, runs of them, and text that reads
// as a row of the listing or of another layout, dated either way, as a
// heading, or as the folder's own entries.
std::string HostilePiece(ListingChoices& choose, Layout layout, const std::vector<std::string>& sound)
{
    const std::string ghost = "~ghost-" + std::to_string(choose.Below(4));
    switch (choose.Below(22)) {
    case 0: return "\n";
    case 1: return "\r";
    case 2: return "\r\n";
    case 3: return "\r\r\n";
    case 4: return std::string(1 + choose.Below(120), '\n');
    case 5: return std::string(1 + choose.Below(20), choose.OneIn(2) ? '\r' : '\n');
    case 6: return Word(choose, "abcdefghijklmnopqrstuvwxyz0123456789._- ", 12);
    case 7: return "total 40";
    case 8: return "Directory DISK$USER:[X]";
    case 9: return choose.OneIn(2) ? "type=cdir;modify=20210305000000; /" : "type=pdir;modify=20210305000000; x";
    case 10: return "Total of 3 files, 3/9 blocks.";
    case 11: {
        // A row of the listing naming one of its own entries, as any kind, or one it does not hold.
        const std::string named = sound.empty() || choose.OneIn(3) ? ghost : sound[choose.Below(sound.size())];
        const Kind kind = AnyKind(choose, layout);
        const auto dates = static_cast<Dates>(choose.Below(3));
        return RowOf(layout, kind, named, dates, choose).front();
    }
    case 12: return "-rw-r--r-- 1 u g 512 Jan 15 2010 08:05 " + ghost;
    case 13: return "03-05-10  02:30PM                18432 " + ghost;
    case 14: return ";1";
    case 15: return " ";
    case 16: return choose.OneIn(2) ? "." : "..";
    case 17: return choose.OneIn(2) ? "10:00 ." : "10:00 ..";
    case 18: return "drwxr-xr-x 2 u g 4096 Mar  5  2021 " + ghost;
    case 19: return "-rw-r--r-- 1 u g 7 Mar  5 12:30 " + ghost;
    case 20: return "drwxr-xr-x 2 u g 4096 Jan 15 2010 08:05 .";
    default: return "type=file;size=5;modify=20210305000000; " + ghost;
    }
}

// A Unix name whose pieces forge a row of the folder itself, as a server
// dating by year and time writes it or as `ls` writes an old folder named
// from a time of day and "." or "..": after a name and the server's line
// end `end`, whole or holding a line break among its columns; or such a
// time-led name ending in a CR, which a CR LF server's line loses.
std::string ForgingName(ListingChoices& choose, const std::string& end)
{
    const std::string own = choose.OneIn(2) ? "." : "..";
    if (choose.OneIn(3))
        return "10:00 " + own + "\r";
    const char* date = choose.OneIn(2) ? " Jan 15 2010 08:05 " : " Mar  5  2021 10:00 ";
    std::string row = "drwxr-xr-x 2 u g 4096" + (date + own);
    if (choose.OneIn(2))
        row.insert(1 + choose.Below(20), choose.OneIn(2) ? "\r" : "\n");
    return Word(choose, "abcdefghijklmnopqrstuvwxyz", 8) + end + row;
}

std::string HostileName(ListingChoices& choose, Layout layout, const std::vector<std::string>& sound,
                        const std::string& end)
{
    if (layout == Layout::Unix && choose.OneIn(4))
        return ForgingName(choose, end);
    std::string name;
    for (uint32_t pieces = 1 + choose.Below(6); pieces > 0; --pieces)
        name += HostilePiece(choose, layout, sound);
    if (name.size() > kLongestName)
        name.resize(kLongestName);
    if (name.find_first_of("\r\n") == std::string::npos) {
        name.resize(std::min(name.size(), kLongestName - 1));
        const uint32_t at = choose.Below(static_cast<uint32_t>(name.size() + 1));
        name.insert(at, choose.OneIn(2) ? "\r" : "\n");
    }
    // Names that end in a line break, as a script with other line ends makes them.
    if (choose.OneIn(3))
        name.back() = choose.OneIn(2) ? '\r' : '\n';
    return name;
}

std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\0')
            escaped += "\\0";
        else
            escaped += c;
    }
    return escaped;
}

long Counted(const qor::ListingLeftOut& leftOut)
{
    return leftOut.unreadable + leftOut.emptyNames + leftOut.pathNames + leftOut.nul + leftOut.lineBreaks +
           leftOut.rowsInBrokenLines + leftOut.rowsOfUncutLines + leftOut.repeated + leftOut.linkNamedFiles +
           leftOut.linkNamedFolders;
}

bool IsDots(std::string_view name)
{
    return name == "." || name == "..";
}

// Whether a name begins with a time of day and a blank ("10:00 notes.txt").
bool LedByTime(std::string_view name)
{
    const size_t blank = name.find(' ');
    return blank != std::string_view::npos && name.find(':') < blank;
}

bool Holds(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::string Described(const ListedEntry& entry)
{
    const char* kind = entry.second == qor::FileItemTypeDirectory ? "folder"
                       : entry.second == qor::FileItemTypeLink    ? "link"
                                                                  : "file";
    return std::string(" ") + kind + " \"" + Escaped(entry.first) + "\"";
}

size_t Occurrences(std::string_view text, std::string_view part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Whether a hostile name among the listing's first rows may forge a row of
// the folder itself, whole, that no reader can tell from the server's own:
// its row's first line, cut where the reader cuts the listing's lines,
// holds no break and has lost no CR, and names nothing, or only the folder
// itself (the name begins with blanks alone, ".", ".." or a time of day),
// and what follows is the name's to write.
bool ForgesFirstRows(const HostileListing& listing)
{
    // An LF listing whose last name ends in CR reads as a CR LF listing;
    // where most CR LFs follow a CR, the CR is the server's.
    const bool crLf = listing.end == "\r\n" || listing.end == "\r\r\n" ||
                      (listing.end == "\n" && listing.text.ends_with("\r\n"));
    const std::string_view cut = crLf ? std::string_view("\r\n") : std::string_view(listing.end);
    const bool serverCr = crLf && 2 * Occurrences(listing.text, "\r\r\n") > Occurrences(listing.text, "\r\n");
    return std::any_of(listing.leadingHostileNames.begin(), listing.leadingHostileNames.end(),
                       [&](const std::string& name) {
                           const std::string text = name + listing.end;
                           const size_t at = text.find_first_of("\r\n");
                           const std::string_view lead = std::string_view(text).substr(0, at);
                           const bool clean = text.compare(at, cut.size(), cut) == 0 ||
                                              (serverCr && text.compare(at, 3, "\r\r\n") == 0);
                           return clean && (lead.find_first_not_of(' ') == std::string_view::npos || IsDots(lead) ||
                                            LedByTime(lead));
                       });
}

}  // namespace

std::string HostileListing::Describe() const
{
    std::string text = std::string(layout) + " listing of " + folder + ", lines ended by " + Escaped(end) +
                       (yearAndTime ? ", dated by year and time" : "") +
                       (allOldTimeLed ? ", every entry old and named from a time of day" : "") + "; sound entries:";
    for (const ListedEntry& entry : sound)
        text += Described(entry);
    text += "; hostile names:";
    for (const std::string& name : hostileNames)
        text += " \"" + Escaped(name) + "\"";
    text += "; cut at";
    for (const size_t cut : cuts)
        text += " " + std::to_string(cut);
    return text + "; text: \"" + Escaped(this->text) + "\"";
}

std::string ListingRead::Describe() const
{
    std::string text = "listed:";
    for (size_t entry = 0; entry < entries.size(); ++entry)
        text += Described(entries[entry]) + (otherNames[entry].empty() ? "" : " or \"" + Escaped(otherNames[entry]) + "\"");
    return text + "; left out: " + std::to_string(Counted(leftOut)) + ", " + std::to_string(leftOut.lineBreaks) +
           " for line breaks";
}

HostileListing MakeHostileListing(ListingChoices& choose)
{
    HostileListing listing;
    const auto layout = static_cast<Layout>(choose.Below(6));
    listing.layout = kLayoutNames[static_cast<int>(layout)];
    listing.serverType = kServerTypes[static_cast<int>(layout)];
    listing.folder = "/data";
    listing.end = kEnds[choose.Below(4)];
    listing.yearAndTime = layout == Layout::Unix && choose.OneIn(3);
    listing.allOldTimeLed = layout == Layout::Unix && !listing.yearAndTime && choose.OneIn(4);
    const auto dates = [&]() {
        return listing.yearAndTime                      ? Dates::YearAndTime
               : listing.allOldTimeLed || choose.OneIn(2) ? Dates::Old
                                                        : Dates::Recent;
    };
    const TimeLed timeLed = listing.allOldTimeLed ? TimeLed::Always : TimeLed::Sometimes;

    std::vector<Row> rows;
    std::vector<std::pair<bool, std::string>> rowNames;  // each row's name, and whether it is a hostile one
    std::vector<std::string> soundNames;
    for (size_t number = 0, count = choose.OneIn(8) ? choose.Below(80) : choose.Below(12); number < count; ++number) {
        const auto [name, kind] = SoundEntry(choose, layout, number, timeLed);
        rows.push_back(RowOf(layout, kind, name, dates(), choose));
        rowNames.emplace_back(false, name);
        listing.sound.emplace_back(name, ListedKindOf(kind));
        soundNames.push_back(name);
    }
    const uint32_t hostile = choose.OneIn(8) ? choose.Below(40) : choose.Below(6);
    const uint32_t placing = choose.Below(3);  // first, last or spread out
    for (uint32_t n = 0; n < hostile; ++n) {
        // A name of "." or ".." and a CR, as a script with Windows line ends makes it.
        const bool dots = choose.OneIn(10);
        const std::string name = dots ? std::string(choose.OneIn(2) ? ".\r" : "..\r")
                                      : HostileName(choose, layout, soundNames, listing.end);
        listing.hostileNames.push_back(name);
        // An OpenVMS name ends with its version; an AS/400 hostile name is a file's or a folder's.
        const Kind kind = AnyKind(choose, layout);
        const Dates dated = dates();
        const Row row = RowOf(layout, kind, layout == Layout::OpenVms ? name + ";1" : name, dated, choose);
        const size_t at = placing == 0   ? n
                          : placing == 1 ? rows.size()
                                         : choose.Below(static_cast<uint32_t>(rows.size() + 1));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), row);
        rowNames.insert(rowNames.begin() + static_cast<std::ptrdiff_t>(at), {true, name});
    }
    // A sound row whose name no time of day leads names an entry either
    // way, and ends the listing's first rows.
    for (const auto& [hostile, name] : rowNames) {
        if (hostile)
            listing.leadingHostileNames.push_back(name);
        else if (!LedByTime(name))
            break;
    }

    // The lines a layout holds besides its entries: a Unix total, and the
    // folder's own entries where it has others (a server dating by year
    // and time lists them so too).
    std::vector<std::string> lines;
    if (layout == Layout::Unix && choose.OneIn(2))
        lines.push_back("total " + std::to_string(choose.Below(1000)));
    if ((layout == Layout::Unix || layout == Layout::Windows || layout == Layout::NameOnly) && choose.OneIn(2))
        for (const char* itself : {".", ".."})
            lines.push_back(RowOf(layout, Kind::Folder, itself, dates(), choose).front());
    if (layout == Layout::OpenVms)
        lines.insert(lines.end(), {"Directory DISK$USER:[ME]", ""});
    if (layout == Layout::Mlsd && choose.OneIn(2))
        lines.insert(lines.end(), {std::string("type=cdir;modify=20210305000000; ") + (choose.OneIn(2) ? "." : "/data"),
                                   std::string("type=pdir;modify=20210305000000; ") + (choose.OneIn(2) ? ".." : "/")});
    for (const Row& row : rows)
        lines.insert(lines.end(), row.begin(), row.end());
    if (layout == Layout::OpenVms && choose.OneIn(2))
        lines.insert(lines.end(), {"", "Total of " + std::to_string(rows.size()) + " files, 3/9 blocks."});
    for (const std::string& line : lines)
        listing.text += line + listing.end;

    const size_t size = listing.text.size();
    switch (choose.Below(4)) {
    case 1:
        for (uint32_t cuts = 1 + choose.Below(6); cuts > 0 && size > 1; --cuts)
            listing.cuts.push_back(1 + choose.Below(static_cast<uint32_t>(size - 1)));
        break;
    case 2:
        for (size_t at = 1 + choose.Below(3); at < size; at += 1 + choose.Below(3))
            listing.cuts.push_back(at);
        break;
    case 3:
        for (size_t at = 512; at < size; at += 512)
            listing.cuts.push_back(at);
        break;
    default:
        break;
    }
    std::sort(listing.cuts.begin(), listing.cuts.end());
    listing.cuts.erase(std::unique(listing.cuts.begin(), listing.cuts.end()), listing.cuts.end());
    return listing;
}

ListingRead ReadListing(const HostileListing& listing, bool inPieces, bool askServer)
{
    ListedEntries entries;
    ListingRead read;
    qor::ListingReader reader(entries, read.leftOut);
    qor::ListingReader::Layout layout;
    layout.serverType = listing.serverType;
    layout.folder = listing.folder;
    if (askServer)
        layout.holdsFolder = [&listing, &read](const std::string& name) -> std::optional<bool> {
            const ListedEntry folder{name, qor::FileItemTypeDirectory};
            const bool holds = std::find(listing.sound.begin(), listing.sound.end(), folder) != listing.sound.end();
            read.asked.emplace_back(name, holds);
            return holds;
        };
    reader.Start(layout);
    const std::string_view text = listing.text;
    size_t from = 0;
    if (inPieces)
        for (const size_t cut : listing.cuts) {
            reader.Add(text.substr(from, cut - from));
            from = cut;
        }
    reader.Add(text.substr(from));
    reader.Finish();
    for (size_t entry = 0; entry < entries.names.size(); ++entry)
        read.entries.emplace_back(entries.names[entry], entries.kinds[entry]);
    read.otherNames = entries.otherNames;
    return read;
}

std::string BrokenInvariant(const HostileListing& listing, const ListingRead& read, const ListingRead& whole)
{
    if (read.entries != whole.entries || read.otherNames != whole.otherNames ||
        Counted(read.leftOut) != Counted(whole.leftOut) || read.leftOut.lineBreaks != whole.leftOut.lineBreaks)
        return "the text read in pieces gave other rows than read whole";
    if (!read.asked.empty()) {
        const auto& [name, holds] = read.asked.front();
        if (read.asked.size() > 1)
            return "the server was asked " + std::to_string(read.asked.size()) + " times";
        if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "the server was asked of \"" + Escaped(name) + "\", which holds a line break or a NUL";
        // The answer settles the reading the rows are written in: rows
        // after the first rows of the listing, and lines that hold a break
        // or lost a name's CR, steer nothing. A row that a name among the
        // first rows forged whole may, and then the listing is read the
        // other way: a limit no reader escapes, where nothing more is held.
        if (std::string_view(listing.layout) == "Unix" && holds == listing.yearAndTime) {
            if (ForgesFirstRows(listing))
                return {};
            return "the server's answer on \"" + Escaped(name) +
                   "\" settled the reading the rows are not written in";
        }
    }
    std::set<ListedEntry> listed;
    for (const ListedEntry& entry : read.entries) {
        const std::string& name = entry.first;
        if (name.empty() || name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "listed a name that holds a line break or a NUL, or none:" + Described(entry);
        if (!listed.insert(entry).second)
            return "listed" + Described(entry) + " twice";
    }
    // Every name a link is listed by.
    std::set<std::string> linkNames;
    for (size_t entry = 0; entry < read.entries.size(); ++entry) {
        if (read.entries[entry].second != qor::FileItemTypeLink)
            continue;
        linkNames.insert(read.entries[entry].first);
        if (!read.otherNames[entry].empty())
            linkNames.insert(read.otherNames[entry]);
    }
    for (size_t entry = 0; entry < read.entries.size(); ++entry)
        if (read.entries[entry].second != qor::FileItemTypeLink &&
            (linkNames.contains(read.entries[entry].first) ||
             (!read.otherNames[entry].empty() && linkNames.contains(read.otherNames[entry]))))
            return "listed" + Described(read.entries[entry]) + " beside a link of its name";
    // Each entry as the sound entry one of its readings names; an entry
    // that may be the folder itself is asked of the server, and left out here.
    const std::set<ListedEntry> sound(listing.sound.begin(), listing.sound.end());
    std::vector<ListedEntry> resolved;
    for (size_t entry = 0; entry < read.entries.size(); ++entry) {
        const ListedEntry& named = read.entries[entry];
        const ListedEntry other{read.otherNames[entry], named.second};
        if (!sound.contains(named) && sound.contains(other))
            resolved.push_back(other);
        else if (sound.contains(named) || !IsDots(other.first))
            resolved.push_back(named);
    }
    const long counted = Counted(read.leftOut);
    if (listing.hostileNames.empty()) {
        if (resolved != listing.sound || counted != 0)
            return "a sound folder was not listed whole, in its order, with nothing counted";
        return {};
    }
    const std::set<ListedEntry> found(resolved.begin(), resolved.end());
    const bool crLf = listing.end == "\r\n" || listing.end == "\r\r\n";
    const std::string_view ownEnd = crLf ? std::string_view("\r\n") : listing.end;
    const auto holding = [&](std::string_view part) {
        return std::any_of(listing.hostileNames.begin(), listing.hostileNames.end(),
                           [&](const std::string& name) { return Holds(name, part); });
    };
    // A name that ends in CR loses it on a CR LF server.
    const auto losesItsCr = [&](const std::string& name) { return listing.end == "\r\n" && name.ends_with('\r'); };
    const bool mayMakeUp = holding(ownEnd) || (listing.end == "\n" && listing.text.ends_with("\r\n")) ||
                           std::any_of(listing.hostileNames.begin(), listing.hostileNames.end(), losesItsCr);
    // The other reading of a sound entry's row: its name without the time
    // of day it begins with, or after the time a row of year and time shows.
    const auto underOtherReading = [&](const ListedEntry& entry) {
        const std::string afterTime = entry.first.substr(entry.first.find(' ') + 1);
        return listed.contains({"08:05 " + entry.first, entry.second}) ||
               (LedByTime(entry.first) && listed.contains({afterTime, entry.second}));
    };
    bool missing = false;
    // The sound files and folders that gave way to a link's row of their names.
    long filesTaken = 0;
    long foldersTaken = 0;
    for (const ListedEntry& entry : listing.sound) {
        if (found.contains(entry))
            continue;
        if (linkNames.contains(entry.first) && !underOtherReading(entry))
            ++(entry.second == qor::FileItemTypeDirectory ? foldersTaken : filesTaken);
        else if (!linkNames.contains(entry.first))
            missing = true;
    }
    const bool takenByLink = filesTaken + foldersTaken > 0;
    const bool madeUp =
        std::any_of(found.begin(), found.end(), [&](const ListedEntry& entry) { return !sound.contains(entry); });
    if (crLf) {
        if (missing)
            return "a sound entry was lost on a server that ends lines with CR LF or CR CR LF";
        if (read.leftOut.linkNamedFiles < filesTaken || read.leftOut.linkNamedFolders < foldersTaken)
            return "a sound entry gave way to a forged link's row of its name, and was not counted by its kind";
        if (madeUp && !mayMakeUp)
            return "an entry was made up on a server that ends lines with CR LF by names that hold no CR LF";
        // A name of "." or ".." that loses its CR is no folder's own row,
        // unless most lines end in CR CR LF, where that CR is the server's.
        const bool crCrLfServer = 2 * Occurrences(listing.text, "\r\r\n") > Occurrences(listing.text, "\r\n");
        const auto odd = std::count_if(listing.hostileNames.begin(), listing.hostileNames.end(), [&](const std::string& name) {
            return !Holds(name, "\r\n") &&
                   (!losesItsCr(name) || (!crCrLfServer && IsDots(std::string_view(name).substr(0, name.size() - 1))));
        });
        if (counted < odd)
            return "counted " + std::to_string(counted) + " rows left out of " + std::to_string(odd) +
                   " names that hold no CR LF";
        return {};
    }
    if ((missing || takenByLink || (madeUp && !mayMakeUp)) && counted == 0)
        return "a sound entry was lost, or one made up, and the listing was told whole";
    return {};
}

}  // namespace olvex::test
