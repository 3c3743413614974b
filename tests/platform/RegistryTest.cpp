/*
 * Covers the registry kept in text files: parsing, lookup through RegistryKey, and the functions
 * that change a file in place. Each root maps to a Qorsoft/registry.ini found through the XDG
 * variables, so the tests set these to a temporary folder first, then write or read the file
 * there. Changes are checked both in the raw text, to see that other lines stay, and by reading
 * back. The last tests cover the 32-bit key view, version texts and the search along PATH.
 */
#include "platform/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/AppPaths.h"
#include "platform/StartupNotices.h"
#include "tests/support/TempDir.h"

namespace {

using namespace platform;
using olvex::test::TempDir;

TEST(ParseRegistryText, ReadsKeysAndValuesWithoutRegardToCase)
{
    // The line before the first section belongs to no key and is dropped. The unclosed "[broken"
    // ends the section before it, so "lost" is not added to the tool either, which the size of 2
    // below confirms.
    const auto keys = ParseRegistryText(
        "; comment\n"
        "orphan=ignored\n"
        "[Software\\Maker\\Tool]\r\n"
        "  @ = /opt/tool/bin/tool  \r\n"
        "Version=1.2.3.4\n"
        "# another comment\n"
        "no equals sign\n"
        "[broken\n"
        "lost=value\n"
        "[empty]\n");
    ASSERT_EQ(keys.size(), 2u);
    const RegistryValues& tool = keys.at("software\\maker\\tool");
    // "@" stands for the default value and is stored under the empty name, with the blanks around
    // the key and value trimmed.
    EXPECT_EQ(tool.at(""), "/opt/tool/bin/tool");
    EXPECT_EQ(tool.at("version"), "1.2.3.4");
    EXPECT_EQ(tool.size(), 2u);
    EXPECT_TRUE(keys.at("empty").empty());
}

TEST(RegistryKey, FindsTheRootFilesThroughTheXdgFolders)
{
    TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
    // A list separated by colons; the machine's file is taken from its first folder.
    setenv("XDG_CONFIG_DIRS", (dir / "machine:/etc/xdg").c_str(), 1);
    dir.WriteFile("user/Qorsoft/registry.ini", "[A\\B]\n@=user value\n");
    dir.WriteFile("machine/Qorsoft/registry.ini", "[a\\b]\n@=machine value\nName=x\n[c]\n");

    EXPECT_EQ(GetRegistryFile(RegistryRoot::CurrentUser), dir.WxPath() + "/user/Qorsoft/registry.ini");
    EXPECT_EQ(GetRegistryFile(RegistryRoot::LocalMachine), dir.WxPath() + "/machine/Qorsoft/registry.ini");

    RegistryKey key;
    wxString value = "unchanged";
    EXPECT_FALSE(key.QueryValue("", value)) << "a closed key has no values";
    ASSERT_TRUE(key.Open(RegistryRoot::CurrentUser, "a\\b"));
    EXPECT_TRUE(key.QueryValue("", value));
    EXPECT_EQ(value, "user value");
    // Name exists in the machine's file only: a key opened in one root doesn't fall back to the
    // other, and a failed query leaves the caller's value alone.
    EXPECT_FALSE(key.QueryValue("Name", value));
    EXPECT_EQ(value, "user value");

    ASSERT_TRUE(key.Open(RegistryRoot::LocalMachine, "A\\B"));
    EXPECT_TRUE(key.QueryValue("NAME", value));
    EXPECT_EQ(value, "x");
    // A failed Open also closes the key that was open before, so no values of the old key can be
    // read by mistake.
    EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, "c"));
    EXPECT_FALSE(key.IsOpen());

    // The variable is looked up again on each Open, so the change takes effect without a restart.
    setenv("XDG_CONFIG_HOME", (dir / "nowhere").c_str(), 1);
    EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, "a\\b")) << "a missing file has no keys";
    unsetenv("XDG_CONFIG_DIRS");
    // With the variable unset, the default folder of the XDG rules applies.
    EXPECT_EQ(GetRegistryFile(RegistryRoot::LocalMachine), "/etc/xdg/Qorsoft/registry.ini");
}

