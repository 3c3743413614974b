#include "platform/Registry.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/AppPaths.h"
#include "tests/support/TempDir.h"

namespace {

using namespace platform;
using olvex::test::TempDir;

TEST(ParseRegistryText, ReadsKeysAndValuesWithoutRegardToCase)
{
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
    EXPECT_EQ(tool.at(""), "/opt/tool/bin/tool");
    EXPECT_EQ(tool.at("version"), "1.2.3.4");
    EXPECT_EQ(tool.size(), 2u);
    EXPECT_TRUE(keys.at("empty").empty());
}

TEST(RegistryKey, FindsTheRootFilesThroughTheXdgFolders)
{
    TempDir dir;
    setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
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
    EXPECT_FALSE(key.QueryValue("Name", value));
    EXPECT_EQ(value, "user value");

    ASSERT_TRUE(key.Open(RegistryRoot::LocalMachine, "A\\B"));
    EXPECT_TRUE(key.QueryValue("NAME", value));
    EXPECT_EQ(value, "x");
    EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, "c"));
    EXPECT_FALSE(key.IsOpen());

    setenv("XDG_CONFIG_HOME", (dir / "nowhere").c_str(), 1);
    EXPECT_FALSE(key.Open(RegistryRoot::CurrentUser, "a\\b")) << "a missing file has no keys";
    unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(GetRegistryFile(RegistryRoot::LocalMachine), "/etc/xdg/Qorsoft/registry.ini");
}

TEST(ParseVersionText, ReadsUpToFourSixteenBitNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        uint32_t ms, ls;
    };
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
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    dir.WriteFile("b/folder/x", "");
    const char* saved = std::getenv("PATH");
    const std::string oldPath = saved != nullptr ? saved : "";

    setenv("PATH", ("::" + (dir / "a") + ":" + (dir / "b")).c_str(), 1);
    EXPECT_EQ(FindProgramOnPath("tool"), wxString::FromUTF8(program));
    EXPECT_EQ(FindProgramOnPath("folder"), "");
    EXPECT_EQ(FindProgramOnPath("b/tool"), "") << "a name with a folder is not a program name";
    EXPECT_EQ(FindProgramOnPath("missing"), "");
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
