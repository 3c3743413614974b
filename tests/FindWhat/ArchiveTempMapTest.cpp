/*
 * Runs entry operations on small tar archives and judges the outcome with the system tar and by
 * comparing raw bytes, so the code under test doesn't vouch for its own work. The fixture packs
 * the same three files for each test, and tests that need unusual headers build an archive in
 * memory or have the system tar write one in a given format. Opening an entry hands the path of an
 * extracted copy to a callback; a test edits that copy and then has it written back. Operations
 * that fail must leave the archive's bytes as they were and no "Bak" file beside it. Two plain
 * tests at the end cover the reader's limit on long names and the naming of backups.
 */
#include "FindWhat/ArchiveTempMap.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "FindWhat/TarArchiveReader.h"
#include "tests/FindWhat/TarFixture.h"
#include "tests/FindWhat/ToolRun.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::MakeRawTar;
using olvex::test::ReadFile;
using olvex::test::SystemTarCreate;
using olvex::test::SystemTarList;
using olvex::test::SystemTarRead;
using Names = std::vector<std::string>;

wxArrayString Entries(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(name);
    return list;
}

// Opens `entry` of `archive` and gives the record of its copy.
ArchiveEditRecord OpenCopy(ArchiveTempMap& map, const std::string& archive, const std::string& entry)
{
    // The path of the copy is known only to the open routine, so the routine stores it here.
    // Returning true tells the map that the program started.
    wxString opened;
    map.SetOpenRoutines(
        [&opened](const wxString& file, const wxString&, const wxString&) {
            opened = file;
            return true;
        },
        nullptr);
    // True picks the first of the two routines, false the second, so the null second routine isn't
    // needed here.
    map.SetOpenRoutineFlag(true);
    EXPECT_TRUE(map.RunArchiveEntryOperation(archive, Entries({entry.c_str()}), ARCHIVE_OP_OPEN, ""));
    // Filled by position: the copy's path, the archive, then the entry's name as it was asked for,
    // which may lack the "./" the archive stores.
    return {opened, wxString::FromUTF8(archive), wxString::FromUTF8(entry)};
}

// Gives each test a fresh archive of "docs/", "docs/a.txt", "b.txt" and "c.txt", in that order,
// and a map of its own. The expected listings below depend on this order.
class ArchiveTempMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own private temporary base, so parallel runs
        // never share the extraction folders.
        const char* previous = std::getenv("TMPDIR");
        // Copied before setenv, which may invalidate the text getenv points to. An empty string
        // stands for a variable that was not set, and TearDown then removes it.
        m_previousTmp = previous ? previous : "";
        ::setenv("TMPDIR", m_tmp.Path().c_str(), 1);
        m_dir.WriteFile("src/docs/a.txt", "alpha");
        m_dir.WriteFile("src/b.txt", "bravo");
        m_dir.WriteFile("src/c.txt", "charlie");
        // Naming "docs" makes tar store the folder entry and the file in it, so three names give
        // four entries. "c.txt" comes last on purpose: its data shows whether what follows a
        // changed entry is still readable.
        ASSERT_TRUE(SystemTarCreate(m_archive, m_dir / "src", {"docs", "b.txt", "c.txt"}));
    }

    void TearDown() override
    {
        if (m_previousTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
    }

    // Gives the folder the map uses for `operation`. Asked after a compare, it is the folder that
    // already holds the compare's copy, so a second request must not lead to a new place.
    std::string ExtractFolder(int operation)
    {
        wxString folder;
        // EXPECT rather than ASSERT, since the fatal form returns without a value and can't be
        // used in a function that returns one.
        EXPECT_TRUE(m_map.MakeArchiveTempFolder(folder, operation, false));
        return folder.utf8_string();
    }

    std::string m_previousTmp;
    olvex::test::TempDir m_tmp;
    olvex::test::TempDir m_dir;
    // Initialised from `m_dir`, so it has to stay declared after it.
    std::string m_archive = m_dir / "pack.tar";
    // Constructed before SetUp changes TMPDIR, so the private base takes effect only if the map
    // looks the folder up when it needs it. Declared last, it is destroyed before the folders it
    // works in, though after TearDown has restored TMPDIR.
    ArchiveTempMap m_map;
};

