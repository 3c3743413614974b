// A folder of UTF-8 files searched file by file, as find in files searches
// them, against GNU grep on the same files (-P for Perl-syntax expressions, -F
// for literal text): in every file the same lines by number and the same
// number of matches, so also the same files.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/FindWhat/PerFileSearchSetup.h"
#include "tests/FindWhat/ToolRun.h"

using olvex::test::RunTool;

namespace {

// Per file: the numbers of its matching lines and its number of matches.
struct Found {
    // An entry is made only when a file has a match, so comparing the maps also compares which
    // files matched.
    std::map<std::string, std::vector<long>> lines;
    std::map<std::string, long> matches;
};

// What grep finds, one output line per match ("path:line:match").
Found Grep(const std::vector<std::string>& options, const std::string& pattern, const std::vector<std::string>& files)
{
    // The UTF-8 locale makes grep read accented letters as single characters, -o prints each match
    // on its own line, and -H puts the path first even for a single file.
    std::vector<std::string> args{"env", "LC_ALL=C.UTF-8", "grep", "-H", "-n", "-o"};
    args.insert(args.end(), options.begin(), options.end());
    // -e and -- keep a pattern or a path that begins with a dash from being read as an option.
    args.insert(args.end(), {"-e", pattern, "--"});
    args.insert(args.end(), files.begin(), files.end());
    const std::string output = RunTool(args).Output;
    Found found;
    for (size_t start = 0, end; start < output.size(); start = end + 1) {
        end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        // The first colon ends the path, so the test files' paths must not contain one. Output
        // lines without a colon are skipped, since npos also compares as past the end.
        const size_t pathEnd = output.find(':', start);
        if (pathEnd >= end)
            continue;
        const std::string path = output.substr(start, pathEnd - start);
        const long line = std::strtol(output.c_str() + pathEnd + 1, nullptr, 10);
        std::vector<long>& lines = found.lines[path];
        // Matches of one line follow each other, so looking at the last number is enough. Two
        // outputs "p:3:pin" give the lines {3} but a count of 2.
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
        ++found.matches[path];
    }
    return found;
}

// Text of random words; `breaks` allows line breaks among them.
class Words {
public:
    std::string Next(bool breaks)
    {
        // Blanks and line breaks are listed more than once to make them likelier to be drawn.
        static const std::vector<std::string> words{
            "needle", "Needle", "NEEDLE", "needles", "pin",  "pins", "Pins", "_pin", "hay", "stack", "haystack",
            "123",    "4567",   "\xC3\xA9t\xC3\xA9", "caf\xC3\xA9", "na\xC3\xAFve", " ", " ", " ",  "\n", "\n"};
        for (;;) {
            // A linear congruential step; unsigned overflow simply wraps. The index comes from the
            // higher bits because the lowest bits of such a generator repeat after very few steps.
            m_seed = m_seed * 1103515245u + 12345u;
            const std::string& word = words[(m_seed >> 16) % words.size()];
            if (breaks || word != "\n")
                return word;
        }
    }

    // Words up to about `size` bytes, then blanks up to exactly `size`.
    void FillTo(std::string& text, size_t size, bool breaks)
    {
        // The longest word has 8 bytes, so a margin of 12 keeps the text from passing `size`. At
        // 48 of 60 bytes the loop stops and 12 blanks follow. The text must not be longer than
        // `size` on entry, or the subtraction below would wrap around.
        while (text.size() + 12 < size)
            text += Next(breaks);
        text.append(size - text.size(), ' ');
    }

private:
    // A fixed start value gives the same files on every run, so a failure can be repeated.
    unsigned m_seed = 4242;
};

// Writes the files once per test and searches them through the shared setup, whose sink collects
// the output lines. SearchFolder reduces these lines to the same Found form that Grep builds, so
// that both can be compared directly.
class FolderGrepTest : public ::testing::Test, public olvex::test::PerFileSearchSetup {
protected:
    FolderGrepTest()
    {
        Words words;
        // Matches across the scanner's 60000-byte windows.
        std::string windows;
        // Each word starts 3 bytes before a boundary, so "needle" covers bytes 59997 to 60002 and
        // is cut in half by the window's edge. The one at 120000 has a capital, which only a
        // search ignoring case finds as "needle".
        for (const size_t boundary : {60000u, 120000u, 180000u}) {
            words.FillTo(windows, boundary - 3, true);
            windows += boundary == 120000u ? "Needle" : "needle";
        }
        words.FillTo(windows, 200000, true);
        files.push_back(docs.WriteFile("windows.txt", windows));
        // Lines longer than the engine's first window and the scanner's line.
        std::string longLines = "needle at the start\n";
        words.FillTo(longLines, 70000, false);
        longLines += "\nshort pin line\n";
        // Sizes count the whole text so far, so this last line alone is nearly 160000 bytes long.
        // It ends in "needle" with no line break after it, which tests an end-of-line match at the
        // end of the file.
        words.FillTo(longLines, 230000, false);
        longLines += "needle";
        files.push_back(docs.WriteFile("long.txt", longLines));
        for (const size_t size : {3000u, 17000u, 45000u}) {
            std::string text;
            words.FillTo(text, size, true);
            files.push_back(docs.WriteFile("words" + std::to_string(size) + ".txt", text));
        }
        files.push_back(docs.WriteFile("hay.txt", "hay stack\nhaystack hay\n"));
        // An empty file must appear in neither result.
        files.push_back(docs.WriteFile("empty.txt", ""));
    }

