/*
 * Checks the path helpers of ovUtil: splitting and joining, collapsing separators, shortening to a
 * pixel width, accepting search folders, choosing a free results name and converting to UTF-8.
 * Shortening is measured by a fake with fixed character widths, so its results can be worked out
 * by hand. Folder checks and results names run against a TempDir.
 */
#include "util/ovUtil.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

TEST(ovUtilPaths, SplitsAndAdjustsPaths)
{
    // The third argument picks the end to work on, true for the start and false for the tail. The
    // second adds a slash there or removes one. Adding never doubles a slash, and removing takes
    // just one: "/a/b//" becomes "/a/b/".
    EXPECT_EQ(ovUtil::AdjustBackslash("a/b", true, false), "a/b/");
    EXPECT_EQ(ovUtil::AdjustBackslash("a/b/", true, false), "a/b/");
    EXPECT_EQ(ovUtil::AdjustBackslash("a/b", true, true), "/a/b");
    EXPECT_EQ(ovUtil::AdjustBackslash("/a/b/", false, true), "a/b/");
    EXPECT_EQ(ovUtil::AdjustBackslash("/a/b//", false, false), "/a/b/");
    EXPECT_EQ(ovUtil::AdjustBackslash("", true, true), "");

    EXPECT_EQ(ovUtil::GetFileName("/x/y/z.txt"), "z.txt");
    EXPECT_EQ(ovUtil::GetFileName("z.txt"), "z.txt");
    EXPECT_EQ(ovUtil::GetFolder("/x/y/z.txt"), "/x/y");
    // With no separator the whole text comes back, not an empty folder.
    EXPECT_EQ(ovUtil::GetFolder("z.txt"), "z.txt");
    EXPECT_EQ(ovUtil::GetFileNameNoExt("/x/a.tar.gz"), "a.tar");
    EXPECT_EQ(ovUtil::GetFileNameNoExt("/x/.profile"), ".profile");
    EXPECT_EQ(ovUtil::GetFileNameNoExt("/x.d/readme"), "readme");

    // The archive path is returned and the argument keeps the path inside it, without the trailing
    // slash. When there is no tar in the path, the result is empty and the argument stays as it
    // was.
    wxString entry = "/x/a.tar/dir/b.txt/";
    EXPECT_EQ(ovUtil::SplitTarPath(entry), "/x/a.tar");
    EXPECT_EQ(entry, "dir/b.txt");
    wxString plain = "/x/a.txt";
    EXPECT_EQ(ovUtil::SplitTarPath(plain), "");
    EXPECT_EQ(plain, "/x/a.txt");
}

TEST(ovUtilPaths, CollapsesSeparatorsAndKeepsTheRoot)
{
    // Non-empty paths come back with a closing slash. Account paths starting with "QORNET::" are
    // left untouched, double slash included.
    const std::pair<wxString, wxString> cases[] = {
        {"/a//b///c", "/a/b/c/"},
        {"//server/share", "/server/share/"},
        {"a//b", "a/b/"},
        {"/", "/"},
        {"", ""},
        {"QORNET::acc//x", "QORNET::acc//x"},
    };
    for (const auto& [input, expected] : cases) {
        wxString path = input;
        ovUtil::CollapseBackslashes(path);
        EXPECT_EQ(path, expected) << input;
    }
}

// Ten pixels a character, but the ellipsis "(...)/" is narrow: 14 pixels.
class FakeMeasurer : public ovTextMeasurer {
public:
    int GetTextWidth(const wxString& text) const override
    {
        ++calls;
        int width = 0;
        for (const wxUniChar c : text)
            width += wxString("(.)").Find(c) != wxNOT_FOUND ? 1 : 10;
        return width;
    }
    // Mutable because GetTextWidth is const; it lets a test count the measurements.
    mutable int calls = 0;
};