// A new name replaces only the last part of the path: "docs/a.txt" renamed to "b.txt" becomes
// "docs/b.txt" and doesn't clash with the top-level "b.txt". Deleting a name that isn't in the
// archive counts as success and changes nothing in the listing.
TEST_F(ArchiveTempMapTest, DeleteAndRenameKeepTheOtherEntriesInOrder)
{
    struct Case {
        const char* name;
        int operation;
        const char* entry;
        const char* newName;
        Names listing;
    };
    const Case cases[] = {
        {"delete top-level", ARCHIVE_OP_DELETE, "b.txt", "", {"docs/", "docs/a.txt", "c.txt"}},
        {"delete in folder", ARCHIVE_OP_DELETE, "docs/a.txt", "", {"docs/", "b.txt", "c.txt"}},
        {"rename in folder", ARCHIVE_OP_RENAME, "docs/a.txt", "b.txt", {"docs/", "docs/b.txt", "b.txt", "c.txt"}},
        {"rename top-level", ARCHIVE_OP_RENAME, "b.txt", "z.txt", {"docs/", "docs/a.txt", "z.txt", "c.txt"}},
        {"unknown entry", ARCHIVE_OP_DELETE, "nope.txt", "", {"docs/", "docs/a.txt", "b.txt", "c.txt"}},
    };
    const std::string original = ReadFile(m_archive);
    for (const Case& c : cases) {
        // Each case starts from the same bytes. The stream is a temporary, so it is flushed and
        // closed at the end of this statement, before the operation reads the file.
        std::ofstream(m_archive, std::ios::binary | std::ios::trunc) << original;
        EXPECT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({c.entry}), c.operation, c.newName)) << c.name;
        EXPECT_EQ(SystemTarList(m_archive), c.listing) << c.name;
        // The last name is "c.txt" in each case, and its data lies behind the changed entry, so a
        // wrong offset or lost padding would show here.
        EXPECT_EQ(SystemTarRead(m_archive, c.listing.back()), "charlie") << c.name;
        // A backup left after success would block the next operation, which refuses to run when
        // that name is taken.
        EXPECT_FALSE(std::filesystem::exists(m_dir / "packBak.tar")) << c.name;
    }
    // The last case deleted nothing, so the entry in the folder must still be readable.
    EXPECT_EQ(SystemTarRead(m_archive, "docs/a.txt"), "alpha");
}

TEST_F(ArchiveTempMapTest, RenameKeepsTheEntryDataAndMode)
{
    ::chmod((m_dir / "src/b.txt").c_str(), 0751);
    // Packed again because the archive from SetUp holds the mode the file had before the chmod.
    ASSERT_TRUE(SystemTarCreate(m_archive, m_dir / "src", {"b.txt"}));
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_RENAME, "r.txt"));
    EXPECT_EQ(SystemTarRead(m_archive, "r.txt"), "bravo");
    const std::string verbose = olvex::test::RunTool({"tar", "-tvf", m_archive}).Output;
    // Mode 0751 reads as rwx for 7, r-x for 5 and --x for 1, behind the dash of a regular file.
    EXPECT_EQ(verbose.substr(0, 10), "-rwxr-x--x") << verbose;
}

TEST_F(ArchiveTempMapTest, DeletingTheOnlyEntryLeavesAValidEmptyArchive)
{
    ASSERT_TRUE(SystemTarCreate(m_archive, m_dir / "src", {"b.txt"}));
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_DELETE, ""));
    // The exit code is checked as well as the listing, since an archive that tar rejects could
    // also yield no names.
    EXPECT_EQ(olvex::test::RunTool({"tar", "-tf", m_archive}).ExitCode, 0);
    EXPECT_TRUE(SystemTarList(m_archive).empty());
}

