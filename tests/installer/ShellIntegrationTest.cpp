/*
 * Calls the exported IntegrateWithShell, RemoveShell and RunWindowsExplorer and checks what they
 * change: the user's registry file, the desktop entries in data/applications and the programs in
 * an install folder. The first argument of IntegrateWithShell is 1 to add and 0 to remove, and the
 * fourth is an index into kShellHandlers. The fixture puts entries of others in place first, so
 * that tests can compare the whole state before and after. The last test asks GIO, as a file
 * manager would, which programs it offers for some content.
 */
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "installer/BuildData.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Registry.h"
#include "tests/installer/InstallerMachine.h"

namespace {

using namespace dresline;
using namespace dresline::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using IntegrateFunction = int(int, int, int, int, const char*);
using RemoveShellFunction = int(int, const char*);

// The star is part of the key's name and not a pattern; on Windows the handlers below it apply to
// files of every type.
const std::string kHandlers = "Software\\Classes\\*\\shellex\\ContextMenuHandlers\\";
const std::string kClasses = "Software\\Classes\\CLSID\\";

// The base class is constructed first, so the environment already points at the temporary folders
// when the library is first asked for its exports.
class ShellIntegrationTest : public InstallerMachine {
protected:
    ShellIntegrationTest()
        : integrate(Export<IntegrateFunction>("IntegrateWithShell")),
          removeShell(Export<RemoveShellFunction>("RemoveShell"))
    {
        WriteFile("data/applications/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
        // Another program's handler and a value on the first handler's own class key: a removal
        // that takes too much would change one of them.
        WriteFile("user/Qorsoft/registry.ini", "[" + kHandlers + "Other]\n@={OTHER}\n[" + kClasses +
                                                   kShellHandlers[0].classId + "]\n@=kept\n");
    }

    // Every file below `relative` with its content.
    std::map<std::string, std::string> Snapshot(const std::string& relative) const
    {
        // Folders are entered too, so an empty one left behind makes two snapshots differ. The
        // starting folder itself must exist, or the iterator throws.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Path(relative)))
            files[entry.path().string()] = entry.is_regular_file() ? olvex::test::ReadFile(entry.path()) : "<dir>";
        return files;
    }

    static wxString UserValue(const std::string& key, const char* name)
    {
        platform::RegistryKey opened;
        // This text is returned when the key cannot be opened.
        wxString value = "<none>";
        if (opened.Open(platform::RegistryRoot::CurrentUser, key))
            opened.QueryValue(name, value);
        return value;
    }

    IntegrateFunction* integrate;
    RemoveShellFunction* removeShell;
};

TEST_F(ShellIntegrationTest, AddingWritesTheHandlerKeysAndAValidEntry)
{
    // The quotation marks, dollar, percent sign and final backslash have a meaning of their own in
    // the Exec line of a desktop entry, so each has to be escaped there while the registry keeps
    // the plain path.
    const std::string folder = Path("install \"dir\" $x%\\");
    // A folder that already ends in a slash must give the same program path as one without, and
    // the system's bits choose between the program ending in 64 and the one ending in 32.
    const struct {
        int kind;
        const char* bits;
        std::string folder;
        std::string program;
    } cases[] = {
        {2, "64", folder, folder + "/CavendraShell64"},
        {2, "64", folder + "/", folder + "/CavendraShell64"},
        {1, "32", folder, folder + "/BrindleBetaShell32"},
    };
    for (const auto& c : cases) {
        setenv("QORSOFT_SYSTEM_BITS", c.bits, 1);
        const ShellHandler& handler = kShellHandlers[c.kind];
        ASSERT_EQ(integrate(1, 0, 0, c.kind, c.folder.c_str()), 1) << c.folder;
        EXPECT_EQ(UserValue(kHandlers + handler.name, ""), handler.classId);
        const std::string server = kClasses + handler.classId + "\\InProcServer32";
        EXPECT_EQ(UserValue(server, ""), wxString::FromUTF8(c.program)) << c.folder;
        EXPECT_EQ(UserValue(server, "ThreadingModel"), "Apartment");

        // The validator can print warnings and still exit with 0, so its output has to be empty as
        // well.
        std::string complaints;
        EXPECT_EQ(RunCapturing({"/usr/bin/desktop-file-validate",
                                Path("data/applications/") + handler.name + ".desktop"},
                               complaints),
                  0);
        EXPECT_EQ(complaints, "");
    }
    EXPECT_EQ(integrate(1, 0, 0, 0, nullptr), 0) << "adding needs a folder";
}

TEST_F(ShellIntegrationTest, RemovingLeavesEverythingAsItWas)
{
    const auto applications = Snapshot("data/applications");
    const std::string registry = olvex::test::ReadFile(UserRegistryFile());

    EXPECT_EQ(integrate(0, 0, 0, 3, nullptr), 1) << "removing what was never added";
    ASSERT_EQ(integrate(1, 0, 0, 0, Path("install").c_str()), 1);
    // Without this check the comparison after the removal would also pass if adding had written
    // nothing.
    EXPECT_NE(Snapshot("data/applications"), applications);
    // The second and third arguments differ from those used for adding, and the removal must work
    // all the same.
    EXPECT_EQ(integrate(0, 7, 9, 0, nullptr), 1);
    EXPECT_EQ(Snapshot("data/applications"), applications);
    // The class identifier's own key stays, as do other handlers.
    EXPECT_EQ(olvex::test::ReadFile(UserRegistryFile()), registry);
}

TEST_F(ShellIntegrationTest, UnknownKindsTouchNothing)
{
    WriteFile("install/BrindleShell64", "program");
    const auto applications = Snapshot("data/applications");
    const auto install = Snapshot("install");
    const std::string registry = olvex::test::ReadFile(UserRegistryFile());
    // Kinds 0 to 3 have a handler. RemoveShell also takes 6 and 7, for the drag and drop programs,
    // so it is not called with them here.
    for (const int kind : {-1, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(integrate(1, 0, 0, kind, Path("install").c_str()), 0) << kind;
        EXPECT_EQ(integrate(0, 0, 0, kind, Path("install").c_str()), 0) << kind;
        if (kind != 6 && kind != 7) {
            EXPECT_EQ(removeShell(kind, Path("install").c_str()), 0) << kind;
        }
    }
    EXPECT_EQ(Snapshot("data/applications"), applications);
    EXPECT_EQ(Snapshot("install"), install);
    EXPECT_EQ(olvex::test::ReadFile(UserRegistryFile()), registry);
    EXPECT_EQ(removeShell(0, nullptr), 0);
}

TEST_F(ShellIntegrationTest, RemoveShellMovesTheProgramsAsideAndCopiesThemBack)
{
    const std::string aside = platform::GetPrivateTempBase().utf8_string();
    // With an empty base the paths checked below would start at the root folder.
    ASSERT_FALSE(aside.empty());
    const struct {
        int kind;
        const char* program64;
        const char* program32;
        std::string folder;
    } cases[] = {
        {0, "BrindleShell64", "BrindleShell32", Path("install")},
        {3, "CavendraBetaShell64", "CavendraBetaShell32", Path("install") + "/"},
        {6, kDragDropProgram64, kDragDropProgram32, Path("install")},
        {7, kDragDropProgram64, kDragDropProgram32, Path("install") + "/"},
    };
    // The mode 0750 is not what a newly written file usually gets, so a copy that loses the
    // permissions is noticed.
    for (const auto& c : cases) {
        for (const char* name : {c.program64, c.program32})
            ::chmod(WriteFile(std::string("install/") + name, std::string("bytes of ") + name).c_str(), 0750);
        ASSERT_EQ(removeShell(c.kind, c.folder.c_str()), 1) << c.kind;
        for (const char* name : {c.program64, c.program32}) {
            const std::string program = Path("install/") + name;
            EXPECT_EQ(olvex::test::ReadFile(program), std::string("bytes of ") + name) << c.kind;
            EXPECT_EQ(fs::status(program).permissions(), static_cast<fs::perms>(0750)) << c.kind;
        }
    }
    // Kinds 6 and 7 moved the same programs: the second time, ".000" was taken.
    EXPECT_EQ(olvex::test::ReadFile(aside + "/BrindleDragDrop64.000"), "bytes of BrindleDragDrop64");
    EXPECT_EQ(olvex::test::ReadFile(aside + "/BrindleDragDrop32.001"), "bytes of BrindleDragDrop32");
    // Kind 0 ran once, so its program was moved aside under the first number and no further.
    EXPECT_TRUE(fs::exists(aside + "/BrindleShell32.000"));
    EXPECT_FALSE(fs::exists(aside + "/BrindleShell32.001"));

    // A missing program is no failure.
    ASSERT_EQ(removeShell(1, Path("install").c_str()), 1);
    EXPECT_FALSE(fs::exists(Path("install/BrindleBetaShell64")));
}

TEST_F(ShellIntegrationTest, FileManagersOfferTheEntryForTextAndUnknownFiles)
{
    const std::string folder = Path("install dir $x\\");
    // The program has to exist and be executable, since GIO leaves out entries whose program it
    // cannot find.
    const std::string program = folder + "/BrindleShell64";
    ::chmod(WriteFile("install dir $x\\/BrindleShell64", "#!/bin/sh\n").c_str(), 0755);
    const std::string cache = Path("data/applications/mimeinfo.cache");
    auto cacheHasEntry = [&cache] {
        return olvex::test::ReadFile(cache).find("Brindle.desktop") != std::string::npos;
    };

    ASSERT_EQ(integrate(1, 0, 0, 0, folder.c_str()), 1);
    EXPECT_EQ(Export<PlainFunction>("RunWindowsExplorer")(), 1);
    // The cache may be written after the call has returned, so the test looks again every 20 ms
    // until the entry is there.
    while (!cacheHasEntry())
        std::this_thread::sleep_for(20ms);

    const std::string text = "plain words\n";
    // The zero bytes and the invalid UTF-8 keep this content from being taken for text. As it
    // begins with a zero, its length has to be passed along.
    const unsigned char binary[] = {0x00, 0x9F, 0x13, 0xFE, 0x00, 0x01, 0x80, 0x7F};
    // Both pairs must have the same type, a pointer and a size, to stand in one list; hence the
    // cast of the text.
    for (const auto& [data, size] : {std::pair(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
                                     std::pair(binary, sizeof binary)}) {
        gchar* type = g_content_type_guess(nullptr, data, size, nullptr);
        bool offered = false;
        GList* apps = g_app_info_get_all_for_type(type);
        for (GList* app = apps; app != nullptr; app = app->next) {
            if (std::string(g_app_info_get_id(G_APP_INFO(app->data))) != "Brindle.desktop")
                continue;
            offered = true;
            // The program as the file manager will start it.
            gchar** argv = nullptr;
            // Parsing undoes the quoting of the command line. The first argument must again be the
            // real path, with its space, dollar and backslash, or the file manager would start
            // something else.
            ASSERT_TRUE(g_shell_parse_argv(g_app_info_get_commandline(G_APP_INFO(app->data)), nullptr, &argv, nullptr));
            EXPECT_EQ(argv[0], program);
            g_strfreev(argv);
        }
        EXPECT_TRUE(offered) << type;
        g_list_free_full(apps, g_object_unref);
        g_free(type);
    }

    // Removing the entry is followed by the same refresh, which has to take it out of the cache
    // again.
    ASSERT_EQ(integrate(0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(Export<PlainFunction>("RunWindowsExplorer")(), 1);
    while (cacheHasEntry())
        std::this_thread::sleep_for(20ms);
}

}  // namespace