    Found SearchFolder(const std::string& findText, std::uint64_t options)
    {
        params.Options = FindOption::PerlOutputFlag | FindOption::FindAll | options;
        params.SetFindText(wxString::FromUTF8(findText));
        search.SetExpressionCheckPending((options & FindOption::RegularExpression) != 0);
        Found found;
        for (const std::string& path : files) {
            // The sink is shared by all the searches, so the lines of the file before have to go
            // first.
            sink.lines.clear();
            EXPECT_TRUE(Search(path));
            // "<flags>|<path>|<line>|<text>"
            for (const std::string& line : sink.lines) {
                // The 6 stands for four flag digits and two bars. In "2009|/d/a|17|x" the path has
                // 4 characters, and index 10 is where 17 begins.
                const long number = std::strtol(line.c_str() + 6 + path.size(), nullptr, 10);
                if (line.rfind("2009|", 0) == 0) {
                    // The pieces of a long line repeat its number.
                    std::vector<long>& numbers = found.lines[path];
                    if (numbers.empty() || numbers.back() != number)
                        numbers.push_back(number);
                } else if (line.rfind("2121|", 0) == 0) {
                    // This row carries the file's match count after its last bar.
                    found.matches[path] = std::strtol(line.c_str() + line.rfind('|') + 1, nullptr, 10);
                }
            }
        }
        return found;
    }

    std::vector<std::string> files;
};

TEST_F(FolderGrepTest, SameLinesAndMatchesAsGrep)
{
    struct Case {
        const char* findText;
        bool perl;
        bool matchCase;
        bool wholeWord;
    } const cases[] = {
        {"ne+dle", true, true, false},
        {"ne+dle", true, false, false},
        {"needle", true, true, true},
        {"NEEDLE", true, false, true},
        {"\\bpins?\\b", true, false, false},
        {"(pin|hay)s", true, false, false},
        {"hay +stack", true, true, false},
        {"^needle", true, true, false},
        {"needle$", true, true, false},
        {"[0-9]{3,}", true, true, false},
        {"caf\xC3\xA9|na\xC3\xAFve", true, true, false},
        {"needle", false, true, false},
        {"needle", false, false, false},
        {"e n", false, true, false},
        {"pin", false, true, true},
    };
    for (const Case& c : cases) {
        // The grep options and the search options below are built from the same three switches and
        // must stay in step.
        std::vector<std::string> grepOptions{c.perl ? "-P" : "-F"};
        if (!c.matchCase)
            grepOptions.push_back("-i");
        if (c.wholeWord)
            grepOptions.push_back("-w");
        const Found expected = Grep(grepOptions, c.findText, files);
        const Found found = SearchFolder(c.findText, (c.perl ? FindOption::RegularExpression : 0) |
                                                         (c.matchCase ? FindOption::MatchCase : 0) |
                                                         (c.wholeWord ? FindOption::WholeWord : 0));
        // Without this, a pattern that matched nowhere would pass with two empty results.
        EXPECT_FALSE(expected.lines.empty()) << c.findText;
        EXPECT_EQ(found.lines, expected.lines) << c.findText << (c.perl ? " -P" : " -F");
        EXPECT_EQ(found.matches, expected.matches) << c.findText << (c.perl ? " -P" : " -F");
    }
    EXPECT_TRUE(reporter.notices.empty());
}

}  // namespace