TEST_F(ArchiveTempMapTest, RefusedOrFailedOperationsLeaveTheArchiveByteIdentical)
{
    struct Case {
        const char* name;
        int operation;
        const char* entry;
        const char* newName;
        const char* blocker;  // a file made beside the archive first
    };
    // "docs" is refused as a new name although the archive stores that folder as "docs/", so the
    // clash test must look past the trailing slash. Unlike deleting an unknown entry, repacking
    // one that has no edited copy is a failure.
    const Case cases[] = {
        {"rename climbing out", ARCHIVE_OP_RENAME, "b.txt", "../x.txt", nullptr},
        {"rename into a folder", ARCHIVE_OP_RENAME, "b.txt", "d/x.txt", nullptr},
        {"rename to nothing", ARCHIVE_OP_RENAME, "b.txt", "", nullptr},
        {"rename to dot-dot", ARCHIVE_OP_RENAME, "b.txt", "..", nullptr},
        {"rename a folder entry", ARCHIVE_OP_RENAME, "docs/", "x", nullptr},
        {"rename onto another entry", ARCHIVE_OP_RENAME, "b.txt", "c.txt", nullptr},
        {"rename onto a folder", ARCHIVE_OP_RENAME, "b.txt", "docs", nullptr},
        {"delete with backup name taken", ARCHIVE_OP_DELETE, "b.txt", "", "packBak.tar"},
        {"rename with backup name taken", ARCHIVE_OP_RENAME, "b.txt", "x.txt", "packBak.tar"},
        {"repack with backup name taken", ARCHIVE_OP_REPACK, "b.txt", "", "packBak.tar"},
        {"repack without an edited copy", ARCHIVE_OP_REPACK, "c.txt", "", nullptr},
        {"unknown operation", 42, "b.txt", "", nullptr},
    };
    const std::string original = ReadFile(m_archive);
    for (const Case& c : cases) {
        if (c.blocker)
            m_dir.WriteFile(c.blocker, "someone else's");
        EXPECT_FALSE(m_map.RunArchiveEntryOperation(m_archive, Entries({c.entry}), c.operation, c.newName)) << c.name;
        EXPECT_EQ(ReadFile(m_archive), original) << c.name;
        if (c.blocker) {
            // The file in the way belongs to somebody else: it must be neither overwritten nor
            // removed by the operation that ran into it.
            EXPECT_EQ(ReadFile(m_dir / c.blocker), "someone else's") << c.name;
            std::filesystem::remove(m_dir / c.blocker);
        }
        // Looked for after the blocker is removed, so in the cases without one a hit can only be a
        // backup the operation left behind.
        EXPECT_FALSE(std::filesystem::exists(m_dir / "packBak.tar")) << c.name;
    }
}

// Each file holds the bytes of a valid tar, so only its name can be the reason for the refusal.
// "x.tarx" shows that ".tar" has to be the whole ending, and extracting is refused just like the
// operations that write.
TEST_F(ArchiveTempMapTest, ArchivesOfOtherKindsAreNeverTouched)
{
    const std::string original = ReadFile(m_archive);
    for (const char* name : {"x.tar.gz", "x.tgz", "x.gz", "x.bz2", "x.tar.bz2", "x.zip", "x.tarx"}) {
        const std::string path = m_dir.WriteFile(name, original);
        for (int operation : {ARCHIVE_OP_DELETE, ARCHIVE_OP_RENAME, ARCHIVE_OP_EXTRACT})
            EXPECT_FALSE(m_map.RunArchiveEntryOperation(path, Entries({"b.txt"}), operation, "y.txt")) << name;
        EXPECT_EQ(ReadFile(path), original) << name;
    }
}

TEST_F(ArchiveTempMapTest, TruncatedArchiveFailsAndStaysAsItWas)
{
    // 2048 is four tar blocks of 512 bytes, so the file ends 100 bytes into the fifth block, never
    // on a boundary where it could pass for a shorter archive.
    const std::string truncated = ReadFile(m_archive).substr(0, 2048 + 100);
    std::ofstream(m_archive, std::ios::binary | std::ios::trunc) << truncated;
    EXPECT_FALSE(m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_DELETE, ""));
    EXPECT_EQ(ReadFile(m_archive), truncated);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "packBak.tar"));
}