// A registry file that is no regular file or too large is not read, and the
// user is told once, however often it is looked into.
TEST(RegistryKey, ARefusedFileIsNamedToTheUserOnce)
{
    // The file that is too large starts with a valid [a] section, so the failing Open below shows
    // that its content is not used even in part. Its 5 << 20 filler characters alone are 5 MiB.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "it is not a regular file"},
        {"link loop", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         "it is not a regular file"},
        {"too large",
         [](const std::string& path) { std::ofstream(path) << "[a]\n@=x\n" << std::string(5 << 20, ';'); },
         "it is larger than"},
    };
    for (const auto& c : cases) {
        // A new folder for each case also gives each one a path of its own, so a notice already
        // given for one file can't stand for the next.
        TempDir dir;
        setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
        std::filesystem::create_directories(dir / "Qorsoft");
        c.make(dir / "Qorsoft/registry.ini");
        // Taking the notices empties the list, so that the count below covers this case alone.
        TakeStartupNotices();
        RegistryKey key;
        EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, "a")) << c.name;
        // The second attempt fails like the first but must not add another notice.
        EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, "a")) << c.name;
        const std::vector<wxString> notices = TakeStartupNotices();
        ASSERT_EQ(notices.size(), 1u) << c.name;
        EXPECT_TRUE(notices[0].Contains(GetRegistryFile(RegistryRoot::CurrentUser))) << notices[0];
        EXPECT_TRUE(notices[0].Contains(c.reason)) << notices[0];
    }
    unsetenv("XDG_CONFIG_HOME");
}

TEST(RegistryWrites, ChangeOnlyTheirLinesAndReadBack)
{
    TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
    const std::string file = dir.WriteFile("user/Qorsoft/registry.ini",
                                           "; kept comment\n"
                                           "[Software\\Maker\\Tool]\n"
                                           "@=old\n"
                                           "Other=kept\n"
                                           "[Software\\Maker\\Tool\\Sub]\n"
                                           "X=1\n"
                                           "[Software\\Maker\\Toolbox]\n"
                                           "Y=2\n");
    const auto root = RegistryRoot::CurrentUser;

    // The key is found without regard to case and its header keeps the old spelling. The old
    // default value's line goes away and the new one is put at the end of the section, after
    // "Other", as the text below shows.
    EXPECT_TRUE(SetRegistryValue(root, "software\\maker\\TOOL", "", "new value"));
    EXPECT_TRUE(SetRegistryValue(root, "Software\\New\\Key", "Name", "v"));
    // A key without values is written as a bare header, which is enough for Open to find it later.
    EXPECT_TRUE(CreateRegistryKey(root, "Software\\Empty"));
    EXPECT_EQ(olvex::test::ReadFile(file),
              "; kept comment\n"
              "[Software\\Maker\\Tool]\n"
              "Other=kept\n"
              "@=new value\n"
              "[Software\\Maker\\Tool\\Sub]\n"
              "X=1\n"
              "[Software\\Maker\\Toolbox]\n"
              "Y=2\n"
              "[Software\\New\\Key]\n"
              "Name=v\n"
              "[Software\\Empty]\n");

    // A tree goes with its subkeys, but not with a sibling that shares the
    // start of its name.
    EXPECT_EQ(DeleteRegistryTree(root, "SOFTWARE\\Maker\\Tool"), RegistryDeletion::Deleted);
    // The same tree in another spelling: it is already gone, which is reported as NotFound and not
    // as a failure.
    EXPECT_EQ(DeleteRegistryTree(root, "Software\\Maker\\Tool"), RegistryDeletion::NotFound);
    RegistryKey key;
    EXPECT_FALSE(key.Open(root, "Software\\Maker\\Tool\\Sub"));
    ASSERT_TRUE(key.Open(root, "Software\\Maker\\Toolbox"));
    wxString value;
    EXPECT_TRUE(key.QueryValue("Y", value));
    EXPECT_TRUE(key.Open(root, "Software\\Empty"));

    setenv("XDG_CONFIG_HOME", (dir / "fresh").c_str(), 1);
    // A file that doesn't exist has no keys, so there is nothing to delete and no error.
    EXPECT_EQ(DeleteRegistryTree(root, "Software\\Anything"), RegistryDeletion::NotFound);
    // Neither the folder nor the file exists yet; the first write has to create both.
    EXPECT_TRUE(SetRegistryValue(root, "A\\B", "", "made with its folder"));
    ASSERT_TRUE(key.Open(root, "a\\b"));
    EXPECT_TRUE(key.QueryValue("", value));
    EXPECT_EQ(value, "made with its folder");
}

