#include "protocols/ListingLines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ListedLines = std::vector<std::string>;

// What a line that lost a name's CR at its end is marked with here.
constexpr const char* kLostCr = "<lost CR>";

// The lines `listing` gives, handed over in pieces of `piece` bytes.
ListedLines LinesOf(const std::string& listing, size_t piece)
{
    ListedLines lines;
    qor::ListingLines reader([&](std::string_view line, bool lostNameCr) {
        lines.push_back(std::string(line) + (lostNameCr ? kLostCr : ""));
    });
    reader.Start();
    for (size_t at = 0; at < listing.size(); at += piece)
        reader.Add(std::string_view(listing).substr(at, piece));
    reader.Finish();
    return lines;
}

// `count` lines "r<first>", "r<first + 1>", ..., each ended by `end`.
std::string Rows(int count, const std::string& end, int first = 0)
{
    std::string rows;
    for (int row = first; row < first + count; ++row)
        rows += "r" + std::to_string(row) + end;
    return rows;
}

ListedLines Names(int count, int first = 0)
{
    ListedLines names;
    for (int row = first; row < first + count; ++row)
        names.push_back("r" + std::to_string(row));
    return names;
}

ListedLines operator+(ListedLines a, const ListedLines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// However the text arrives, a byte at a time, in pieces or all at once, the
// listing is cut at the end of its last line, which the server wrote after
// its last name, so that odd names, side by side or spread out, however many
// and however long, keep their CRs and LFs and cost no other line and make
// up none; every line comes once, in order.
TEST(ListingLinesTest, TheEndOfTheLastLineCutsEveryLineAndEveryOtherBreakStaysInItsLine)
{
    std::string manyEnds = "!";
    for (int n = 0; n < 12; ++n)
        manyEnds += "\r\r\n";
    manyEnds += "total";
    std::string longLf = "z\nr8\nr9\n";
    longLf.append(250 - longLf.size(), '\n');
    const struct {
        const char* what;
        std::string listing;
        ListedLines lines;
    } cases[] = {
        {"CR LF, the last line without its end", "r0\r\nr1\r\nr2", Names(3)},
        {"LF", Rows(3, "\n"), Names(3)},
        {"LF, the last line without its end", "r0\nr1\nr2", Names(3)},
        {"CR alone", Rows(3, "\r"), Names(3)},
        {"CR alone, the last line without its end", "r0\rr1\rr2", Names(3)},
        {"CR CR LF", Rows(3, "\r\r\n"), Names(3)},
        {"CR CR LF, the last line without its end", "r0\r\r\nr1\r\r\nr2", Names(3)},
        {"blank lines", "r0\r\n\r\nr1\r\n\r\n", {"r0", "", "r1", ""}},
        {"CR CR LF, blank lines", "r0\r\r\n\r\r\nr1\r\r\n", {"r0", "", "r1"}},
        {"CR LF, a name of every odd break", "r0\r\nr1\rx\r\nr2\ny\r\nr3\r\r\nr4\n\r\nr5\r\n",
         {"r0", "r1\rx", "r2\ny", std::string("r3") + kLostCr, "r4\n", "r5"}},
        {"CR LF, names holding LF and a line, side by side", "a\r\nq0\na\r\nq1\na\r\nq2\na\r\nq3\na\r\n",
         {"a", "q0\na", "q1\na", "q2\na", "q3\na"}},
        {"CR LF, more names holding LF than lines", "x0\ny0\r\nx1\ny1\r\nx2\ny2\r\n", {"x0\ny0", "x1\ny1", "x2\ny2"}},
        {"CR LF, names ending in LF side by side", Rows(3, "\n\r\n"), {"r0\n", "r1\n", "r2\n"}},
        {"CR LF, names ending in CR side by side, and the last: each loses its CR alone, where most lines end so "
         "the server's",
         "a\r\nr0\r\r\nr1\r\r\nr2\r\r\n", {"a", "r0", "r1", "r2"}},
        {"CR LF, a name ending in CR among lines that do not: it loses a name's CR", "a\r\nr0\r\r\nb\r\n",
         {"a", std::string("r0") + kLostCr, "b"}},
        {"CR LF, a name holding more CR CR LFs than the listing has lines",
         Rows(2, "\r\n") + manyEnds + "\r\n" + Rows(2, "\r\n", 2),
         Names(2) + ListedLines{"!"} + ListedLines(11, "") + ListedLines{"total"} + Names(2, 2)},
        {"CR LF, a long name of LFs", Rows(2, "\r\n") + longLf + "\r\n" + Rows(2, "\r\n", 2),
         Names(2) + ListedLines{longLf} + Names(2, 2)},
        {"CR LF, names holding CR spread out", Rows(2, "\r\n") + "x\ry\r\n" + Rows(2, "\r\n", 2) + "z\rw\r\n",
         {"r0", "r1", "x\ry", "r2", "r3", "z\rw"}},
        {"LF, one name ending in CR", Rows(3, "\n") + "x\r\n" + Rows(3, "\n", 3),
         Names(3) + ListedLines{"x\r"} + Names(3, 3)},
        {"LF, every other name ending in CR, the last one not", "a\r\nr0\nb\r\nr1\nc\r\nr2\n",
         {"a\r", "r0", "b\r", "r1", "c\r", "r2"}},
        {"LF, two rows, the first name ending in CR", "a\r\nr0\n", {"a\r", "r0"}},
        {"LF, names holding CR", Rows(2, "\n") + "x\ry\n" + Rows(1, "\n", 2),
         Names(2) + ListedLines{"x\ry"} + Names(1, 2)},
        {"LF, the last name ending in CR: read as CR LF", Rows(2, "\n") + "x\r\n", {"r0\nr1\nx"}},
        {"CR, a name holding an LF", Rows(2, "\r") + "x\ny\r" + Rows(2, "\r", 2),
         Names(2) + ListedLines{"x\ny"} + Names(2, 2)},
        {"CR, a name starting with an LF", Rows(2, "\r") + "\nx\r" + Rows(2, "\r", 2),
         Names(2) + ListedLines{"\nx"} + Names(2, 2)},
        {"CR CR LF, a name ending in CR", Rows(2, "\r\r\n") + "x\r\r\r\n", Names(2) + ListedLines{"x\r"}},
        {"CR CR LF, a name holding a bare CR LF: every other line loses its CR",
         Rows(2, "\r\r\n") + "x\r\ny\r\r\n" + Rows(2, "\r\r\n", 2), Names(2) + ListedLines{"x", "y"} + Names(2, 2)},
        {"CR CR LF, a name ending in LF", Rows(2, "\r\r\n") + "x\n\r\r\n", Names(2) + ListedLines{"x\n"}},
        {"no line end at all", "r0", {"r0"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const size_t piece : {c.listing.size() + 1, size_t{1}, size_t{2}, size_t{3}, size_t{512}})
            EXPECT_EQ(LinesOf(c.listing, piece), c.lines) << "in pieces of " << piece;
    }
}

// A listing longer than the blocks its text is held in reads the same
// wherever a block ends: in a line, between the CRs of a CR CR LF, or
// between the CR and the LF; in a CR CR LF listing, and in one whose first
// line ends in CR LF alone.
TEST(ListingLinesTest, ALongListingReadsTheSameWhereverItsBlocksEnd)
{
    constexpr size_t kRowBytes = 64;  // a row of a name of 61 bytes and CR CR LF
    const size_t block = qor::ListingLines::kBlockBytes;
    for (const bool crCrLf : {true, false}) {
        const std::string first = crCrLf ? "first\r" : "first";
        for (size_t end = 0; end <= 3; ++end) {
            SCOPED_TRACE(testing::Message() << (crCrLf ? "CR CR LF" : "CR LF") << ", a block ending " << end
                                            << " bytes into a line end");
            // The first row's name is as long as puts the end of the first
            // block `end` bytes into the line end of a row after it.
            const size_t shift = (2 * block - first.size() - 2 - (kRowBytes - 3 + end)) % kRowBytes;
            std::string listing = std::string(shift, 'x') + first + "\r\n";
            ListedLines lines{std::string(shift, 'x') + "first"};
            for (size_t row = 0; listing.size() < block + kRowBytes; ++row) {
                std::string name = std::to_string(row);
                name.insert(0, kRowBytes - 3 - name.size(), 'r');
                listing += name + "\r\r\n";
                lines.push_back(name);
            }
            EXPECT_EQ(LinesOf(listing, 4096), lines);
        }
    }
}

}  // namespace