TEST_F(ArchiveTempMapTest, ExtractingOperationsOnlyReadTheArchive)
{
    // The time is odd on purpose: extraction rounds 1700000001 down to 1700000000, which an even
    // time would not reveal.
    const std::string raw = MakeRawTar({{"docs/odd.txt", "odd second", '0', 1700000001}, {"b.txt", "bravo"}});
    m_dir.WriteFile("raw.tar", raw);
    const std::string archive = m_dir / "raw.tar";
    ::chmod(archive.c_str(), 0444);
    // Taken after the chmod and before the first operation, as the state the archive must still
    // have at the end.
    struct stat before {};
    ::stat(archive.c_str(), &before);
    for (int operation : {ARCHIVE_OP_EXTRACT, ARCHIVE_OP_COMPARE, ARCHIVE_OP_OPEN}) {
        wxString compared;
        if (operation == ARCHIVE_OP_EXTRACT)
            ASSERT_TRUE(m_map.ExtractForCompare(archive, "docs/odd.txt", compared));
        else if (operation == ARCHIVE_OP_COMPARE)
            ASSERT_TRUE(m_map.RunArchiveEntryOperation(archive, Entries({"docs/odd.txt"}), operation, ""));
        else
            compared = OpenCopy(m_map, archive, "docs/odd.txt").tempPath;
        // The compare operation returns no path, so its copy is looked up by the entry's name
        // under the folder for that operation. The other two branches have already received the
        // path.
        const std::string copy = operation == ARCHIVE_OP_COMPARE ? ExtractFolder(operation) + "/docs/odd.txt"
                                                                  : compared.utf8_string();
        EXPECT_EQ(ReadFile(copy), "odd second");
        struct stat extracted {};
        ::stat(copy.c_str(), &extracted);
        EXPECT_EQ(extracted.st_mtime, 1700000000) << "odd seconds go down to the even second";
    }
    struct stat after {};
    ::stat(archive.c_str(), &after);
    EXPECT_EQ(ReadFile(archive), raw);
    // The same inode means the archive was not replaced by a rewritten file of equal content. The
    // nanoseconds catch a rewrite in place within the same second.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
}

TEST_F(ArchiveTempMapTest, EntryNamesThatClimbOutAreNeverExtracted)
{
    // Three ways out: a leading "..", a ".." hidden behind a folder name, and an absolute path.
    const std::string raw = MakeRawTar({{"../escape.txt", "x"}, {"a/../../up.txt", "y"}, {"/abs-olvex-test.txt", "z"}});
    m_dir.WriteFile("evil.tar", raw);
    const std::string extractFolder = ExtractFolder(ARCHIVE_OP_EXTRACT);
    // The result is ignored; what counts is that nothing appears outside the folder.
    for (const char* name : {"../escape.txt", "a/../../up.txt", "/abs-olvex-test.txt"})
        m_map.RunArchiveEntryOperation(m_dir / "evil.tar", Entries({name}), ARCHIVE_OP_EXTRACT, "");
    // With an extraction folder /t/e, "../escape.txt" would land in /t, and so would
    // "a/../../up.txt", since "a/.." cancels out. One level higher is checked too.
    const std::filesystem::path outside = std::filesystem::path(extractFolder).parent_path();
    EXPECT_FALSE(std::filesystem::exists(outside / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside / "up.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside.parent_path() / "up.txt"));
    EXPECT_FALSE(std::filesystem::exists("/abs-olvex-test.txt"));
    EXPECT_EQ(ReadFile(m_dir / "evil.tar"), raw);
}

TEST_F(ArchiveTempMapTest, EditedEntryGoesBackAfterTheProgramEnds)
{
    wxString opened;
    // The first routine always reports failure and the second accepts only this archive and entry,
    // so the open succeeds only if the flag picks the second and the arguments arrive in the right
    // order.
    m_map.SetOpenRoutines(
        [](const wxString&, const wxString&, const wxString&) { return false; },
        [&opened](const wxString& file, const wxString& archive, const wxString& entry) {
            opened = file;
            return archive.utf8_string().ends_with("pack.tar") && entry == "docs/a.txt";
        });
    m_map.SetOpenRoutineFlag(false);
    // Two entries are noted as open, so that the end of one program can be seen to leave the other
    // on the list.
    m_map.AddOpenEntry(m_archive, "docs/a.txt");
    m_map.AddOpenEntry(m_archive, "b.txt");
    const std::string original = ReadFile(m_archive);
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"docs/a.txt"}), ARCHIVE_OP_OPEN, ""));
    EXPECT_EQ(ReadFile(m_archive), original) << "unchanged while the program runs";
    ASSERT_EQ(ReadFile(opened.utf8_string()), "alpha");

    // Written to the extracted copy only; the archive changes when the repack takes the copy in.
    std::ofstream(opened.utf8_string(), std::ios::trunc) << "alpha, edited";
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"docs/a.txt"}), ARCHIVE_OP_REPACK, ""));
    m_map.RepackAfterTool(m_archive, "docs/a.txt");
    // The written-back entry keeps its place between the folder and "b.txt" instead of moving to
    // the end.
    EXPECT_EQ(SystemTarList(m_archive), (Names{"docs/", "docs/a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(SystemTarRead(m_archive, "docs/a.txt"), "alpha, edited");
    // The end of the first program has taken "docs/a.txt" off the list, leaving "b.txt".
    ASSERT_EQ(m_map.OpenEntries().size(), 1u);
    m_map.RepackAfterTool(m_archive, "b.txt");
    // Nothing is noted as open for this archive, and the call must cope with that.
    m_map.RepackAfterTool(m_dir / "other.tar", "b.txt");
    EXPECT_TRUE(m_map.OpenEntries().empty());

    // Switches to the routine that returns false, and the operation has to pass that failure on.
    m_map.SetOpenRoutineFlag(true);
    EXPECT_FALSE(m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_OPEN, ""))
        << "a program that does not start fails the open";
}

TEST_F(ArchiveTempMapTest, OpeningAnEntryAgainLeavesTheFirstCopyAlone)
{
    std::vector<wxString> opened;
    m_map.SetOpenRoutines(
        [&opened](const wxString& file, const wxString&, const wxString&) {
            opened.push_back(file);
            return true;
        },
        nullptr);
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_OPEN, ""));
    // Stands for unsaved-back work: a second open that reused the path would overwrite it.
    std::ofstream(opened[0].utf8_string(), std::ios::trunc) << "bravo, being edited";
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_OPEN, ""));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(ReadFile(opened[0].utf8_string()), "bravo, being edited");
    // The second copy comes from the archive, which the edit to the first has not reached.
    EXPECT_EQ(ReadFile(opened[1].utf8_string()), "bravo");
    struct stat folder {};
    ASSERT_EQ(::stat(std::filesystem::path(opened[1].utf8_string()).parent_path().c_str(), &folder), 0);
    // The mask drops the file type bits, leaving 0700: only the owner may enter the folder of an
    // opened copy.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// A link whose target is too long for its header has that target in a
