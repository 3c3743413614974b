#include "protocols/ListingLines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The lines `listing` gives, handed over in pieces of `piece` bytes.
std::vector<std::string> LinesOf(const std::string& listing, size_t piece)
{
    std::vector<std::string> lines;
    qor::ListingLines reader([](std::string_view text) { return text.starts_with("-rw"); },
                             [&](std::string&& line) { lines.push_back(std::move(line)); });
    reader.Start(1 << 20);
    for (size_t at = 0; at < listing.size(); at += piece)
        reader.Add(std::string_view(listing).substr(at, piece));
    reader.Finish();
    return lines;
}

// However the text arrives, a byte at a time or all at once, each line
// ends where the lines around it say, and keeps the line breaks that are
// its name's.
TEST(ListingLinesTest, LinesEndAsTheLinesAroundSayHoweverTheTextArrives)
{
    const struct {
        const char* what;
        std::string listing;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF, the last line without its end", "-rw a\r\n-rw b\r\n-rw c", {"-rw a", "-rw b", "-rw c"}},
        {"CR alone, the last with it", "-rw a\r-rw b\r-rw c\r", {"-rw a", "-rw b", "-rw c"}},
        {"a name's CR and LF among CR LF", "-rw a\r\n-rw b\rc\r\n-rw d\ne\r\n-rw f\r\r\n-rw g\r\n",
         {"-rw a", "-rw b\rc", "-rw d\ne", "-rw f\r", "-rw g"}},
        {"a name's CR among LF", "-rw a\n-rw b\n-rw c\r\n-rw d\n-rw e\n",
         {"-rw a", "-rw b", "-rw c\r", "-rw d", "-rw e"}},
        {"as many CR LF as LF: an LF ends its line when a row follows", "-rw a\r\n-rw b\n-rw c\r\n-rw d\ne\r\n",
         {"-rw a", "-rw b", "-rw c", "-rw d\ne"}},
        {"blank lines", "-rw a\r\n\r\n-rw b\r\n\r\n", {"-rw a", "", "-rw b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LinesOf(c.listing, c.listing.size()), c.lines);
        EXPECT_EQ(LinesOf(c.listing, 1), c.lines);
    }
}

}  // namespace
