#pragma once

#include <string>
#include <string_view>

#include "protocols/ListLineRecord.h"

namespace qor {

// What a listing may pass over without a word: the one place that decides
// it. Every other line of a listing's text gives an entry or is counted
// (ListingLeftOut), so that a search that could not see all a folder holds
// says so. Passed over in silence are only lines no name can have made:
//  - a blank line (a server may end its listing with one);
//  - a total, as the listing's first line only, where `ls` writes it;
//  - a heading in its own layout's form: an OpenVMS folder's and its
//    totals, a Stratus VOS section's, the columns' titles of Tandem,
//    HP 3000 and MVS listings;
//  - over MLSD, the line of the folder listed ("type=cdir") or of its
//    parent ("type=pdir") that names it by ".", "..", its path or, for the
//    folder itself, its last name; each once;
//  - the folder's own rows "." and "..", each once, as folders: not over
//    MLSD, where only the lines above are the folder's own, and not where
//    the name became "." or ".." by losing a CR at its end on a server
//    that ends lines with CR LF. A list of names alone has no kinds and no
//    other lines of its own: its "." and ".." pass, each once.
// A line that still holds a line break is a name's: it is never passed
// over, whatever it reads as. A row whose text reads two ways (a Unix
// row of a year, a time of day and more) is passed over by neither reading
// here: its entry keeps both, and the walk asks the server which it holds,
// passing in silence over a folder whose other reading is "." or ".." when
// the server has no folder of its time-led name (NetProtocolCurl::IndexFolder).
class ListingSilence {
public:
    // What becomes of a line or row that gives no entry.
    enum class Verdict {
        Silent,      // passed over without a word
        Unreadable,  // counted as a line no parser reads
        Path,        // counted as a name that is a path: "." or ".." as another kind, or where no row is so named
        Repeat,      // counted as a repeat: a second line or row of the folder itself or of its parent
        LineBreak    // counted as a name holding a line break
    };

    // Starts a listing of `serverType` of `folder` (its path as the server
    // knows it, UTF-8, empty when unknown).
    void Start(int serverType, std::string_view folder);

    static bool IsBlank(std::string_view line) { return line.empty(); }
    // A whole line, holding no line break, that its parser read as no entry.
    Verdict OfLine(std::string_view line, bool firstLine);
    // A row named "." or "..". `lostNameCr`: its line lost a CR at its end
    // that was a name's (ListingLines).
    Verdict OfDots(const ListLineRecord& record, bool lostNameCr);

private:
    bool IsHeading(std::string_view line, bool firstLine) const;

    int m_serverType = 0;
    std::string m_folder;
    bool m_dot = false;     // the folder's own "." passed
    bool m_dotDot = false;  // its ".." passed
    bool m_cdir = false;    // the MLSD line of the folder itself passed
    bool m_pdir = false;    // that of its parent
};

}  // namespace qor