// record before it, which goes with the link when it is deleted; the pax
// records for the whole archive before a deleted entry stay.
TEST_F(ArchiveTempMapTest, ADeletedEntryTakesItsOwnRecordsOnly)
{
    // 154 characters, more than the 100 bytes a tar header has for a link target.
    const std::string target = std::string(150, 't') + ".txt";
    // The target doesn't exist, and needn't: tar stores the link itself.
    std::filesystem::create_symlink(target, m_dir / "src/link");
    ASSERT_EQ(olvex::test::RunTool({"tar", "--format=gnu", "-cf", m_archive, "-C", m_dir / "src", "b.txt", "link",
                                    "c.txt"})
                  .ExitCode,
              0);
    // Makes sure the target is in the archive to begin with; otherwise its absence after the
    // delete would prove nothing.
    ASSERT_NE(ReadFile(m_archive).find(target), std::string::npos);
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"link"}), ARCHIVE_OP_DELETE, ""));
    EXPECT_EQ(SystemTarList(m_archive), (Names{"b.txt", "c.txt"}));
    EXPECT_EQ(ReadFile(m_archive).find(target), std::string::npos);
    EXPECT_EQ(SystemTarRead(m_archive, "c.txt"), "charlie");

    // A pax record starts with its own length: "19 " is 3 bytes, "comment=" 8, "for all" 7 and the
    // newline 1, 19 in all.
    const std::string global = "19 comment=for all\n";
    m_dir.WriteFile("global.tar",
                    MakeRawTar({{"pax_global_header", global, 'g'}, {"a.txt", "alpha"}, {"b.txt", "bravo"}}));
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_dir / "global.tar", Entries({"a.txt"}), ARCHIVE_OP_DELETE, ""));
    EXPECT_EQ(SystemTarList(m_dir / "global.tar"), (Names{"b.txt"}));
    // The global record stands directly before the deleted "a.txt", yet it applies to "b.txt" as
    // well and so must stay.
    EXPECT_NE(ReadFile(m_dir / "global.tar").find(global), std::string::npos);
}

