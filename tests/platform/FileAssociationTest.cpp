#include "platform/FileAssociation.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// Gives this process a private desktop database: plain text opens with a
// program that exists, PNG images with one that does not.
void UsePrivateDesktopDatabase(const olvex::test::TempDir& dir)
{
    const std::string program = dir.WriteFile("bin/brindletest", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    dir.WriteFile("data/applications/brindletest.desktop",
                  "[Desktop Entry]\nType=Application\nName=Brindle test\nExec=brindletest %f\n"
                  "MimeType=text/plain;\n");
    dir.WriteFile("data/applications/ghost.desktop",
                  "[Desktop Entry]\nType=Application\nName=Ghost\nExec=olvex-no-such-program %f\n"
                  "MimeType=image/png;\n");
    dir.WriteFile("config/mimeapps.list",
                  "[Default Applications]\ntext/plain=brindletest.desktop\nimage/png=ghost.desktop\n");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // The system's MIME database, without the system's applications.
    ASSERT_EQ(mkdir((dir / "share").c_str(), 0755), 0);
    ASSERT_EQ(symlink("/usr/share/mime", (dir / "share/mime").c_str()), 0);
    setenv("XDG_DATA_DIRS", (dir / "share").c_str(), 1);
    setenv("PATH", (dir / "bin:" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin")).c_str(), 1);
}

TEST(QueryDefaultApplicationName, NamesTheProgramOfTheDefaultHandler)
{
    olvex::test::TempDir dir;
    UsePrivateDesktopDatabase(dir);

    wxString application;
    EXPECT_TRUE(platform::QueryDefaultApplicationName(".txt", application));
    EXPECT_EQ(application, "brindletest");

    application = "stale";
    EXPECT_FALSE(platform::QueryDefaultApplicationName(".png", application));
    EXPECT_TRUE(application.empty());
}

}  // namespace
