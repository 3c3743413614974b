#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "protocols/ListLineRecord.h"
#include "protocols/ListParserState.h"
#include "protocols/ListingLeftOut.h"
#include "protocols/ListingLines.h"

namespace qor {

// Listing bytes as UTF-8: kept when they are UTF-8, read as ISO-8859-1
// otherwise, so that a server's UTF-8 names stay the names it knows.
std::string ListingBytesAsUtf8(std::string_view bytes);

// Where the entries of a listing go, in the listing's order.
class ListingEntries {
public:
    virtual size_t Size() const = 0;
    // The name of entry `entry` as UTF-8, as the record that made it spelt it.
    virtual std::string_view Utf8Name(size_t entry) const = 0;
    // Its kind, as ListedKind gives it.
    virtual int32_t Kind(size_t entry) const = 0;
    virtual void Add(const ListLineRecord& record) = 0;
    virtual void RemoveLast() = 0;

protected:
    ~ListingEntries() = default;
};

// Reads the text of an FTP listing into its entries, and counts the rows it
// leaves out, each once and for why. The text is cut into lines at the
// listing's own line end (ListingLines); a line that still holds a CR or an
// LF is a row whose name holds a line break, which FTP cannot carry: it is
// left out and counted, whatever its text says, and is never a heading, a
// total or a blank line. A line is passed over without a word only where
// no name can have made it: the folder's own "." and ".." as folders, a
// total as the first line, a heading in its own form; any other line that
// gives no entry is counted. A name listed twice as one kind names one
// entry: the entry listed first stands, and the later row is counted; the
// same name listed as a file, a folder and a link gives an entry of each
// kind, so that a row forged by a piece of a name takes no real entry's
// place: the walk tries each, and the forged one fails and is told.
class ListingReader {
public:
    // How a listing's lines are read: as the account says its server lists.
    struct Layout {
        int serverType = 0;  // the layout its lines are read as (ListServerType)
        bool filterSet = false;  // the account has a LIST filter
        int nameIndex = -1;  // the account's columns, -1 for the layout's own
        int sizeIndex = -1;
        std::string folder;  // the folder listed, as the server knows it (UTF-8); empty when unknown
    };

    ListingReader(ListingEntries& entries, ListingLeftOut& leftOut);

    // Starts a listing read as `layout`.
    void Start(const Layout& layout);
    // Takes the next bytes of the listing's text.
    void Add(std::string_view bytes) { m_lines.Add(bytes); }
    // The listing has ended: reads its lines into entries.
    void Finish();
    // Forgets the text held, and lets go of its memory.
    void Clear();
    // Adds the entry `record` names, or counts why it gives none: a row the
    // listing's text gave, or an entry of a listing that comes as entries
    // (SFTP), between Start and Clear.
    void AddEntry(const ListLineRecord& record);

private:
    // What one line says when read.
    enum class Reading { Entry, Heading, Unreadable };

    // Joins an OpenVMS entry whose name filled its own line to the line of
    // its details that follows it.
    void TakeLine(std::string_view line);
    // Reads one line, without its line end, into an entry, or counts why it
    // gives none.
    void ReadLine(std::string_view line);
    // What `line`, which holds no line break, says, read into `record`.
    Reading Parse(std::string_view line, ListLineRecord& record);
    // How many rows a line holding line breaks holds: its own, and each
    // piece after a break that reads as a row (a listing cut at a line end
    // that was not its own holds many).
    long RowsIn(std::string_view line);
    // Whether the listing's Unix rows whose year a time of day and more
    // follow are dated by year and time, from what its other rows show.
    void SettleUnixDates();
    void RemoveLastEntry();

    struct NameAndKind {
        std::string_view name;
        int32_t kind;
        bool operator==(const NameAndKind&) const = default;
    };
    // Entries by their names and kinds: the numbers of the entries, looked up by both.
    struct EntryName {
        using is_transparent = void;
        const ListingEntries* entries;
        NameAndKind Of(size_t entry) const { return {entries->Utf8Name(entry), entries->Kind(entry)}; }
        static NameAndKind Of(const NameAndKind& key) { return key; }
        template <typename A>
        size_t operator()(const A& key) const
        {
            return std::hash<std::string_view>()(Of(key).name);
        }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            return Of(a) == Of(b);
        }
    };

    using ListedNames = std::unordered_set<size_t, EntryName, EntryName>;
    ListedNames NoNames() const { return ListedNames(0, EntryName{&m_entries}, EntryName{&m_entries}); }

    ListingEntries& m_entries;
    ListingLeftOut& m_leftOut;
    ListingLines m_lines{[this](std::string_view line) { TakeLine(line); }};
    Layout m_layout;
    ListParserState m_state;
    bool m_firstLine = true;
    std::string m_vmsPendingLine;
    bool m_vmsPending = false;
    bool m_mlsdEntryLast = false;   // the last line gave an MLSD entry, whose name a line end may cut
    bool m_inCutMlsdName = false;  // the last lines were an MLSD entry cut at a line end, left out
    bool m_afterBrokenRow = false;  // the last row read was left out for a line break
    // The listing holds a row that only one reading of its dates explains,
    // besides the folder's own entries.
    bool m_unixDatesSettled = false;
    ListedNames m_listed;  // the entries listed so far, by their names
};

}  // namespace qor
