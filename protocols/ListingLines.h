#pragma once

#include <cstddef>
#include <functional>
#include <limits>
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
// its end at CR LF when it holds one, else at LF, else at CR. A listing cut
// at CR LF whose every line ends in CR besides is a CR CR LF listing, and
// loses that one CR from each line; a name's own CR at the end of its line
// keeps it, because a line of the server's own never ends in CR. Every
// other CR or LF stays in its line, where it marks a name that FTP cannot
// carry. So the text is held until the listing ends, within the listing's
// byte bound.
class ListingLines {
public:
    // Takes one line, without its line end, holding the line breaks that
    // belong to its names; the view lasts until the call returns.
    using TakeLine = std::function<void(std::string_view line)>;

    explicit ListingLines(TakeLine takeLine);

    // Starts a listing, forgetting what an earlier one left; `mostBytes`:
    // the most the listing may hold, which the text held never reserves
    // beyond.
    void Start(size_t mostBytes);
    // Takes the next bytes of the listing.
    void Add(std::string_view bytes);
    // The listing has ended: hands on each of its lines, in order; the last
    // may lack its line end. Lets go of the text.
    void Finish();
    // Forgets what is held, and lets go of its memory.
    void Clear();

private:
    void Append(std::string_view bytes);
    // Notes what the CR LFs among the bytes come since the last look tell.
    void LookAtCrLfs();
    // The line end the listing's text tells.
    std::string_view LineEnd() const;

    TakeLine m_takeLine;
    size_t m_mostBytes = std::numeric_limits<size_t>::max();
    std::string m_text;  // the listing so far
    size_t m_looked = 0;  // how far the text held has been looked through for CR LFs
    bool m_holdsCrLf = false;
    bool m_crBeforeEveryCrLf = true;  // each line a CR LF ends so far ends in CR
};

}  // namespace qor
