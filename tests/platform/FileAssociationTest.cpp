#include "platform/FileAssociation.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// Gives this process a private desktop database, which GIO reads once per
// process: plain text and the scheme "olvextest" open with programs that
// exist, PNG images and the scheme "olvexghost" with one that does not.
const olvex::test::TempDir& PrivateDesktopDatabase()
{
    static const olvex::test::TempDir dir;
    static const bool ready = [] {
        const std::string program = dir.WriteFile("bin/brindletest", "#!/bin/sh\nexit 0\n");
        const std::string browser =
            dir.WriteFile("bin/browsertest", "#!/bin/sh\nprintf '%s' \"$1\" > '" + (dir / "opened") + "'\n");
        chmod(program.c_str(), 0755);
        chmod(browser.c_str(), 0755);
        dir.WriteFile("data/applications/brindletest.desktop",
                      "[Desktop Entry]\nType=Application\nName=Brindle test\nExec=brindletest %f\n"
                      "MimeType=text/plain;\n");
        dir.WriteFile("data/applications/browsertest.desktop",
                      "[Desktop Entry]\nType=Application\nName=Browser test\nExec=browsertest %u\n"
                      "MimeType=x-scheme-handler/olvextest;\n");
        dir.WriteFile("data/applications/ghost.desktop",
                      "[Desktop Entry]\nType=Application\nName=Ghost\nExec=olvex-no-such-program %f\n"
                      "MimeType=image/png;x-scheme-handler/olvexghost;\n");
        dir.WriteFile("config/mimeapps.list",
                      "[Default Applications]\ntext/plain=brindletest.desktop\nimage/png=ghost.desktop\n"
                      "x-scheme-handler/olvextest=browsertest.desktop\nx-scheme-handler/olvexghost=ghost.desktop\n");
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // The system's MIME database, without the system's applications.
        mkdir((dir / "share").c_str(), 0755);
        symlink("/usr/share/mime", (dir / "share/mime").c_str());
        setenv("XDG_DATA_DIRS", (dir / "share").c_str(), 1);
        setenv("PATH", (dir / "bin:" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin")).c_str(), 1);
        return true;
    }();
    EXPECT_TRUE(ready);
    return dir;
}

TEST(QueryDefaultApplicationName, NamesTheProgramOfTheDefaultHandler)
{
    PrivateDesktopDatabase();

    wxString application;
    EXPECT_TRUE(platform::QueryDefaultApplicationName(".txt", application));
    EXPECT_EQ(application, "brindletest");

    application = "stale";
    EXPECT_FALSE(platform::QueryDefaultApplicationName(".png", application));
    EXPECT_TRUE(application.empty());
}

// An address goes to the handler of its scheme; where none is registered,
// or its program is missing, nothing took it and the caller hears so.
TEST(LaunchSchemeHandler, StartsTheHandlerOfTheSchemeOrSaysNothingTookTheAddress)
{
    const olvex::test::TempDir& dir = PrivateDesktopDatabase();
    EXPECT_FALSE(platform::LaunchSchemeHandler("olvexghost://help/")) << "its program is missing";
    EXPECT_FALSE(platform::LaunchSchemeHandler("olvexnone://help/")) << "no handler";
    EXPECT_FALSE(platform::LaunchSchemeHandler("help")) << "no scheme";
    ASSERT_TRUE(platform::LaunchSchemeHandler("olvextest://help/page"));
    std::string opened;
    for (int wait = 0; wait < 100 && opened.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream file(dir / "opened");
        std::getline(file, opened);
    }
    EXPECT_EQ(opened, "olvextest://help/page");
}

}  // namespace
