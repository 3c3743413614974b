#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "protocols/ListingLeftOut.h"

namespace olvex::test {

// The choices a hostile listing is made of: drawn from a seeded generator,
// or read from a fuzzer's bytes.
class ListingChoices {
public:
    virtual ~ListingChoices() = default;
    // A number below `count` (at least 1).
    virtual uint32_t Below(uint32_t count) = 0;
    bool OneIn(uint32_t count) { return Below(count) == 0; }
};

class SeededChoices final : public ListingChoices {
public:
    explicit SeededChoices(uint64_t seed) : m_random(seed) {}
    uint32_t Below(uint32_t count) override
    {
        return std::uniform_int_distribution<uint32_t>(0, count - 1)(m_random);
    }

private:
    std::mt19937_64 m_random;
};

// Each choice takes the next byte, or two for a choice among more than 256;
// once the bytes run out every choice is 0.
class ByteChoices final : public ListingChoices {
public:
    ByteChoices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint32_t Below(uint32_t count) override;

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// An entry as a listing reader gives it: its name, and its kind (a file,
// a folder or a link, as ListedKind gives it).
using ListedEntry = std::pair<std::string, int32_t>;

// The listing a server sends of a folder of sound rows of every kind, in one
// of the layouts servers use and at one of their line ends, among which lie
// rows of hostile names: names that hold CRs, LFs, CR CR LFs, runs of them,
// and text that reads as rows or headings (rows of the folder's own names
// as other kinds, links' names among them), up to 250 bytes each, first,
// last or spread out, and names that are "." or ".." and a CR; among Unix
// rows, names whose pieces forge a row of the folder itself, dated either
// way, whole or holding a line break. Unix rows are dated as `ls` dates
// them (some of the old entries named from a time of day, or every entry
// old and so named) or by year and time, the folder empty or not. The text
// comes cut into pieces at random places.
struct HostileListing {
    const char* layout = "";
    int serverType = 0;    // the layout the reader reads it as
    std::string folder;    // the folder listed
    std::string end;       // the server's line end
    bool yearAndTime = false;  // its Unix rows are dated by year and time
    bool allOldTimeLed = false;  // its Unix rows are all old, their names all led by a time of day
    std::string text;      // what the server sends
    std::vector<size_t> cuts;  // where the text is cut on its way, in order
    std::vector<ListedEntry> sound;  // the sound entries, as a reader must list them
    std::vector<std::string> hostileNames;  // each hostile name, as the folder holds it
    // The hostile names among the first rows, before every sound row whose
    // name no time of day leads (which names an entry under either reading).
    std::vector<std::string> leadingHostileNames;

    // The listing, escaped, for a failure to show.
    std::string Describe() const;
};

HostileListing MakeHostileListing(ListingChoices& choose);

// What a listing reader made of a listing.
struct ListingRead {
    std::vector<ListedEntry> entries;  // the entries listed, in order
    std::vector<std::string> otherNames;  // each entry's other reading, empty for none
    qor::ListingLeftOut leftOut;
    // The folders the server was asked whether the folder listed holds
    // them, and its answers, in order.
    std::vector<std::pair<std::string, bool>> asked;

    // What was read, escaped, for a failure to show.
    std::string Describe() const;
};

// Reads `listing` as a transfer hands it over: in its pieces, or whole;
// with `askServer`, the reader may ask the server whether the folder holds
// a folder, and the server answers what the folder holds (`asked` keeps
// each question and its answer).
ListingRead ReadListing(const HostileListing& listing, bool inPieces, bool askServer = false);

// What in `read`, the reading of `listing` in its pieces, breaks what a
// listing reader must hold; empty when nothing does. `whole` is the same
// listing read whole: how the text arrives changes nothing. An entry is its
// name and its kind; an entry whose row reads two ways is the sound entry
// either reading names, and one whose other reading is "." or ".." is
// asked of the server (a walk passes over it in silence when the server
// has no folder of its name), and so is no entry made up.
//  - The server is asked once at most, and never of a name that holds a
//    CR, an LF or a NUL. Its answer settles the reading the listing's Unix
//    rows are written in: no row after the listing's first rows, and no
//    line that holds a break or lost a name's CR, steers it. Where a name
//    among the first rows may have forged the row asked about whole (its
//    first line names nothing or only the folder itself), which no reader
//    can tell, nothing more is held of a listing so read the other way.
//  - No entry is listed twice, none without a name, none whose name holds
//    a CR, an LF or a NUL.
//  - No name is listed both as a link and as another kind: a walk that
//    entered or copied it would follow the link.
//  - A sound folder is listed whole, in its order, and nothing is counted.
//  - On a server that ends lines with CR LF or CR CR LF every sound entry
//    is listed once, unless a hostile name forged a link's row of its name
//    (counted by its kind, as listed also as a link); every hostile name
//    that does not hold CR LF is counted, and so is one that is "." or
//    ".." and a CR on a CR LF server;
//    and nothing else is listed unless a hostile name holds CR LF (its
//    pieces may read as rows of their own), or, on a CR LF server, ends in
//    CR (which it loses, as a CR CR LF server's line does).
//  - At any line end, when a sound entry is missing, or one is made up
//    that no hostile name holding the server's own line end can make up,
//    the listing is not whole: something is counted.
// A text that a server of another line end could send as well (an LF
// listing whose last name ends in CR, as a CR LF server's does) is read as
// that server's, and may list entries made up in that way.
std::string BrokenInvariant(const HostileListing& listing, const ListingRead& read, const ListingRead& whole);

}  // namespace olvex::test
