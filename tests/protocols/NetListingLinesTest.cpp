// How a listing's text becomes rows, against a small FTP server that sends
// the listings of the test's choosing: line ends of every kind, names that
// hold line breaks or paths, and MLSD lines that are no entry.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/net/HostileFtpServer.h"
#include "tests/protocols/ListingChecks.h"

namespace {

using olvex::test::HostileFtpServer;

// `count` Unix rows of files "0.txt", "1.txt", ..., each ended by `end`.
std::string Rows(int count, const std::string& end, int first = 0)
{
    std::string rows;
    for (int row = first; row < first + count; ++row)
        rows += "-rw-r--r--   1 u  g     5 Mar  5  2021 " + std::to_string(row) + ".txt" + end;
    return rows;
}

// The names of files "first.txt" to "last.txt", but `except`.
std::vector<wxString> Files(int first, int last, int except = -1)
{
    std::vector<wxString> names;
    for (int row = first; row <= last; ++row)
        if (row != except)
            names.push_back(wxString::Format("%d.txt", row));
    return names;
}

std::string Mlsd(const std::string& facts, const std::string& name, const std::string& end = "\r\n")
{
    return facts + " " + name + end;
}

// The sentences of `log` that say what a listing left out.
std::vector<wxString> LeftOut(const wxString& log)
{
    std::vector<wxString> sentences;
    for (const wxString& line : wxSplit(log, '\n', '\0'))
        if (line.Contains("were left out"))
            sentences.push_back(line);
    return sentences;
}

const wxString kBreaks = " entries of the listing of / have a line break in their names, which FTP cannot carry, "
                         "and were left out.";
const wxString kUnreadable = " lines of the listing of / could not be read and were left out.";

// What ends each line is decided from that line and the lines around it, so
// that one odd name costs only its own row, which is counted; a server that
// ends its lines with LF or CR alone, or mixes them with CR LF, keeps every
// row. In MLSD, which has no lines but entries, a line that is the rest of
// a name cut at a line break takes the cut entry with it, and nothing else
// does: a blank line is nothing, a list of facts without a name is a row
// left out. A name that is a path names no entry of the folder listed.
TEST(ListingLineEnds, EachRowIsReadByItsOwnLineEndAndItsNeighboursAndCostsNoOtherRow)
{
    const std::string file = "type=file;size=5;modify=20210305000000;";
    const struct Case {
        const char* what;
        const char* serverType;
        std::string listing;
        std::vector<wxString> names;
        std::vector<wxString> leftOut;
    } cases[] = {
        {"LF, one name ending in CR among seven", "Auto", Rows(3, "\n") + Rows(1, "\r\n", 3) + Rows(3, "\n", 4),
         Files(0, 6, 3), {"1" + kBreaks}},
        {"LF, one name ending in CR among 304", "Auto", Rows(150, "\n") + Rows(1, "\r\n", 150) + Rows(153, "\n", 151),
         Files(0, 303, 150), {"1" + kBreaks}},
        {"LF, a name ending in CR first", "Auto", Rows(1, "\r\n") + Rows(6, "\n", 1), Files(1, 6), {"1" + kBreaks}},
        {"CR alone", "Auto", Rows(5, "\r"), Files(0, 4), {}},
        {"CR alone, a name holding an LF", "Auto",
         Rows(2, "\r") + "-rw-r--r--   1 u  g     5 Mar  5  2021 mid\ndle.txt\r" + Rows(2, "\r", 2), Files(0, 3),
         {"1" + kBreaks}},
        {"CR LF and LF by turns", "Auto",
         Rows(1, "\r\n") + Rows(1, "\n", 1) + Rows(1, "\r\n", 2) + Rows(1, "\n", 3) + Rows(1, "\r\n", 4), Files(0, 4),
         {}},
        {"CR LF, then LF", "Auto", Rows(3, "\r\n") + Rows(3, "\n", 3), Files(0, 5), {}},
        {"CR LF, a name ending in LF last", "Auto", Rows(4, "\r\n") + Rows(1, "\n\r\n", 4), Files(0, 3),
         {"1" + kBreaks}},
        {"names that are paths", "Auto",
         "drwxr-xr-x   2 u  g  4096 Mar  5  2021 ../..\r\n"
         "drwxr-xr-x   2 u  g  4096 Mar  5  2021 sub/dir\r\n"
         "drwxr-xr-x   2 u  g  4096 Mar  5  2021 .\r\n"
         "drwxr-xr-x   2 u  g  4096 Mar  5  2021 ..\r\n" +
             Rows(2, "\r\n"),
         Files(0, 1), {"2" + kUnreadable}},
        {"MLSD, blank lines between entries and last", "MLSD",
         Mlsd(file, "0.txt") + "\r\n" + Mlsd(file, "1.txt") + "\r\n\r\n" + Mlsd(file, "2.txt") + "\r\n", Files(0, 2),
         {}},
        {"MLSD, lists of facts without a name", "MLSD",
         Mlsd(file, "0.txt") + file + "\r\n" + Mlsd(file, "1.txt") + Mlsd(file, "") + Mlsd(file, "2.txt"),
         Files(0, 2), {"2" + kUnreadable}},
        {"MLSD, a name cut at a line break", "MLSD",
         Mlsd(file, "0.txt") + Mlsd(file, "mid") + "dle.txt\r\n" + Mlsd(file, "1.txt"), Files(0, 1),
         {"1" + kBreaks}},
        {"MLSD, names that are paths", "MLSD",
         Mlsd("type=dir;", "../..") + Mlsd("type=dir;", "sub/dir") + Mlsd("type=cdir;", "/") + Mlsd(file, "0.txt"),
         Files(0, 0), {"2" + kUnreadable}},
        {"OpenVMS, a name that fills its line", "OpenVMS",
         "A_VERY_LONG_FILE_NAME.TXT;1\r\n        12  1-JAN-2020 10:00:00 [OWNER] (RWED,RWED,,)\r\n"
         "0.txt;1       3  2-JAN-2020 11:00:00 [OWNER] (RWED,RWED,,)\r\n",
         {"A_VERY_LONG_FILE_NAME.TXT;1", "0.txt;1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostileFtpServer::Script script;
        script.mlsd = std::string(c.serverType) == "MLSD";
        script.listing = [&](const std::string&) -> std::optional<std::string> { return c.listing; };
        HostileFtpServer server(script);
        olvex::test::NetEventRecorder owner;
        const auto p = server.NewProtocol(&owner, {{"Server Type", c.serverType}});
        ASSERT_TRUE(p->List("/", wxString(), false)) << p->GetLastError();
        std::vector<wxString> names;
        for (const auto& [name, kindAndSize] : olvex::test::Listed(*p))
            names.push_back(name);
        std::vector<wxString> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(LeftOut(olvex::test::LogText(owner)), c.leftOut);
    }
}

}  // namespace