TEST(ovUtilAbbreviatePath, ReplacesMiddleComponentsUntilThePathFits)
{
    struct Case {
        const char* path;
        int maxWidth;
        const char* shortened;  // nullptr: unchanged
    };
    // "C:/aaaa/bbbb/cccc/d.txt" is 230 pixels wide.
    const Case cases[] = {
        {"C:/aaaa/bbbb/cccc/d.txt", 210, "C:/aaaa/(...)/cccc/d.txt"},
        {"C:/aaaa/bbbb/cccc/d.txt", 180, "C:/aaaa/(...)/d.txt"},
        {"C:/aaaa/bbbb/cccc/d.txt", 1, "C:/aaaa/(...)/d.txt"},
        {"C:/aaaa/bbbb/cccc/dddd/", 210, "C:/aaaa/(...)/cccc/dddd"},
        {"/home/u/src/olvex/util/ovUtil.cpp", 150, "/home/(...)/ovUtil.cpp"},
        {"C:/aaaa/bbbb/cccc/d.txt", 230, nullptr},
        {"C:/folder/file.txt", 1, nullptr},
        {"C:/aaaa/bbbb/cccc/d.txt", 0, nullptr},
        {"", 10, nullptr},
    };
    for (const Case& c : cases) {
        FakeMeasurer measurer;
        ovUtil util;
        wxString path = c.path;
        const wxString returned = util.AbbreviatePath(path, c.maxWidth, measurer);
        if (c.shortened == nullptr) {
            EXPECT_EQ(returned, "") << c.path << " at " << c.maxWidth;
            EXPECT_EQ(path, c.path) << c.path << " at " << c.maxWidth;
        } else {
            EXPECT_EQ(returned, c.path) << c.path << " at " << c.maxWidth;
            EXPECT_EQ(path, c.shortened) << c.path << " at " << c.maxWidth;
        }
    }
}

TEST(ovUtilAbbreviatePath, MeasuresEachComponentOnce)
{
    FakeMeasurer measurer;
    ovUtil util;
    wxString path = "/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z.txt";
    util.AbbreviatePath(path, 60, measurer);
    EXPECT_EQ(path, "/a/(...)/z.txt");
    // The whole path, 27 components and the ellipsis.
    EXPECT_EQ(measurer.calls, 1 + 27 + 1);
}

TEST(ovUtilCheckFileName, AcceptsOnlyUsableSearchFolders)
{
    TempDir dir;
    dir.WriteFile("folder/file.txt", "x");
    const std::string folder = dir / "folder";
    const std::string file = dir / "folder/file.txt";
    const std::string longName = "/" + std::string(255, 'a');
    // The path must name an existing folder, so a file fails. Account and server paths pass
    // although the test creates neither.
    const std::pair<std::string, int> cases[] = {
        {"", -1},
        {folder, 0},
        {folder + "/", 0},
        {file, -1},
        {dir / "missing", -1},
        {"QORNET::account/folder", 0},
        {"//server/share", 0},
        {folder + "/*", -1},
        {folder + "/a<b", -1},
        {folder + "/\"", -1},
        {folder + "\t", -1},
        {longName, -1},
        {".", 0},
        {"...", -1},
    };
    EXPECT_EQ(ovUtil::CheckFileName(nullptr), -1);
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ovUtil::CheckFileName(wxString::FromUTF8(path).wc_str()), expected) << path;
}

TEST(ovUtilMakeResultsFileName, NeverHandsOutAnExistingFile)
{
    TempDir dir;
    const wxString folder = dir.WxPath() + "/";
    wxString name = "unchanged";
    ovUtil::MakeResultsFileName("", name);
    EXPECT_EQ(name, "unchanged");

    ovUtil::MakeResultsFileName(folder, name);
    EXPECT_EQ(name, "Olvex_Results1.txt");
    dir.WriteFile("Olvex_Results1.txt", "");
    dir.WriteFile("Olvex_Results2.txt", "");
    ovUtil::MakeResultsFileName(folder, name);
    EXPECT_EQ(name, "Olvex_Results3.txt");

    // Files 3 to 101 join the two already there, so the search has to go on past one hundred to
    // reach a free number.
    for (int n = 3; n <= 101; ++n)
        dir.WriteFile("Olvex_Results" + std::to_string(n) + ".txt", "saved results");
    ovUtil::MakeResultsFileName(folder, name);
    EXPECT_EQ(name, "Olvex_Results102.txt");
}

TEST(WideToMultiByte, KeepsEveryCharacterOfANonAsciiPath)
{
    const wchar_t* path = L"/tmp/Größe/файл.txt";
    // The literal is split before "e" because a hex escape takes all hex digits that follow, and
    // "\x9Fe" would be read as one escape.
    const std::string utf8 = "/tmp/Gr\xC3\xB6\xC3\x9F" "e/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt";
    // Copied into a string, since a later setlocale call may overwrite the text it returned.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C.UTF-8", "C"}) {
        if (std::setlocale(LC_CTYPE, locale) == nullptr)
            continue;
        // The result must be UTF-8 under the "C" locale too, so the conversion can't depend on
        // LC_CTYPE.
        EXPECT_EQ(WideToMultiByte(path), utf8) << locale;
        EXPECT_EQ(ovUtil::ToStdString(path), utf8) << locale;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ(WideToMultiByte(nullptr), "");
    EXPECT_EQ(WideToMultiByte(L""), "");
    EXPECT_EQ(WideToMultiByte(L"plain"), "plain");
}

}  // namespace
