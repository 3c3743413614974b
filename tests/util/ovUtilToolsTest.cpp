/*
 * Checks how ovUtil finds companion programs through registry files and PATH, reads their
 * versions, and lists trash folders and drives. The fixture points the user and machine registry
 * roots and PATH into a TempDir, so programs installed on the test machine don't affect the
 * results. Tests write registry text first and then ask a new ovUtil, whose flags tell what kind
 * of program was found.
 */
#include "util/ovUtil.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

const std::string kAppPaths = "software\\microsoft\\windows\\currentversion\\app paths\\";

// A private registry (both roots) and PATH for each test.
class SiblingToolsRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old PATH is copied before setenv replaces it, as the pointer from getenv may not
        // survive that call.
        const char* path = std::getenv("PATH");
        m_savedPath = path != nullptr ? path : "";
        setenv("XDG_CONFIG_HOME", (m_dir / "user").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (m_dir / "machine").c_str(), 1);
        setenv("PATH", (m_dir / "bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_savedPath.c_str(), 1); }

    void WriteUserRegistry(const std::string& text) { m_dir.WriteFile("user/Qorsoft/registry.ini", text); }
    void WriteMachineRegistry(const std::string& text) { m_dir.WriteFile("machine/Qorsoft/registry.ini", text); }
    // Creates a file with execute permission, so that it can stand for an installed program, and
    // returns its full path.
    std::string Program(const std::string& relative)
    {
        const std::string path = m_dir.WriteFile(relative, "#!/bin/sh\n");
        chmod(path.c_str(), 0755);
        return path;
    }

    TempDir m_dir;
    std::string m_savedPath;
};

TEST_F(SiblingToolsRegistry, PreferTheSixtyFourBitKeyUnderEitherRoot)
{
    // The 64-bit key is tried under both roots before the 32-bit one, so the machine's entry wins
    // over the user's. The upper-case key name shows that case is ignored.
    WriteUserRegistry("[" + kAppPaths + "brindle32.exe]\n@=/user/brindle32\n");
    WriteMachineRegistry("[" + kAppPaths + "BRINDLE64.EXE]\n@=/machine/brindle64\n");
    ovUtil util;
    wxString path;
    ASSERT_TRUE(util.FindEditorPath(path));
    EXPECT_EQ(path, "/machine/brindle64");
    EXPECT_EQ(util.EditorIs64Bit(), 1);
}

TEST_F(SiblingToolsRegistry, AKeyWithoutADefaultValueFallsToTheNextKey)
{
    // The user's 64-bit key opens but holds no path; the machine's is not
    // looked at again.
    WriteUserRegistry("[" + kAppPaths + "gm64.exe]\nPath=/x\n[" + kAppPaths + "gm.exe]\n@=/user/gm\n");
    WriteMachineRegistry("[" + kAppPaths + "gm64.exe]\n@=/machine/gm64\n");
    ovUtil util;
    wxString path;
    // The user's gm64.exe key ends the search for that name, so gm.exe is tried next and the flag
    // becomes 0.
    ASSERT_TRUE(util.FindCompareToolPath(path));
    EXPECT_EQ(path, "/user/gm");
    EXPECT_EQ(util.CompareToolIs64Bit(), 0);
}

TEST_F(SiblingToolsRegistry, UnregisteredToolsAreLookedForOnPath)
{
    const std::string studio = Program("bin/cavendra");
    ovUtil util;
    wxString path = "unchanged";
    ASSERT_TRUE(util.FindEditorStudioPath(path));
    EXPECT_EQ(path, wxString::FromUTF8(studio));
    EXPECT_EQ(util.StudioIs64Bit(), 0);

    path = "unchanged";
    // A failed search leaves the path alone and sets the flag to -1, which is distinct from 0 for
    // a program that isn't 64-bit.
    EXPECT_FALSE(util.FindEditorPath(path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(util.EditorIs64Bit(), -1);
}

TEST_F(SiblingToolsRegistry, TheShredderNeedsVersionTwelveFromItsRegistration)
{
    const std::string shredder = Program("tools/pyrrow");
    struct Case {
        const char* version;
        bool found;
        int newer;
    };
    const Case cases[] = {
        {"12.0.0.0", true, 0},  {"12.0.0.25", true, 1}, {"12.0.1.0", true, 1}, {"13.0.0.0", true, 1},
        {"12.5.0.10", true, 0}, {"12.99.0.24", true, 0}, {"11.9.9.9", false, 0}, {"", false, 0},
    };
    for (const Case& c : cases) {
        WriteUserRegistry("[" + kAppPaths + "py.exe]\n@=" + shredder + "\nVersion=" + c.version + "\n");
        // A new object for each version keeps the flag of the previous case out of this one.
        ovUtil util;
        wxString path = "unchanged";
        EXPECT_EQ(util.FindShredderPath(path), c.found) << c.version;
        EXPECT_EQ(path, c.found ? wxString::FromUTF8(shredder) : wxString("unchanged")) << c.version;
        EXPECT_EQ(util.ShredderIsNewer(), c.newer) << c.version;
    }

    WriteUserRegistry("[" + kAppPaths + "py.exe]\n@=" + (m_dir / "tools/missing") + "\nVersion=13.0.0.0\n");
    wxString path;
    EXPECT_FALSE(ovUtil().FindShredderPath(path)) << "the registered file must exist";
    WriteUserRegistry("");
    Program("bin/py");
    EXPECT_FALSE(ovUtil().FindShredderPath(path)) << "a shredder on PATH has no version to check";
}

TEST_F(SiblingToolsRegistry, VersionTextComesFromTheRegistration)
{
    // Both entries carry a version, but only the first lies under the App Paths key, so the second
    // must not be found.
    WriteMachineRegistry("[" + kAppPaths + "brindle64.exe]\n@=/opt/brindle/brindle64\nVersion=21.3.0.1007\n"
                         "[software\\other]\n@=/opt/other\nVersion=1.0\n");
    wxString version = "unchanged";
    EXPECT_EQ(ovUtil::GetFileVersionText("/opt/brindle/brindle64", version), 0);
    EXPECT_EQ(version, "21.3.0.1007");
    version = "unchanged";
    EXPECT_EQ(ovUtil::GetFileVersionText("/opt/other", version), -1) << "only App Paths registrations count";
    EXPECT_EQ(ovUtil::GetFileVersionText("/usr/bin/true", version), -1);
    EXPECT_EQ(version, "unchanged");
}

TEST_F(SiblingToolsRegistry, RecycleBinFoldersAndDrivesAreAddedOnce)
{
    setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    m_dir.WriteFile("data/Trash/files/old.txt", "x");
    const wxString trash = wxString::FromUTF8(m_dir / "data/Trash");
    wxArrayString folders;
    folders.Add("/earlier");
    // The second call must recognise the folder it added before and leave the list as it is.
    ovUtil::ListRecycleBin(folders);
    ovUtil::ListRecycleBin(folders);
    EXPECT_EQ(folders[0], "/earlier");
    EXPECT_EQ(folders.Index(trash, true), 1);
    // Searching from the end finds the same index as searching from the start, so there is a
    // single entry.
    EXPECT_EQ(folders.Index(trash, true, true), 1) << "listed once";

    wxArrayString roots;
    wxArrayString names;
    // One root is there beforehand and no name, so the new entries are shifted by one: names[0]
    // belongs to roots[1]. The returned count includes the earlier root.
    roots.Add("/earlier/");
    const size_t count = ovUtil::GetDrives(roots, names);
    EXPECT_EQ(count, roots.GetCount());
    ASSERT_EQ(names.GetCount() + 1, roots.GetCount());
    EXPECT_EQ(roots[1], "/");
    EXPECT_EQ(names[0], "/");
    for (size_t i = 1; i < roots.GetCount(); ++i)
        EXPECT_TRUE(roots[i].EndsWith("/")) << roots[i];
}

}  // namespace
