// Which folder a walk asks the server about to settle how rows of a year and
// a time read: only the listing's first rows, those before any name, are
// the server's own for certain; a row after them, or a line that holds a
// line break or lost a name's CR, may be a piece of a name, and is never
// asked about.
#include "protocols/SettlingFolder.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "protocols/ListLineParser.h"

namespace {

std::string YearAndTime(const std::string& mode, const std::string& name)
{
    return mode + "   2 u  g  4096 Jan 15 2010 08:05 " + name;
}

std::string Recent(const std::string& mode, const std::string& name)
{
    return mode + "   2 u  g  4096 Mar  5 12:30 " + name;
}

// The folder that `listing` has the server asked about, if any.
std::optional<std::string> Asked(const std::string& listing)
{
    qor::ListingLines lines([](std::string_view, bool) {});
    lines.Start();
    lines.Add(listing);
    return qor::SettlingFolder(lines, qor::ServerTypeAuto);
}

TEST(SettlingFolder, OnlyTheFoldersOwnFirstRowsAreAskedAbout)
{
    const std::string dir = "drwxr-xr-x";
    const std::string file = "-rw-r--r--";
    const std::string ownRecent = Recent(dir, ".") + "\r\n" + Recent(dir, "..") + "\r\n";
    const struct Case {
        const char* what;
        std::string listing;
        std::optional<std::string> asked;
    } cases[] = {
        {"the folder's own rows dated by year and time",
         "total 8\r\n" + YearAndTime(dir, ".") + "\r\n" + YearAndTime(dir, "..") + "\r\n" +
             YearAndTime(file, "a.txt") + "\r\n",
         "08:05 ."},
        {"the folder's own rows of a server ending lines in CR CR LF",
         YearAndTime(dir, ".") + "\r\r\n" + YearAndTime(dir, "..") + "\r\r\n" + YearAndTime(file, "a.txt") + "\r\r\n",
         "08:05 ."},
        {"both time-led names are entries as they stand: the first other row, a folder of two readings",
         YearAndTime(dir, ".") + "\r\n" + YearAndTime(dir, "..") + "\r\n" + YearAndTime(dir, "sub") + "\r\n" +
             Recent(dir, "08:05 .") + "\r\n" + Recent(dir, "08:05 ..") + "\r\n",
         "08:05 sub"},
        // Rows a name's pieces forge after the first row of a name.
        {"LF, a row of the folder itself after the first row of a name",
         Recent(dir, ".") + "\n" + Recent(dir, "..") + "\n" + Recent(file, "x") + "\n" + YearAndTime(dir, ".") + "\n",
         std::nullopt},
        {"CR LF, rows of the folder itself after a first folder of two readings",
         YearAndTime(dir, "sub") + "\r\n" + YearAndTime(dir, ".") + "\r\n" + YearAndTime(dir, "..") + "\r\n",
         std::nullopt},
        {"CR, a row of the folder itself dated as ls dates an old folder of a time-led name, after a file",
         Recent(file, "a.txt") + "\r" + "drwxr-xr-x   2 u  g  4096 Mar  5  2021 10:00 .\r", std::nullopt},
        // Lines that hold a break or lost a name's CR, among the first rows.
        {"LF, after the folder's own row, a row of the folder itself holding a CR among its columns",
         Recent(dir, ".") + "\n" + "drwxr-xr-x\r   2 u  g  4096 Jan 15 2010 08:05 .\n", std::nullopt},
        {"CR LF, after the folder's own row, a row of the folder itself holding an LF among its columns",
         Recent(dir, ".") + "\r\n" + "drwxr-xr-x   2 u\n  g  4096 Jan 15 2010 08:05 .\r\n", std::nullopt},
        {"CR LF, after the folder's own row, a row of the folder itself holding a NUL among its columns",
         Recent(dir, ".") + "\r\n" + "drwxr-xr-x   2 u  g" + '\0' + "  4096 Jan 15 2010 08:05 .\r\n",
         std::nullopt},
        {"CR LF, an old folder named from a time of day and \".\" and a CR, which it loses",
         ownRecent + "drwxr-xr-x   2 u  g  4096 Mar  5  2021 10:00 .\r\r\n" + Recent(file, "a.txt") + "\r\n",
         std::nullopt},
        {"LF, both time-led names entries as they stand, and the first other row a folder whose name holds a CR",
         YearAndTime(dir, ".") + "\n" + YearAndTime(dir, "..") + "\n" + YearAndTime(dir, "s\rub") + "\n" +
             Recent(dir, "08:05 .") + "\n" + Recent(dir, "08:05 ..") + "\n",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Asked(c.listing), c.asked);
    }
}

}  // namespace
