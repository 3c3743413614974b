#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace qor {

// Cuts the text of a listing into its lines as the text arrives. FTP ends
// lines with CR LF; some servers end them with LF or CR alone, some mix
// them, and a name may hold a CR or an LF of its own. What ends each line is
// decided from the line's own end and the ends of the two lines before and
// the two after it, so that one odd name costs no other row:
// - the end most of them share ends the line;
// - a CR or an LF alone that the lines around do not share is a name's, and
//   the line goes on past it;
// - a CR before an LF, among lines that end in LF alone, is a name's last
//   character, and the LF ends the line;
// - where the ends around are as many one way as the other, CR LF ends its
//   line, and a CR or an LF alone ends its line when the text after it reads
//   as a line of its own.
class ListingLines {
public:
    // Whether `text` reads as a listing line of its own (an entry, or a line
    // such as a total); asked only where the line ends around leave it open,
    // and never changes what the reader has read.
    using ReadsAsLine = std::function<bool(std::string_view text)>;
    // Takes one line, without its line end, holding the line breaks that
    // belong to its names.
    using TakeLine = std::function<void(std::string&& line)>;

    ListingLines(ReadsAsLine readsAsLine, TakeLine takeLine);

    // Starts a listing, forgetting what an earlier one left; `mostBytes`:
    // the most the listing may hold, which an unfinished line never
    // reserves beyond.
    void Start(size_t mostBytes);
    // Takes the next bytes of the listing; hands on each line decided.
    void Add(std::string_view bytes);
    // The listing has ended: hands on the lines still held; the last may lack its line end.
    void Finish();
    // Forgets what is held, and lets go of its memory.
    void Clear();

private:
    enum class End : unsigned char { CrLf, Lf, Cr, None };
    struct Piece {
        std::string text;
        End end;
    };

    // The text received since the last CR or LF becomes a piece ending in `end`.
    void Complete(End end);
    // The same at a CR, which `feed` says an LF follows; answers `feed`.
    bool CompleteAtCr(bool feed);
    // Decides the oldest piece held, once the two after it have come.
    void DecideReady();
    void Decide();
    void Append(std::string_view bytes);

    ReadsAsLine m_readsAsLine;
    TakeLine m_takeLine;
    size_t m_mostBytes = std::numeric_limits<size_t>::max();
    std::string m_partial;        // the text since the last CR or LF
    bool m_crLast = false;        // a CR ended the bytes so far: alone, or the start of CR LF
    std::deque<Piece> m_pieces;   // text up to a CR or LF, not yet decided
    std::array<End, 2> m_before{End::None, End::None};  // the ends of the two pieces decided last
    std::string m_line;           // the line the decided pieces make so far
};

}  // namespace qor