// Makes the system tar's fixture archive in `format` in `dir`, its entry
// "sub/e.txt" holding "alpha\n", and a copy of it as "before.tar" beside it;
// gives the archive's path.
std::string MakeFixtureKeepingItsCopy(const olvex::test::TempDir& dir, const char* format)
{
    const std::string archive = dir / "pack.tar";
    EXPECT_TRUE(olvex::test::MakeSystemTarFixture(archive, dir / "src", format, "sub/e.txt", "alpha\n")) << format;
    // Throws if "before.tar" already exists, so each call needs a fresh folder.
    std::filesystem::copy_file(archive, dir / "before.tar");
    return archive;
}

// Writing an entry back changes that entry's data, size and time only: the
// "./" names, the folder entries, the long names and every other member's
// header and bytes stay as the system tar wrote them, in each of its formats.
TEST_F(ArchiveTempMapTest, AWriteBackChangesTheEditedEntryOnly)
{
    for (const char* format : {"gnu", "ustar", "posix"}) {
        const olvex::test::TempDir dir;
        const std::string archive = MakeFixtureKeepingItsCopy(dir, format);
        const std::string before = dir / "before.tar";
        // Asked for as "sub/e.txt" although the archive stores "./sub/e.txt"; the map must match
        // the two and still keep the stored form.
        const ArchiveEditRecord copy = OpenCopy(m_map, archive, "sub/e.txt");
        ASSERT_EQ(ReadFile(copy.tempPath.utf8_string()), "alpha\n") << format;
        // The copy grows from 6 bytes to 6 + 32 + 600 + 1 = 639, from one 512-byte block to two,
        // so the members behind it have to move.
        std::ofstream(copy.tempPath.utf8_string(), std::ios::app) << "edited, and longer than a block "
                                                                  << std::string(600, 'x') << "\n";
        // Access and modification time, set after the edit because writing would set the
        // modification time to now.
        const struct timespec saved[2] = {{1600000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, copy.tempPath.utf8_string().c_str(), saved, 0), 0);

        ASSERT_TRUE(m_map.PutBackEditedCopy(copy)) << format;
        // An empty list means no difference besides the named entry. The call also unpacks the
        // archive under "x/after", which the time check below reads, so it has to come first.
        EXPECT_EQ(olvex::test::ChangesBesides(before, archive, "./sub/e.txt", dir / "x"), Names{}) << format;
        EXPECT_EQ(SystemTarRead(archive, "./sub/e.txt"), ReadFile(copy.tempPath.utf8_string())) << format;
        struct stat extracted {};
        ASSERT_EQ(::stat((dir / "x/after/sub/e.txt").c_str(), &extracted), 0) << format;
        EXPECT_EQ(extracted.st_mtime, 1600000000) << format << ": the entry takes the copy's time";
    }
}

// A rename or a delete changes its entry only: the "./" names, the folder
// entries, the long names and every other member's header and bytes stay as
// the system tar wrote them, in each of its formats; a new name too long for
// a header goes in the record the format takes for it.
TEST_F(ArchiveTempMapTest, RenameAndDeleteChangeTheirEntryOnly)
{
    using olvex::test::MemberChange;
    const std::string longName = olvex::test::FixtureLongName();
    const std::string longLeaf = std::string(150, 'r') + ".txt";
    // Keeps everything up to and including the last slash, the part a rename must not change.
    const std::string longFolder = longName.substr(0, longName.rfind('/') + 1);
    struct Case {
        const char* name;
        int operation;
        std::string entry;
        std::string newName;
        MemberChange change;
        std::string listedAs;  // the new name as the system tar lists it
    };
    // New names are given without a folder, and the expected listing puts the entry's own folder
    // back in front. The long leaf has 154 characters, over the 100 bytes of a header's name
    // field.
    const Case cases[] = {
        {"delete", ARCHIVE_OP_DELETE, "sub/e.txt", "", MemberChange::Removed, ""},
        {"rename", ARCHIVE_OP_RENAME, "sub/e.txt", "f.txt", MemberChange::Renamed, "./sub/f.txt"},
        {"rename to a long name", ARCHIVE_OP_RENAME, "sub/e.txt", longLeaf, MemberChange::Renamed,
         "./sub/" + longLeaf},
        {"delete a long name", ARCHIVE_OP_DELETE, longName, "", MemberChange::Removed, ""},
        {"rename a long name", ARCHIVE_OP_RENAME, longName, "s.txt", MemberChange::Renamed,
         "./" + longFolder + "s.txt"},
        {"rename a long name longer", ARCHIVE_OP_RENAME, longName, longLeaf, MemberChange::Renamed,
         "./" + longFolder + longLeaf},
    };
    for (const char* format : {"gnu", "ustar", "posix"}) {
        for (const Case& c : cases) {
            // A new folder for each of the 3 × 6 runs, since the fixture's copy can't be made over
            // an existing one.
            const olvex::test::TempDir dir;
            const std::string archive = MakeFixtureKeepingItsCopy(dir, format);
            const std::string before = dir / "before.tar";
            EXPECT_TRUE(m_map.RunArchiveEntryOperation(archive, Entries({c.entry.c_str()}), c.operation,
                                                       wxString::FromUTF8(c.newName)))
                << format << ", " << c.name;
            EXPECT_EQ(olvex::test::ChangesBesides(before, archive, "./" + c.entry, dir / "x", c.change, c.listedAs),
                      Names{})
                << format << ", " << c.name;
        }
    }
}

