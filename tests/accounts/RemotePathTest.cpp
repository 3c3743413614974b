/*
 * Exercises the text rules for remote paths: building and taking apart URLs, telling absolute
 * paths, splitting folder from name, resolving relative paths, and deriving local file names and
 * index lines. Most tests are tables whose rows hold the input and the exact expected text, with
 * the input printed on failure. The server type decides which separators and roots count, so one
 * path can give different results in different rows. The tests are independent of each other, and
 * none of them opens a connection.
 */
#include "accounts/RemotePath.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "accounts/Account.h"
#include "accounts/RemoteFolderIndex.h"
#include "accounts/RemoteUrl.h"

namespace {

// The trailing flag decides the final slash, whatever the path ended with: "/home/user/" loses it
// when false, "/pub" gains it when true. Leading slashes fold into one, as "///a" gives "/a". MVS
// leaves the path out altogether, even with the flag set. Stratus VOS paths are percent-encoded,
// so "%" becomes "%25" and ">" becomes "%3E". Account types without such a URL give an empty
// string.
TEST(BuildRemoteUrl, FollowsAccountAndServerType)
{
    const struct {
        const char* accountType;
        const char* serverType;
        const char* path;
        bool trailing;
        const char* url;
    } cases[] = {
        {"AccountTypeSFTP", "", "/home/user/", false, "sftp://h:22/home/user"},
        {"AccountTypeSFTP", "", "/home/user/", true, "sftp://h:22/home/user/"},
        {"AccountTypeSFTP", "", "~", true, "sftp://h:22/~/"},
        {"AccountTypeSFTP", "", "~", false, "sftp://h:22/~"},
        {"AccountTypeSFTP", "", "", false, "sftp://h:22"},
        {"AccountTypeFTP", "UNIX", "/pub", false, "ftp://h:22/pub"},
        {"AccountTypeFTP", "UNIX", "/pub", true, "ftp://h:22/pub/"},
        {"AccountTypeFTP", "UNIX", "pub/", false, "ftp://h:22/pub"},
        {"AccountTypeFTP", "", "", true, "ftp://h:22/"},
        {"AccountTypeFTPS", "Auto", "///a", false, "ftp://h:22/a"},
        {"AccountTypeFTP", "MVS", "/pub", true, "ftp://h:22"},
        {"AccountTypeFTP", "OpenVMS", "DISK:[A]", true, "ftp://h:22/DISK:[A]/"},
        {"AccountTypeFTP", "OpenVMS", "/x/", true, "ftp://h:22/x/"},
        {"AccountTypeFTP", "OpenVMS", "", true, "ftp://h:22/"},
        {"AccountTypeFTP", "Stratus VOS", "%s#m>a b/", false, "ftp://h:22/%25s%23m%3Ea%20b"},
        {"AccountTypeFTP", "Stratus VOS", "%s>d", true, "ftp://h:22/%25s%3Ed/"},
        {"AccountTypeFTP", "Tandem Guardian", "/$DATA.SUB/", true, "ftp://h:22/$DATA.SUB/"},
        {"AccountTypeFTP", "Tandem Guardian", "", false, "ftp://h:22"},
        {"AccountTypeS3", "UNIX", "/pub", true, ""},
        {"AccountTypeGoogleDocs", "", "/pub", true, ""},
        {"AccountTypeWebDAV", "", "/pub", true, ""},
    };
    for (const auto& c : cases) {
        std::unique_ptr<qor::Account> account(
            CreateAccount({{"Account Type", c.accountType}, {"Server Type", c.serverType}}));
        EXPECT_EQ(BuildRemoteUrl(*account, "h", 22, c.path, c.trailing), c.url)
            << c.accountType << " " << c.serverType << " " << c.path << " " << c.trailing;
    }
}

// A doubled slash after the host counts as one, a user name before the host is skipped, and a URL
// that ends at the port still gives the root.
TEST(RemoteUrlPath, IsThePathFromTheServersRootWhateverItsSlashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://h:21/pub/", "/pub/"},   {"ftp://h:21//pub/", "/pub/"}, {"sftp://h:22/home/u/a.txt", "/home/u/a.txt"},
        {"ftp://u@h:21/", "/"},         {"ftp://h:21", "/"},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(RemoteUrlPath(url), path) << url;
}

// The two functions are not mirror images: the leading one folds a run of separators, so "///a//"
// becomes "/a//", while the trailing one leaves an existing run alone. An empty separator changes
// nothing unless the path is empty too; then both give "/".
TEST(RemoteSeparators, LeadingAndTrailing)
{
    const struct {
        const char* separator;
        const char* path;
        const char* leading;
        const char* trailing;
    } cases[] = {
        {"/", "", "/", "/"},   {"", "", "/", "/"},          {"", "a", "a", "a"},
        {"/", "a", "/a", "a/"}, {"/", "///a//", "/a//", "///a//"}, {"/", "//", "/", "//"},
        {"\\", "a", "\\a", "a\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnsureLeadingSeparator(c.separator, c.path), c.leading) << c.path;
        EXPECT_EQ(EnsureTrailingSeparator(c.separator, c.path), c.trailing) << c.path;
    }
}

// A leading slash is not enough for every server: Stratus VOS, MVS and AS400 rows with one are
// relative. Guardian needs the system part, so "$V.S" with just a volume is relative, and OpenVMS
// needs the device before the bracket.
TEST(IsAbsoluteRemotePath, ByServerType)
{
    const struct {
        ServerType type;
        const char* path;
        bool absolute;
    } cases[] = {
        {ServerTypeBS2000, "$USER:FILE", true},      {ServerTypeBS2000, "FILE", false},
        {ServerTypeOpenVMS, "DISK:[A]F", true},      {ServerTypeOpenVMS, "[A]F", false},
        {ServerTypeStratusVOS, "%s#m>d", true},      {ServerTypeStratusVOS, "/d", false},
        {ServerTypeTandemGuardian, "\\SYS.$V", true}, {ServerTypeTandemGuardian, "$V.S", false},
        {ServerTypeMVS, "/x", false},                {ServerTypeAS400, "/x", false},
        {ServerTypeUNIX, "/x", true},                {ServerTypeUNIX, "x/y", false},
        {ServerTypeMLSD, "/x", true},                {ServerTypeAuto, "~/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAbsoluteRemotePath(c.type, c.path), c.absolute) << c.type << " " << c.path;
}

// Unix paths split at the last slash, but one that ends in a slash stays whole as the name.
// OpenVMS takes the innermost directory as the name, so "[A.B.C]" gives "[A.B]" and "C". BS2000
// splits at the first dot, Stratus VOS at the last ">". MVS and OS9000 do not split, though OS9000
// still decodes "%2F".
TEST(SplitRemotePath, ByServerType)
{
    const struct {
        ServerType type;
        const char* path;
        const char* folder;
        const char* name;
        bool noFolder;
    } cases[] = {
        // Outputs that a rule does not write keep "keep" / "keep" / true.
        {ServerTypeUNIX, "/f", "/", "f", true},
        {ServerTypeUNIX, "a/b/c", "a/b", "c", true},
        {ServerTypeUNIX, "/a/", "", "/a/", true},
        {ServerTypeUNIX, "/", "/", "keep", true},
        {ServerTypeUNIX, "plain", "", "plain", true},
        {ServerTypeAuto, "/%41/b%20c", "/A", "b c", true},
        {ServerTypeOpenVMS, "DISK:[A.B]F.TXT;1", "DISK:[A.B]", "F.TXT;1", true},
        {ServerTypeOpenVMS, "/DISK:[A.B.C]/", "DISK:[A.B]", "C", true},
        {ServerTypeOpenVMS, "DISK:[A]", "DISK:[A]", "", true},
        {ServerTypeOpenVMS, "F.TXT", "F", "TXT", true},
        {ServerTypeOpenVMS, "F", "", "F", true},
        {ServerTypeBS2000, "USER.FILE.X", "USER", "FILE.X", false},
        {ServerTypeBS2000, "FILE.", "", "FILE.", true},
        {ServerTypeStratusVOS, "/%s#m>dir>f/", "%s#m>dir", "f", true},
        {ServerTypeStratusVOS, "f>", "", "f>", true},
        {ServerTypeTandemGuardian, "\\SYS.$DATA.SUBVOL.FILE", "\\SYS.$DATA.SUBVOL", "FILE", true},
        {ServerTypeTandemGuardian, "$DATA.SUBVOL", "keep$DATA", "SUBVOL", true},
        {ServerTypeTandemGuardian, "FILE", "", "FILE", true},
        {ServerTypeMVS, "/a/b", "keep", "/a/b", true},
        {ServerTypeOS9000, "a%2Fb", "keep", "a/b", true},
    };
    for (const auto& c : cases) {
        wxString folder = "keep";
        wxString name = "keep";
        // Starts as true, so a rule shows here just when it clears the flag, as BS2000 does on
        // finding a folder; setting it to true looks the same as leaving it.
        bool noFolder = true;
        SplitRemotePath(c.path, c.type, folder, name, noFolder);
        EXPECT_EQ(folder, c.folder) << c.type << " " << c.path;
        EXPECT_EQ(name, c.name) << c.type << " " << c.path;
        EXPECT_EQ(noFolder, c.noFolder) << c.type << " " << c.path;
    }
}

TEST(SplitRemotePath, GuardianPartsAndUrls)
{
    wxString system, volume, subvolume, file;
    SplitGuardianPath("\\SYS.$DATA.SUBVOL.FILE", system, volume, subvolume, file);
    EXPECT_EQ(system + "|" + volume + "|" + subvolume + "|" + file, "\\SYS|$DATA|SUBVOL|FILE");
    // The second path names no system, so a value left over from the first call could show up in
    // its result.
    system = volume = subvolume = file = "";
    SplitGuardianPath("A.B.$V.S.F", system, volume, subvolume, file);  // later items of a role replace earlier
    EXPECT_EQ(system + "|" + volume + "|" + subvolume + "|" + file, "|$V|S|F");

    wxString folder, name;
    bool noFolder = false;
    SplitRemoteUrl("ftp://host:21//pub/a%20b.txt", ServerTypeUNIX, folder, name, noFolder);
    // Both slashes after the port stay in the folder here, unlike in RemoteUrlPath, which folds
    // them. The name is percent-decoded.
    EXPECT_EQ(folder, "//pub");
    EXPECT_EQ(name, "a b.txt");
}

// Going up stops at the root: from "/a/b", two of the three ".." reach "/", the third has no
// effect, and "x" gives "/x". An empty base counts as the root, while a base without a leading
// slash stays relative. A slash at the end of the relative path is kept.
TEST(ResolveRelativeRemotePath, GoesSegmentBySegment)
{
    const struct {
        const char* base;
        const char* relative;
        const char* resolved;
    } cases[] = {
        {"/a/b", "../x", "/a/x"},     {"/a/b", "./x", "/a/b/x"},     {"/a/b", "y", "/a/b/y"},
        {"/a/b", "x/../y", "/a/b/y"}, {"/a/b", "../../../x", "/x"}, {"/home", "../a.txt", "/a.txt"},
        {"/a/b", "x/./y/", "/a/b/x/y/"}, {"/a/b", "x/..", "/a/b"}, {"", "x", "/x"},
        {"home/u", "../v", "home/v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveRelativeRemotePath(c.base, c.relative), c.resolved) << c.base << " + " << c.relative;
}

TEST(MakeValidFileName, GivesOneSafeLocalName)
{
    const struct {
        // A wxString rather than a plain pointer, so that a row can give its length: 7 counts the
        // closing null of the literal after its six characters, and that null must be dropped like
        // the other control characters.
        wxString name;
        const char* valid;
    } cases[] = {
        {"a:b*c", "a_b_c"},
        {"?|<>:\\/\"*", "_________"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", "__"},
        {".", "_"},
        {"", "_"},
        {wxString("a\nb\tc\x7F", 7), "abc"},
        {wxString("\r\n", 2), "_"},
        {"...", "..."},
        {".hidden", ".hidden"},
    };
    // Separators turn into "_", so "../../etc/passwd" ends up as one name, not a path. Dots are
    // replaced just when the whole name is "." or "..", which mean directories. A name left empty
    // after dropping control characters becomes "_".
    for (const auto& c : cases)
        EXPECT_EQ(MakeValidFileName(c.name), c.valid) << c.name;
}

TEST(SerializeRemoteFileItem, WritesTheIndexLine)
{
    qor::NetFileItem entry;
    entry.AccountId = "{ID}";
    // The bar is also the field separator of the line. Text fields are written as hex bytes, so
    // "a|b" becomes 617C62 and cannot split a field.
    entry.FullPath = "/p/a|b";
    entry.Name = "a|b";
    entry.ModifiedText = "d";
    entry.KindText = "File";
    entry.LocalPath = "l";
    entry.Text6 = "6";
    entry.Folder = "/p";
    entry.Text9 = "9";
    entry.Text10 = "r";
    // Below the 32-bit range, so a size narrowed on its way into the line would show.
    entry.Size = -5000000000LL;
    entry.Permissions = 755;
    entry.Modified = wxDateTime(2, wxDateTime::Mar, 2024, 4, 5, 6);
    entry.Kind = qor::FileItemTypeLinkDirectory;
    // Flag3 and Flag7 are each set opposite to their default, which the second line shows as false
    // and true, so both must come from the entry.
    entry.Flag3 = true;
    entry.Flag7 = false;
    entry.Checksum = "c";
    wxString line;
    SerializeRemoteFileItem(entry, line);
    EXPECT_EQ(line, "{ID}|2F702F617C62|617C62|64|46696C65|6C|36|2F70|39|72|-5000000000|755|"
                    "323032342D30332D30325430343A30353A3036|FileItemTypeLinkDirectory|"
                    "false|false|true|false|false|false|false|63");

    // The line still holds the first result, so this also requires the call to replace the text,
    // not append to it. An unset date gives an empty field, while size and permissions give 0.
    SerializeRemoteFileItem(qor::NetFileItem(), line);
    EXPECT_EQ(line, "||||||||||0|0||FileItemTypeFile|false|false|false|false|false|false|true|");
}

}  // namespace
