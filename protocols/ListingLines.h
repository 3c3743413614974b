#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qor {

// Cuts the text of a listing into its lines as the text arrives. A server
// ends every line of a listing the same way: CR LF as the protocol says,
// or LF, CR, or CR CR LF alone; other CRs and LFs are a name's own. Which
// end is the listing's is decided from enough of its line ends that a few
// odd names cannot sway it: the end most of them share, among the first
// `kDecidingEnds` line ends, or all of them in a shorter listing. Where
// ends are as many one way as another, the end that closes a shorter
// listing decides, since the server put that one there and no name did;
// else CR LF, then LF, then CR CR LF. Every CR or LF that is not the
// listing's line end stays in its line, where it marks a name that FTP
// cannot carry.
class ListingLines {
public:
    // Takes one line, without its line end, holding the line breaks that
    // belong to its names.
    using TakeLine = std::function<void(std::string&& line)>;

    // The line ends that decide a long listing's: a listing of 100,000
    // rows is not held whole to be read.
    static constexpr size_t kDecidingEnds = 4096;

    explicit ListingLines(TakeLine takeLine);

    // Starts a listing, forgetting what an earlier one left; `mostBytes`:
    // the most the listing may hold, which the text held never reserves
    // beyond.
    void Start(size_t mostBytes);
    // Takes the next bytes of the listing; hands on each line once the
    // listing's line end is known.
    void Add(std::string_view bytes);
    // The listing has ended: hands on the lines still held; the last may lack its line end.
    void Finish();
    // Forgets what is held, and lets go of its memory.
    void Clear();

private:
    // In the order a tie prefers them.
    enum class End : unsigned char { CrLf, Lf, CrCrLf, Cr };
    static constexpr size_t kEndKinds = 4;

    // Counts the line ends in the text held that the bytes so far tell;
    // `all`: no bytes follow, so a CR at the end is one alone.
    void CountEnds(bool all);
    // Settles the listing's line end from the ends counted; `finished`:
    // the listing has ended, and its last end may break a tie.
    void Decide(bool finished);
    // Hands on each line the text held completes.
    void TakeLines();
    void Append(std::string_view bytes);

    TakeLine m_takeLine;
    size_t m_mostBytes = std::numeric_limits<size_t>::max();
    // Until the line end is decided, the listing so far; then its unfinished line.
    std::string m_text;
    size_t m_looked = 0;  // how far the text held has been looked through
    std::array<size_t, kEndKinds> m_counts{};  // the line ends counted, by kind
    End m_lastEnd = End::CrLf;     // the last end counted
    size_t m_lastEndClose = 0;     // where the text held was after it
    std::optional<End> m_end;      // the listing's line end, once decided
};

}  // namespace qor
