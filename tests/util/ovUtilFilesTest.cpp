/*
 * Checks the file helpers of ovUtil against real files, folders and symbolic links: comparing
 * contents, deleting trees, reading attributes, formatting times and telling archive and document
 * kinds from names. Each test that touches the disk builds what it needs in its own TempDir. The
 * kind tests are tables of names and expected codes.
 */
#include "util/ovUtil.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using olvex::test::TempDir;

// Opens both files and passes their true lengths. Tests that need a closed file or false sizes
// call CompareFileContents directly.
bool CompareFiles(const std::string& first, const std::string& second)
{
    wxFile a(wxString::FromUTF8(first));
    wxFile b(wxString::FromUTF8(second));
    return ovUtil::CompareFileContents(a, b, a.Length(), b.Length());
}

TEST(ovUtilCompareFileContents, ReadsBlockByBlockToTheLastByte)
{
    TempDir dir;
    // Three whole 64 KiB blocks and a partial one.
    std::string content(3 * 65536 + 100, '\0');
    // The pattern repeats every 251 bytes, which does not divide 65536, so the blocks differ from
    // each other. Byte 0 is 0 while byte 65536 is 175, and comparing the wrong blocks would show
    // up.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    std::string lastDiffers = content;
    lastDiffers.back() ^= 1;
    std::string thirdBlockDiffers = content;
    // The change sits at offset 5 of the third block, so a comparison of just the first and last
    // blocks would miss it.
    thirdBlockDiffers[2 * 65536 + 5] ^= 1;

    const std::string original = dir.WriteFile("original", content);
    EXPECT_TRUE(CompareFiles(original, dir.WriteFile("copy", content)));
    EXPECT_FALSE(CompareFiles(original, dir.WriteFile("last", lastDiffers)));
    EXPECT_FALSE(CompareFiles(original, dir.WriteFile("third", thirdBlockDiffers)));
    EXPECT_FALSE(CompareFiles(original, dir.WriteFile("shorter", content.substr(1))));
    EXPECT_TRUE(CompareFiles(dir.WriteFile("empty1", ""), dir.WriteFile("empty2", "")));

    // Two empty files are equal, but a file that isn't open makes the result false even with both
    // sizes given as 0.
    wxFile open(wxString::FromUTF8(original));
    wxFile closed;
    EXPECT_FALSE(ovUtil::CompareFileContents(open, closed, 0, 0));
    // Sizes that claim more than the files hold: a short read is a difference.
    wxFile again(wxString::FromUTF8(original));
    EXPECT_FALSE(ovUtil::CompareFileContents(open, again, open.Length() + 10, open.Length() + 10));
}

TEST(ovUtilDeleteFolder, DeletesTheTreeButNothingBehindItsLinks)
{
    TempDir dir;
    dir.WriteFile("outside/keep.txt", "precious");
    dir.WriteFile("tree/sub/a.txt", "a");
    // The link lies inside the tree and points to a folder beside it. Deletion has to remove the
    // link itself and not descend through it, or keep.txt would be lost.
    ASSERT_EQ(symlink((dir / "outside").c_str(), (dir / "tree/sub/link").c_str()), 0);

    // The second argument says whether the top folder goes too. The path is given once with a
    // trailing slash and once without.
    EXPECT_TRUE(ovUtil::DeleteFolder(wxString::FromUTF8(dir / "tree/"), false));
    EXPECT_TRUE(fs::is_directory(dir / "tree")) << "the folder stays unless asked for";
    EXPECT_TRUE(fs::is_empty(dir / "tree"));

    dir.WriteFile("tree/b.txt", "b");
    EXPECT_TRUE(ovUtil::DeleteFolder(wxString::FromUTF8(dir / "tree"), true));
    EXPECT_FALSE(fs::exists(dir / "tree"));
    EXPECT_EQ(olvex::test::ReadFile(dir / "outside/keep.txt"), "precious");

    EXPECT_FALSE(ovUtil::DeleteFolder("", true));
}