TEST(RegistryWrites, RefuseWhatWouldNotReadBackAsGiven)
{
    TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
    const std::string file = dir.WriteFile("user/Qorsoft/registry.ini", "[K]\nA=1\n");
    const struct {
        const char* path;
        const char* name;
        const char* value;
    } refused[] = {
        {"K", "A", "two\nlines"},   // would add a line of its own
        {"K", "A", "x\r"},
        {"K", "A=B", "x"},          // the name would end at "="
        {"K", "@", "x"},            // "@" spells the default value
        {"K", " A", "x"},           // blanks at either end are trimmed when read
        {"K", "A", "x "},
        {"K\n[Other]", "A", "x"},
        {"", "A", "x"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(SetRegistryValue(RegistryRoot::CurrentUser, c.path, c.name, c.value)) << c.name << c.value;
    // Compared as a whole, since a refused write must leave no partial change behind.
    EXPECT_EQ(olvex::test::ReadFile(file), "[K]\nA=1\n");
}

TEST(RegistryWrites, ConcurrentWritersLoseNothing)
{
    TempDir dir;
    // The file doesn't exist at the start, so the writers also compete to create it.
    setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
    constexpr int kWriters = 4;
    constexpr int kValues = 20;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        // All threads write to one key under names of their own, w0_0 to w3_19. Each write
        // rewrites the shared file, so without mutual exclusion one thread could put back a text
        // that lacks another's new value.
        writers.emplace_back([writer] {
            for (int i = 0; i < kValues; ++i)
                SetRegistryValue(RegistryRoot::CurrentUser, "Shared", wxString::Format("w%d_%d", writer, i), "1");
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    const auto keys = ReadRegistryFile(GetRegistryFile(RegistryRoot::CurrentUser));
    ASSERT_EQ(keys.count("shared"), 1u);
    // 4 writers with 20 values each make 80; a smaller number means that a write was lost.
    EXPECT_EQ(keys.at("shared").size(), static_cast<size_t>(kWriters * kValues));
}

TEST(KeyPathInView, The32BitViewRunsThroughWow6432Node)
{
    // The node goes in right after a first component that is exactly Software in any case. A path
    // that already has it is not given a second one, and System or Softwarex stay as they are.
    const struct {
        const char* path;
        const char* bits32;
    } cases[] = {
        {"Software\\Maker\\Tool", "Software\\Wow6432Node\\Maker\\Tool"},
        {"SOFTWARE", "SOFTWARE\\Wow6432Node"},
        {"Software\\Wow6432Node\\Maker", "Software\\Wow6432Node\\Maker"},
        {"System\\Maker", "System\\Maker"},
        {"Softwarex\\Maker", "Softwarex\\Maker"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyPathInView(c.path, RegistryView::Bits32), c.bits32);
        EXPECT_EQ(KeyPathInView(c.path, RegistryView::Native), c.path);
    }
}

TEST(ParseVersionText, ReadsUpToFourSixteenBitNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        uint32_t ms, ls;
    };
    // Each number takes 16 bits, the first two in ms and the last two in ls: 12.99 gives 0x000C
    // and 0x0063, so ms is 0x000C0063. Missing numbers count as 0. 65535 is the largest that fits,
    // so 65536 is refused and not wrapped.
    const Case cases[] = {
        {"12.0.0.25", true, 0x000C0000, 0x00000019},
        {"12.99.1.0", true, 0x000C0063, 0x00010000},
        {"13", true, 0x000D0000, 0},
        {"65535.1.2.3", true, 0xFFFF0001, 0x00020003},
        {"65536.0", false, 0, 0},
        {"1.2.3.4.5", false, 0, 0},
        {"1..2", false, 0, 0},
        {"1.-2", false, 0, 0},
        {"v12", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        FileVersion version;
        EXPECT_EQ(ParseVersionText(c.text, version), c.ok) << c.text;
        // The numbers are compared only after a success; the test expects nothing of them when the
        // text is refused.
        if (c.ok) {
            EXPECT_EQ(version.ms, c.ms) << c.text;
            EXPECT_EQ(version.ls, c.ls) << c.text;
        }
    }
}

TEST(FindProgramOnPath, TakesOnlyExecutableFilesAndSkipsEmptyEntries)
{
    TempDir dir;
    dir.WriteFile("a/tool", "not executable");
    const std::string program = dir.WriteFile("b/tool", "#!/bin/sh\n");
    // Only this file gets the execute bit; the one in "a" keeps the mode it was written with.
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    dir.WriteFile("b/folder/x", "");
    const char* saved = std::getenv("PATH");
    // Copied, because the setenv below may invalidate the pointer from getenv.
    const std::string oldPath = saved != nullptr ? saved : "";

    // The leading colons make empty entries, which shells take as the current folder. "a" comes
    // before "b", so its tool must be passed over and the search must go on.
    setenv("PATH", ("::" + (dir / "a") + ":" + (dir / "b")).c_str(), 1);
    EXPECT_EQ(FindProgramOnPath("tool"), wxString::FromUTF8(program));
    // Folders usually carry the execute bit as well, so that bit alone doesn't make a program.
    EXPECT_EQ(FindProgramOnPath("folder"), "");
    EXPECT_EQ(FindProgramOnPath("b/tool"), "") << "a name with a folder is not a program name";
    EXPECT_EQ(FindProgramOnPath("missing"), "");
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
