/*
 * Builds real files, folders and symbolic links in a temporary folder and checks the attribute
 * word computed for each. IsHiddenFile is tested on the same kind of paths, and the lookup of an
 * associated application on types that have none.
 */
#include "util/SystemHelpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using namespace platform;

TEST(GetFileAttributesOf, BuildsTheWordFromTheFileItself)
{
    olvex::test::TempDir dir;
    const std::string plain = dir.WriteFile("plain.txt", "x");
    const std::string dotFile = dir.WriteFile(".hidden", "x");
    const std::string readOnly = dir.WriteFile("ro.txt", "x");
    // Mode 0444 takes the write permission from everyone, which is what the read-only attribute is
    // expected to reflect.
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const std::string sub = dir / "sub";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    const std::string hiddenDir = dir / ".cache";
    ASSERT_EQ(mkdir(hiddenDir.c_str(), 0755), 0);
    const std::string fileLink = dir / "file-link";
    ASSERT_EQ(symlink(readOnly.c_str(), fileLink.c_str()), 0);
    const std::string dirLink = dir / "dir-link";
    ASSERT_EQ(symlink(sub.c_str(), dirLink.c_str()), 0);
    const std::string dangling = dir / "dangling";
    ASSERT_EQ(symlink((dir / "gone").c_str(), dangling.c_str()), 0);

    struct Case {
        std::string path;
        uint32_t expected;
    } const cases[] = {
        {plain, FILE_ATTRIBUTE_NORMAL},
        {dotFile, FILE_ATTRIBUTE_HIDDEN},
        {readOnly, FILE_ATTRIBUTE_READONLY},
        {sub, FILE_ATTRIBUTE_DIRECTORY},
        {sub + "/", FILE_ATTRIBUTE_DIRECTORY},
        {hiddenDir + "/", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
        {sub + "/..", FILE_ATTRIBUTE_DIRECTORY},
        {fileLink, FILE_ATTRIBUTE_REPARSE_POINT},
        {dirLink, FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
        {dangling, FILE_ATTRIBUTE_REPARSE_POINT},
        {dir / "missing", INVALID_FILE_ATTRIBUTES},
        {"", INVALID_FILE_ATTRIBUTES},
    };
    for (const Case& c : cases) {
        // A value that matches no expected word shows that the function writes its result in every
        // case, including the missing and empty paths, for which it still returns true.
        uint32_t word = 0x12345678;
        EXPECT_TRUE(GetFileAttributesOf(wxString::FromUTF8(c.path), word));
        EXPECT_EQ(word, c.expected) << c.path;
    }
}

TEST(IsHiddenFile, FollowsTheHiddenBitAndTreatsMissingPathsAsVisible)
{
    olvex::test::TempDir dir;
    EXPECT_TRUE(IsHiddenFile(wxString::FromUTF8(dir.WriteFile(".profile", "x"))));
    EXPECT_FALSE(IsHiddenFile(wxString::FromUTF8(dir.WriteFile("profile", "x"))));
    // The name starts with a dot but nothing exists there, so the name alone is not enough to
    // count as hidden.
    EXPECT_FALSE(IsHiddenFile(wxString::FromUTF8(dir / ".missing")));
}

TEST(GetAssociatedApplication, FailsWithEmptyOutputForUnknownTypes)
{
    for (const wxString type : {".olvex-no-such-type", "", "."}) {
        // Starting from old content shows that a failed lookup clears the output and does not
        // leave the previous answer behind.
        wxString application = "stale";
        EXPECT_FALSE(GetAssociatedApplication(type, application)) << type;
        EXPECT_TRUE(application.empty());
    }
}

}  // namespace
