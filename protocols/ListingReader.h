#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "protocols/ListLineRecord.h"
#include "protocols/ListParserState.h"
#include "protocols/ListingLeftOut.h"
#include "protocols/ListingLines.h"
#include "protocols/ListingSilence.h"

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
    // The other reading of its name (ListLineRecord::otherName), empty for none.
    virtual std::string_view Utf8OtherName(size_t entry) const = 0;
    // Names it `name`, with the other reading `otherName` (empty for none).
    virtual void Rename(size_t entry, std::string name, std::string otherName) = 0;
    virtual void Add(const ListLineRecord& record) = 0;
    virtual void RemoveLast() = 0;
    // Removes each entry whose place in `dropped` is true.
    virtual void Drop(const std::vector<bool>& dropped) = 0;

protected:
    ~ListingEntries() = default;
};

// Reads the text of an FTP listing into its entries, and counts the rows it
// leaves out, each once and for why. The text is cut into lines at the
// listing's own line end (ListingLines); a line that still holds a CR or an
// LF is a row whose name holds a line break, which FTP cannot carry: it is
// left out and counted, whatever its text says, and is never a heading, a
// total or a blank line. What a line may pass over without a word is
// decided in one place (ListingSilence); any other line that gives no entry
// is counted. A name listed twice as one kind names one entry: the entry
// listed first stands, and the later row is counted; the same name listed
// as a file and a folder gives an entry of each kind, so that a row forged
// by a piece of a name takes no real entry's place: the walk tries each,
// and the forged one fails and is told. A name listed as a link is a link
// alone, whichever row of it comes first, since a walk that entered or
// copied an entry of another kind so named would follow the link: such an
// entry keeps a reading of its row that names no link, or is left out,
// counted as a file or a folder listed also as a link, and named in the
// log. A Unix row that reads two ways keeps both readings, the one the
// server settles first (SettlingFolder), else the one the listing's rows
// favour (SettleUnixDates), for the walk to try the other where the server
// says it has no entry of the first; never a name the listing gives
// another entry of its kind. Where the server settled it, a row of the
// folder's own "." or ".." has one reading.
class ListingReader {
public:
    // How a listing's lines are read: as the account says its server lists.
    struct Layout {
        int serverType = 0;  // the layout its lines are read as (ListServerType)
        bool filterSet = false;  // the account has a LIST filter
        int nameIndex = -1;  // the account's columns, -1 for the layout's own
        int sizeIndex = -1;
        std::string folder;  // the folder listed, as the server knows it (UTF-8); empty when unknown
        // Which reading Unix rows that read two ways take first (by year
        // and time: true), where the server has settled it already; none:
        // the server settles it now (holdsFolder), else the listing's rows
        // favour one.
        std::optional<bool> yearAndTime;
        // Asks the server whether the folder listed holds a folder of this
        // name (UTF-8), to settle it (SettlingFolder): true, false, or no
        // answer. Unset: nothing is asked.
        std::function<std::optional<bool>(const std::string& name)> holdsFolder;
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
    // Adds the entry `record` names, or counts why it gives none: an entry
    // of a listing that comes as entries (SFTP), between Start and Finish.
    void AddEntry(const ListLineRecord& record) { AddRow(record, false); }

private:
    // Joins an OpenVMS entry whose name filled its own line to the line of
    // its details that follows it.
    void TakeLine(std::string_view line, bool lostNameCr);
    // Reads one line, without its line end, into an entry, or counts why it
    // gives none. `lostNameCr`: as ListingLines hands it on.
    void ReadLine(std::string_view line, bool lostNameCr);
    // Whether `line`, which holds no line break, reads as an entry, into `record`.
    bool Parse(std::string_view line, bool firstLine, ListLineRecord& record);
    // How many rows a line holding line breaks holds after its first break:
    // each piece that reads as a row (a listing cut at a line end that was
    // not its own holds many).
    long RowsAfterBreaks(std::string_view line);
    // Adds the entry a row names, or counts why it gives none.
    void AddRow(ListLineRecord record, bool lostNameCr);
    void Count(ListingSilence::Verdict verdict);
    // Which reading the listing's Unix rows that read two ways take first:
    // the one the server settles, else the one its rows favour.
    void SettleUnixDates();
    // Where the names of entries meet: an entry whose row reads two ways is
    // named by its other reading first where a row of one reading, or
    // another row of two, names its kind by its favoured one; an entry of
    // another kind keeps no reading that names a link; the folder itself
    // yields to a folder of its time-led name; no entry keeps the name of
    // another of its kind for its other reading.
    void SettleNames();
    // Drops the entries that a link's name leaves no reading, and counts
    // each by its kind and name.
    void SettleLinkNames(std::vector<bool>& dropped);
    void RemoveLastEntry();

    struct NameAndKind {
        std::string_view name;
        int32_t kind;
        std::string_view otherName;
        bool operator==(const NameAndKind&) const = default;
    };
    // Entries by their names, kinds and other readings: the numbers of the
    // entries, looked up by all three.
    struct EntryName {
        using is_transparent = void;
        const ListingEntries* entries;
        NameAndKind Of(size_t entry) const
        {
            return {entries->Utf8Name(entry), entries->Kind(entry), entries->Utf8OtherName(entry)};
        }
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
    ListingLines m_lines{[this](std::string_view line, bool lostNameCr) { TakeLine(line, lostNameCr); }};
    Layout m_layout;
    ListingSilence m_silence;
    ListParserState m_state;
    bool m_firstLine = true;
    std::string m_vmsPendingLine;
    bool m_vmsPending = false;
    bool m_mlsdEntryLast = false;   // the last line gave an MLSD entry, whose name a line end may cut
    bool m_inCutMlsdName = false;  // the last lines were an MLSD entry cut at a line end, left out
    bool m_afterBrokenRow = false;  // the last row read was left out for a line break
    bool m_links = false;        // a link is listed
    bool m_twoReadings = false;  // an entry's row reads two ways
    bool m_endGuessed = false;  // the listing's last line has no end: its lines may be cut at a name's breaks
    ListedNames m_listed;  // the entries listed so far, by their names
};

}  // namespace qor