TEST(ovUtilFiles, RemovesOnlyExistingFiles)
{
    TempDir dir;
    const std::string file = dir.WriteFile("f.txt", "x");
    EXPECT_TRUE(ovUtil::RemoveFileIfExists(wxString::FromUTF8(file)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(ovUtil::RemoveFileIfExists(wxString::FromUTF8(file)));
}

TEST(ovUtilFiles, AttributeTextAndJunctions)
{
    TempDir dir;
    const std::string readOnly = dir.WriteFile("ro.txt", "x");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const std::string hidden = dir.WriteFile(".hidden", "x");
    dir.WriteFile("folder/f", "");
    ASSERT_EQ(symlink((dir / "folder").c_str(), (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(symlink(readOnly.c_str(), (dir / "to-file").c_str()), 0);

    // The text has six columns with a fixed place for each letter: H at index 3, R at index 4. A
    // missing file gives an empty text instead of six blanks.
    EXPECT_EQ(ovUtil::GetAttributesText(wxString::FromUTF8(readOnly)), "    R ");
    EXPECT_EQ(ovUtil::GetAttributesText(wxString::FromUTF8(hidden)), "   H  ");
    EXPECT_EQ(ovUtil::GetAttributesText(wxString::FromUTF8(dir / "missing")), "");

    // Only a link that leads to a folder counts; a link to a file, a plain folder and a missing
    // path do not.
    EXPECT_TRUE(IsJunction(wxString::FromUTF8(dir / "to-folder")));
    EXPECT_FALSE(IsJunction(wxString::FromUTF8(dir / "to-file")));
    EXPECT_FALSE(IsJunction(wxString::FromUTF8(dir / "folder")));
    EXPECT_FALSE(IsJunction(wxString::FromUTF8(dir / "missing")));
}

TEST(ovUtilFormatFileTime, ReplacesTheCallersHeapText)
{
    // The function replaces the pointer itself, and the caller ends up owning the text and
    // releases it with free. Starting from null is allowed.
    wchar_t* text = nullptr;
    ovUtil::FormatFileTime(&text, wxDateTime());
    EXPECT_EQ(text, nullptr) << "an invalid time changes nothing";

    const wxDateTime time(15, wxDateTime::Mar, 2021, 10, 20, 30);
    ovUtil::FormatFileTime(&text, time);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(wxString(text), time.Format("%c"));

    // The epoch lies in 1970 in this zone; the old text is released.
    const std::string savedZone = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
    // The zone decides which year the epoch falls in: west of UTC it would still be 1969. The
    // tzset call makes the C library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    ovUtil::FormatFileTime(&text, wxDateTime(static_cast<time_t>(0)));
    ASSERT_NE(text, nullptr);
    // A time in 1970 gives an empty text, not a null pointer, so there is still something to free.
    EXPECT_STREQ(text, L"");
    std::free(text);
    if (savedZone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", savedZone.c_str(), 1);
    tzset();
}

TEST(ovUtilKinds, ArchiveKindsByName)
{
    // The value "kept" is what the text holds beforehand, so those rows show names that leave it
    // alone. Case matters here: "a.GZ" is not recognised, though IsArchiveFile below accepts it.
    const std::pair<const char*, const char*> types[] = {
        {"a.tar.gz", "tar.gz"}, {"a.gz", "gz"},   {"a.tar.bz2", "tar.bz2"}, {"a.bz2", "bz2"},
        {"a.tar", "tar"},       {"a.tgz", "tgz"}, {"a.zip", "zip"},         {"/x/b.tar/c.zip", "zip"},
        {"a.GZ", "kept"},       {"a.gz.zip", "kept"}, {"a.gzip", "kept"},   {"readme", "kept"},
    };
    for (const auto& [path, kind] : types) {
        wxString text = "kept";
        ovUtil::GetArchiveType(path, text);
        EXPECT_EQ(text, kind) << path;
    }

    TempDir dir;
    dir.WriteFile("folder.zip/x", "");
    // An existing folder gives 2 even when it is named like an archive. Otherwise the ending
    // decides, without regard to case, and dots in parent folders don't count. The double ending
    // matters: ".bz2" gives 32 but ".tar.bz2" gives 128.
    const std::pair<wxString, int> codes[] = {
        {"", 0},
        {dir.WxPath() + "/folder.zip", 2},
        {"/x/a.GZ", 32},
        {"/x/A.ZIP", 4},
        {"/my.dir/a.zip", 4},
        {"/my.dir/a.rar", 8},
        {"/x/lib.JAR", 16},
        {"/x/lib.jar", 16},
        {"/x/a.tar.gz", 32},
        {"/x/a.tgz", 32},
        {"/x/a.bz2", 32},
        {"/x/a.tar.bz2", 128},
        {"/x/a.tbz", 128},
        {"/x/a.TB2", 128},
        {"/x/a.txt", 0},
        {"/x.d/readme", 0},
    };
    for (const auto& [path, code] : codes)
        EXPECT_EQ(ovUtil::IsArchiveFile(path), code) << path;

    // The quick answer for names of the tar group agrees with the whole test.
    wxArrayString names;
    for (const auto& [path, code] : codes)
        names.Add(path);
    for (const char* path : {"/x/a.TAR", "/x/.tar", "/x/b.tar/", "/gz.d/a.txt", "/x/tarball", "/x/a.gz.zip",
                             "/x/a.Tgz.", "/x/BZ2", "/x/a.tar.BZ2"})
        names.Add(path);
    for (const wxString& path : names) {
        // Existing folders are left out because IsArchiveFile answers 2 for them whatever their
        // name says.
        if (!wxDirExists(path)) {
            EXPECT_EQ(ovUtil::IsTarGroupName(path), ovUtil::IsArchiveFile(path) == 32) << path;
        }
    }
}

TEST(ovUtilKinds, DocumentKindsByExtension)
{
    // Only a dot in the last component starts an extension, so "/x.doc/readme" and "/x/doc" both
    // give 0.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"/x/a.doc", 1}, {L"/x/A.DOCX", 2}, {L"b.Rtf", 3}, {L"/x.pdf/c.pdf", 4},
        {L"/x/a.odt", 0}, {L"/x/doc", 0},    {L"/x.doc/readme", 0},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(ovUtil::GetDocumentType(path), kind) << wxString(path);
    EXPECT_EQ(ovUtil::GetDocumentType(nullptr), 0);
}

}  // namespace