// The copy saved is the one written back, also when the entry is open
// twice; a write-back that cannot happen fails, writes nothing and leaves
// the copy alone.
TEST_F(ArchiveTempMapTest, TheSavedCopyGoesBackOrTheWriteBackFails)
{
    // The same entry is opened twice, which gives two records that differ only in the path of the
    // copy. That path decides which text is written back.
    const ArchiveEditRecord first = OpenCopy(m_map, m_archive, "b.txt");
    const ArchiveEditRecord second = OpenCopy(m_map, m_archive, "b.txt");
    std::ofstream(first.tempPath.utf8_string(), std::ios::app) << ", edited in the first";
    ASSERT_TRUE(m_map.PutBackEditedCopy(first));
    EXPECT_EQ(SystemTarRead(m_archive, "b.txt"), "bravo, edited in the first");
    // Writing back the first copy must not refresh or otherwise alter the second.
    EXPECT_EQ(ReadFile(second.tempPath.utf8_string()), "bravo");

    struct Case {
        const char* name;
        // What happens to the archive between the opening of the copy and its write-back.
        std::function<void()> meanwhile;
    };
    const std::string moved = m_dir / "moved.tar";
    const Case cases[] = {
        {"entry renamed", [&] { m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_RENAME, "z.txt"); }},
        {"entry left out", [&] { m_map.RunArchiveEntryOperation(m_archive, Entries({"b.txt"}), ARCHIVE_OP_DELETE, ""); }},
        {"archive renamed", [&] { std::filesystem::rename(m_archive, moved); }},
    };
    // Already contains the text written back from the first copy, and serves as the starting point
    // of each case.
    const std::string original = ReadFile(m_archive);
    std::ofstream(second.tempPath.utf8_string(), std::ios::app) << ", edited in the second";
    for (const Case& c : cases) {
        std::ofstream(m_archive, std::ios::binary | std::ios::trunc) << original;
        c.meanwhile();
        // The state after the interference, not the original, is what the failed write-back must
        // preserve. An empty string stands for an archive that is gone, as in the last case, where
        // none may be created again.
        const std::string changed = std::filesystem::exists(m_archive) ? ReadFile(m_archive) : std::string();
        EXPECT_FALSE(m_map.PutBackEditedCopy(second)) << c.name;
        EXPECT_EQ(std::filesystem::exists(m_archive) ? ReadFile(m_archive) : std::string(), changed) << c.name;
        EXPECT_FALSE(std::filesystem::exists(m_dir / "packBak.tar")) << c.name;
        // The edited text must survive the failure, as the copy is the only place that holds it.
        EXPECT_EQ(ReadFile(second.tempPath.utf8_string()), "bravo, edited in the second") << c.name;
    }
}

TEST_F(ArchiveTempMapTest, EntriesOfOneNameExtractedForComparingKeepTheirOwnCopies)
{
    // Both archives hold an entry "docs/a.txt", so copies placed by entry name alone would
    // overwrite each other.
    m_dir.WriteFile("other/docs/a.txt", "other alpha");
    const std::string second = m_dir / "other.tar";
    ASSERT_TRUE(SystemTarCreate(second, m_dir / "other", {"docs"}));
    wxString first;
    wxString other;
    ASSERT_TRUE(m_map.ExtractForCompare(m_archive, "docs/a.txt", first));
    ASSERT_TRUE(m_map.ExtractForCompare(second, "docs/a.txt", other));
    EXPECT_NE(first, other);
    EXPECT_EQ(ReadFile(first.utf8_string()), "alpha");
    EXPECT_EQ(ReadFile(other.utf8_string()), "other alpha");
    // Comes last because `first` is passed as the output again, and its old path is no longer
    // needed.
    EXPECT_FALSE(m_map.ExtractForCompare(m_archive, "missing.txt", first));
}

