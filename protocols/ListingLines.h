#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace qor {

// Cuts the text of a listing into its lines. A server ends every line of a
// listing the same way: CR LF as the protocol says, or LF, CR, or CR CR LF
// alone; names may hold CRs and LFs of their own, as many as they like, so
// no count of line ends can tell which is the listing's. What no name can
// forge is the end of the last line, which the server writes after its
// last name: a listing that ends in CR LF is cut at CR LF, one that ends in
// LF alone at LF, one that ends in CR alone at CR; one whose last line lacks
// its end at CR LF when it holds one, else at LF, else at CR. A line cut at
// CR LF that ends in CR besides loses that CR: a CR CR LF server ends its
// lines so, and a name ending in CR on a CR LF server loses it there too,
// so that its row is still read. Where most CR LFs of the listing come
// after a CR, the listing is a CR CR LF server's and the CR its own;
// elsewhere the line is handed on as having lost a name's CR, which its
// reader weighs (ListingSilence). Every other CR or LF stays in its line,
// where it marks a name that FTP cannot carry. So the text is held until
// the listing has ended (the listing's byte bound bounds it), in blocks
// that are let go as they are read.
class ListingLines {
public:
    // Takes one line, without its line end, holding the line breaks that
    // belong to its names; the view lasts until the call returns.
    // `lostNameCr`: the line lost a CR at its end that was no CR CR LF
    // server's, and so a name's.
    using TakeLine = std::function<void(std::string_view line, bool lostNameCr)>;

    explicit ListingLines(TakeLine takeLine);

    // Starts a listing, forgetting what an earlier one left.
    void Start();
    // Takes the next bytes of the listing.
    void Add(std::string_view bytes);
    // Hands each line of the listing so far to `look`, as Finish will hand
    // it on, until `look` answers false, and keeps the text: what one line
    // says may hang on the others.
    using LookAtLine = std::function<bool(std::string_view line, bool lostNameCr)>;
    void Look(const LookAtLine& look);
    // The most lines the listing so far can hold: one more than its line ends.
    size_t MostLines() const;
    // Whether the listing so far ends without a line end, so that which of
    // its breaks end its lines is a guess.
    bool EndGuessed() const { return m_tail[1] != '\n' && m_tail[1] != '\r'; }
    // The listing has ended: hands on each of its lines, in order; the last
    // may lack its line end. Lets go of the text.
    void Finish();
    // Forgets what is held, and lets go of its memory.
    void Clear();

    // The text is held in blocks of at most this many bytes: none is held
    // twice over, as a string that doubles would, and each is let go once
    // its lines are read.
    static constexpr size_t kBlockBytes = 1 << 20;

private:
    // Hands each line to `take` until it answers false; with `release`,
    // lets go of each block once read.
    void Cut(const LookAtLine& take, bool release);
    void Append(std::string_view bytes);
    // Notes what the line ends among `bytes`, the next of the text, tell.
    void LookAt(std::string_view bytes);
    // The line end the listing's text tells.
    std::string_view LineEnd() const;

    TakeLine m_takeLine;
    std::deque<std::string> m_blocks;  // the listing so far
    std::array<char, 2> m_tail{};      // its last two bytes (0 for none)
    size_t m_lfs = 0;
    size_t m_crs = 0;
    size_t m_crLfs = 0;
    size_t m_crLfsAfterCr = 0;  // CR LFs that a CR comes before
};

}  // namespace qor