TEST_F(ArchiveTempMapTest, NamesMatchExactlySoCaseTwinsStayApart)
{
    // Built in memory, so the test doesn't depend on a file system that can hold both names side
    // by side.
    const std::string raw = MakeRawTar({{"a.txt", "lower"}, {"A.txt", "upper"}});
    m_dir.WriteFile("twins.tar", raw);
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_dir / "twins.tar", Entries({"a.txt"}), ARCHIVE_OP_DELETE, ""));
    EXPECT_EQ(SystemTarList(m_dir / "twins.tar"), (Names{"A.txt"}));
    EXPECT_EQ(SystemTarRead(m_dir / "twins.tar", "A.txt"), "upper");
}

TEST_F(ArchiveTempMapTest, LongNamesOfTheSystemTarSurviveARewrite)
{
    const std::string longFolder(120, 'x');
    // 120 + 1 + 64 = 185 characters, too long for the 100-byte name field alone.
    const std::string longName = longFolder + "/" + std::string(60, 'y') + ".txt";
    m_dir.WriteFile("long/" + longName, "deep");
    m_dir.WriteFile("long/short.txt", "short");
    ASSERT_TRUE(SystemTarCreate(m_archive, m_dir / "long", {longName, "short.txt"}));
    ASSERT_TRUE(m_map.RunArchiveEntryOperation(m_archive, Entries({"short.txt"}), ARCHIVE_OP_DELETE, ""));
    EXPECT_EQ(SystemTarList(m_archive), (Names{longName}));
    EXPECT_EQ(SystemTarRead(m_archive, longName), "deep");
}

// A long-name record names the entry after it; one over the cap is a broken
// archive, never read whole into memory.
TEST(TarArchiveReader, LongNameRecordsUpToTheCapNameTheirEntry)
{
    const olvex::test::TempDir dir;
    // Written 300LL because a braced list in a range-for needs elements of one type.
    for (const long long length : {300LL, TarArchiveReader::kMaxLongName - 1, TarArchiveReader::kMaxLongName}) {
        const std::string name(static_cast<size_t>(length), 'n');
        const std::string archive =
            dir.WriteFile("a.tar", MakeRawTar({{"././@LongLink", name + '\0', 'L'}, {"short", "data"}}));
        TarArchiveReader reader(wxString::FromUTF8(archive));
        const std::unique_ptr<wxTarEntry> entry = reader.Next();
        // The record stores the name with a closing zero byte, and that byte counts: a name of the
        // cap less one just fits, while a name as long as the cap makes a record one byte too
        // long.
        if (length + 1 <= TarArchiveReader::kMaxLongName) {
            ASSERT_NE(entry, nullptr) << length;
            EXPECT_EQ(entry->GetInternalName(), wxString(name)) << length;
            EXPECT_FALSE(reader.Failed());
        } else {
            EXPECT_EQ(entry, nullptr) << length;
            // The flag tells a broken archive from a normal end, which a null entry alone would
            // not.
            EXPECT_TRUE(reader.Failed()) << length;
        }
    }
}

TEST(ArchiveBackupPath, KeepsTheEndingAfterBak)
{
    // "Bak" goes before the whole ending, so ".tar.gz" and ".tar.bz2" are treated as one piece. In
    // "a.b.TAR" only ".TAR" is the ending, whatever its case, and its spelling is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/x.tar", "/d/xBak.tar"},     {"/d/x.tar.gz", "/d/xBak.tar.gz"}, {"/d/x.gz", "/d/xBak.gz"},
        {"/d/x.tar.bz2", "/d/xBak.tar.bz2"}, {"/d/a.b.TAR", "/d/a.bBak.TAR"}, {"x.tgz", "xBak.tgz"},
    };
    for (const auto& [archive, backup] : cases)
        EXPECT_EQ(ArchiveTempMap::BackupPath(archive), backup) << archive;
}

}  // namespace
