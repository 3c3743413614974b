// The program as a user starts it: under Xvfb, with a home folder of its own.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class Program {
public:
    Program(const olvex::test::TempDir& home, std::vector<std::string> arguments)
    {
        m_pid = fork();
        if (m_pid == 0) {
            setenv("HOME", home.Path().c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            // The instances of one test meet in a temporary folder of their own,
            // never those of a test that runs beside it.
            const std::string temporary = home / "t";
            mkdir(temporary.c_str(), 0700);
            setenv("TMPDIR", temporary.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(OLVEX_PROGRAM)};
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(OLVEX_PROGRAM, argv.data());
            _exit(127);
        }
    }
    ~Program()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // Waits for the program to end; -1000 when it is still running.
    int WaitForExit(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1000;
    }
    void Terminate() { kill(m_pid, SIGTERM); }
    // Ends the program at once, as `kill -9` does.
    void Kill()
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

std::string ReadLog(const olvex::test::TempDir& home)
{
    std::ifstream file(home / ".config/Qorsoft/Olvex/Logs/application.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WaitForLog(const olvex::test::TempDir& home, const std::string& line, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadLog(home).find(line) != std::string::npos)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The positions of `lines` in the log, which must stand in this order.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found + line.size();
    }
}

constexpr auto kStart = 60s;

TEST(OlvexProgram, ASecondStartHandsItsPathsOverAndEnds)
{
    olvex::test::TempDir home;
    olvex::test::TempDir folders;
    folders.WriteFile("one/a.txt", "a");
    folders.WriteFile("two/b.txt", "b");
    Program first(home, {});
    ASSERT_TRUE(WaitForLog(home, "Application initialization complete.", kStart)) << ReadLog(home);

    Program second(home, {"-a", folders / "one", folders / "two"});
    EXPECT_EQ(second.WaitForExit(kStart), 0) << "the second start ends after the hand-over";
    EXPECT_TRUE(WaitForLog(home, "Paths handed to the setup panel: 2", 20s)) << ReadLog(home);
    EXPECT_NE(ReadLog(home).find("Application initialization complete."), std::string::npos)
        << "the second start leaves the running instance's log whole:\n" << ReadLog(home);

    first.Terminate();
    EXPECT_EQ(first.WaitForExit(kStart), 0);
    ExpectInOrder(ReadLog(home), {"Initializing IPC communication layer.", "Paths handed to the setup panel: 2"});
}

TEST(OlvexProgram, StartsAndEndsInOrderAndRemovesItsRunFolder)
{
    olvex::test::TempDir home;
    Program program(home, {});
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    program.Terminate();
    EXPECT_EQ(program.WaitForExit(kStart), 0);
    ExpectInOrder(ReadLog(home),
                  {"Application startup.", "Initializing application...", "Begin wxApp initialization...",
                   "wxApp initialization succeeded", "Initializing the theme library.", "Initializing base application.",
                   "ovConfig initialization.", "Load configuration settings.", "Initializing language resources.",
                   "Initializing IPC communication layer.", "Initializing platform specific features.",
                   "Initializing network manager.", "Net Init Time: ", "Initializing image handlers.",
                   "Image Init Time: ", "Init hard-coded default themes.", "Load default theme overrides.",
                   "Load custom themes.", "Creating main application window.", "Main Window Creation Time: ",
                   "Application initialization complete.", "Total Startup Time: ",
                   // The termination request closes the frame as its close box does.
                   "Closing at a request from outside.", "Network layer released."});
    std::ifstream settings(home / ".config/Qorsoft/Olvex/ov.conf");
    EXPECT_TRUE(settings.good()) << "the settings were written at exit";
}

// A settings file that cannot be read is kept aside at start, and the user
// is told in a warning box. A termination request while that box waits for
// its answer still ends the program within seconds, with the settings saved.
TEST(OlvexProgram, ATerminationEndsTheProgramWhileAWarningWaitsForItsAnswer)
{
    olvex::test::TempDir home;
    const std::string folder = ".config/Qorsoft/Olvex/";
    const std::string unreadable = "; " + std::string(5 << 20, 'x') + "\n";
    home.WriteFile(folder + "ov.conf", unreadable);
    Program program(home, {});
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(program.WaitForExit(1s), -1000) << "the warning waits for its answer";
    program.Terminate();
    EXPECT_EQ(program.WaitForExit(30s), 0) << ReadLog(home);
    std::ifstream kept(home / (folder + "ov.conf.bak"));
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), unreadable) << "the unreadable file is kept aside";
    std::ifstream settings(home / (folder + "ov.conf"));
    std::string first;
    std::getline(settings, first);
    EXPECT_TRUE(settings.good() && first != unreadable.substr(0, first.size())) << "new settings were saved";
}

TEST(OlvexProgram, ASettingsResetRemovesTheKeyMapFiles)
{
    olvex::test::TempDir home;
    const std::string folder = ".config/Qorsoft/Olvex/";
    // A store of another version is reset at start.
    home.WriteFile(folder + "ov.conf", "[Settings]\nConfig Version=4\n");
    for (const char* name : {"Olvex_GNOME.ovk", "Olvex_KDE.ovk", "Olvex.ovk", "Olvex_EMACS.ovk", "Olvex_OSX.ovk",
                             "Mine.ovk", "Olvex_OTHER.ovk"})
        home.WriteFile(folder + name, "keys");
    Program program(home, {});
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    program.Terminate();
    EXPECT_EQ(program.WaitForExit(kStart), 0);
    for (const char* gone : {"Olvex_GNOME.ovk", "Olvex_KDE.ovk", "Olvex.ovk", "Olvex_EMACS.ovk", "Olvex_OSX.ovk"})
        EXPECT_FALSE(std::ifstream(home / (folder + gone)).good()) << gone;
    for (const char* kept : {"Mine.ovk", "Olvex_OTHER.ovk"})
        EXPECT_TRUE(std::ifstream(home / (folder + kept)).good()) << kept;
}

TEST(OlvexProgram, MultipleInstancesRunSideBySide)
{
    olvex::test::TempDir home;
    home.WriteFile(".config/Qorsoft/Olvex/ov.conf", "");
    Program first(home, {});
    ASSERT_TRUE(WaitForLog(home, "Application initialization complete.", kStart));
    first.Terminate();
    ASSERT_EQ(first.WaitForExit(kStart), 0);
    // Switch the setting in the file the first run wrote.
    std::string conf;
    {
        std::ifstream file(home / ".config/Qorsoft/Olvex/ov.conf");
        std::stringstream text;
        text << file.rdbuf();
        conf = text.str();
    }
    const size_t settings = conf.find("[Settings]\n");
    if (settings == std::string::npos)
        conf += "\n[Settings]\nMultiple Instances=true\n";
    else
        conf.insert(settings + 11, "Multiple Instances=true\n");
    home.WriteFile(".config/Qorsoft/Olvex/ov.conf", conf);

    // Each start begins a new log: the line read is that start's own.
    const std::string log = home / ".config/Qorsoft/Olvex/Logs/application.log";
    std::remove(log.c_str());
    Program one(home, {});
    ASSERT_TRUE(WaitForLog(home, "Application initialization complete.", kStart));
    std::remove(log.c_str());
    Program two(home, {});
    ASSERT_TRUE(WaitForLog(home, "Application initialization complete.", kStart)) << "the second start stays";
    EXPECT_EQ(two.WaitForExit(1s), -1000) << ReadLog(home);
    two.Terminate();
    one.Terminate();
    EXPECT_EQ(two.WaitForExit(kStart), 0);
    EXPECT_EQ(one.WaitForExit(kStart), 0);
}

// What lies at a path, to tell that a refused file was left as it was.
struct FileState {
    bool exists = false;
    mode_t type = 0;
    off_t size = 0;
    timespec modified{};
    std::string target;  // of a link

    bool operator==(const FileState& other) const
    {
        return exists == other.exists && type == other.type && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               target == other.target;
    }
};

FileState StateOf(const std::string& path)
{
    FileState state;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return state;
    state.exists = true;
    state.type = status.st_mode & S_IFMT;
    state.size = status.st_size;
    state.modified = status.st_mtim;
    std::error_code error;
    if (S_ISLNK(status.st_mode))
        state.target = std::filesystem::read_symlink(path, error).string();
    return state;
}

// A file of `head`, then `content` repeated as often as it fits in `bytes`,
// then `tail`.
void WriteRepeated(const std::string& path, const std::string& head, const std::string& content, size_t bytes,
                   const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    while (block.size() + content.size() <= (1u << 20))
        block += content;
    size_t written = head.size();
    for (; written + block.size() <= bytes; written += block.size())
        out << block;
    for (; written + content.size() <= bytes; written += content.size())
        out << content;
    out << tail;
}

std::string Utf16Le(const std::string& ascii)
{
    std::string wide;
    for (const char c : ascii)
        wide += {c, '\0'};
    return wide;
}

constexpr char kAccounts[] = ".config/Qorsoft/Common/FTP Accounts/QorFTPAccountsU.txt";
constexpr char kOlderAccounts[] = ".config/Qorsoft/Common/FTP Accounts/QorFTPAccounts.txt";
constexpr char kMenus[] = ".config/Qorsoft/Olvex/Ov.mb0";
constexpr char kToolbars[] = ".config/Qorsoft/Olvex/Ov.tb0";

// Account, menu and toolbar files that no start should wait for or read
// whole: the window comes up, the user is told which file was not read (and
// the log keeps the notice), and the file is left as it was.
TEST(OlvexProgram, StartsWithoutTheFilesItCannotRead)
{
    const struct {
        const char* name;
        const char* file;
        std::function<void(const std::string&)> make;
        const char* notice;
    } cases[] = {
        {"FIFO of accounts", kAccounts, [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "it is not a regular file"},
        {"older accounts at /dev/zero", kOlderAccounts,
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "it is not a regular file"},
        {"100 MB of accounts", kAccounts,
         [](const std::string& path) {
             WriteRepeated(path, "\xFF\xFE", Utf16Le("[FTP Account List]\r\n0={A}\r\n"), 100u << 20, "");
         },
         "it is larger than"},
        {"100 MB of XML menus", kMenus,
         [](const std::string& path) {
             WriteRepeated(path, "<?xml version=\"1.0\"?>\n<MENUBARS>\n",
                           "  <Menu Name=\"M\" User=\"false\">\n    <Item Name=\"I\" Style=\"I\">ID_APP_EXIT</Item>\n"
                           "  </Menu>\n",
                           100u << 20, "</MENUBARS>\n");
         },
         "it is larger than"},
        {"100 MB of text toolbars", kToolbars,
         [](const std::string& path) { WriteRepeated(path, "Main {\r\n", "B ID_APP_EXIT\r\n", 100u << 20, "}\r\n"); },
         "it is larger than"},
        {"30,000 menus in a megabyte", kMenus,
         [](const std::string& path) { WriteRepeated(path, "", "P \"M\" x\r\nM \"I\", ID_APP_EXIT\r\n}\r\n", 900000, ""); },
         "only the first 1000 are shown"},
    };
    // Each case in a home of its own, all started at once.
    struct Start {
        olvex::test::TempDir home;
        std::string path;
        FileState before;
        std::unique_ptr<Program> program;
    };
    std::vector<Start> starts(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        Start& start = starts[i];
        start.path = start.home / cases[i].file;
        std::filesystem::create_directories(std::filesystem::path(start.path).parent_path());
        cases[i].make(start.path);
        start.before = StateOf(start.path);
        ASSERT_TRUE(start.before.exists) << cases[i].name;
        start.program = std::make_unique<Program>(start.home, std::vector<std::string>{});
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Start& start = starts[i];
        const std::string notice = "Start-up notice: The ";
        if (!WaitForLog(start.home, "Application initialization complete.", kStart) ||
            !WaitForLog(start.home, notice, 20s)) {
            ADD_FAILURE() << "no window, or no notice:\n" << ReadLog(start.home);
            continue;
        }
        const std::string log = ReadLog(start.home);
        const size_t at = log.find(notice);
        const std::string line = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(line.find(start.path), std::string::npos) << line;
        EXPECT_NE(line.find(cases[i].notice), std::string::npos) << line;
        EXPECT_TRUE(StateOf(start.path) == start.before) << "the file is left as it was";
    }
    // A termination request ends each program with its notice still shown.
    for (Start& start : starts)
        start.program->Terminate();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(starts[i].program->WaitForExit(kStart), 0) << cases[i].name;
        EXPECT_TRUE(StateOf(starts[i].path) == starts[i].before) << cases[i].name << ": the file changed at the end";
    }
}

constexpr char kSettingsFolder[] = ".config/Qorsoft/Olvex/";

// Every regular file of the user's under the product folders, by path
// relative to the home, with its content; the log left out.
std::map<std::string, std::string> UserFiles(const olvex::test::TempDir& home)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(home / ".config/Qorsoft", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string relative = entry->path().lexically_relative(home.Path()).string();
        if (entry->is_regular_file(error) && relative.find("/Logs/") == std::string::npos)
            files[relative] = olvex::test::ReadFile(entry->path().string());
    }
    return files;
}

// The line of the notice that names `path`; empty when none does.
std::string NoticeNaming(const std::string& log, const std::string& path)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Start-up notice: ") != std::string::npos && line.find(path) != std::string::npos)
            return line;
    return std::string();
}

// The settings a program saved at its end, and the user's other files: the
// five key maps, a theme and the registry of the companion programs.
std::map<std::string, std::string> SettledHome()
{
    olvex::test::TempDir seed;
    Program program(seed, {});
    if (!WaitForLog(seed, "Total Startup Time: ", kStart))
        return {};
    program.Terminate();
    if (program.WaitForExit(kStart) != 0)
        return {};
    for (const char* name : {"Olvex_GNOME.ovk", "Olvex_KDE.ovk", "Olvex.ovk", "Olvex_EMACS.ovk", "Olvex_OSX.ovk"})
        seed.WriteFile(std::string(kSettingsFolder) + name, std::string("keys of ") + name);
    seed.WriteFile(std::string(kSettingsFolder) + "CustomThemeFiles/Mine.bn-theme",
                   "<BNTheme><Window><Color ID=\"ID_APPLICATION_BACKGROUND\" Value=\"#102030\"/></Window></BNTheme>");
    seed.WriteFile(".config/Qorsoft/registry.ini", "[Software\\Qorsoft\\Olvex\\Network]\nOther=1\n");
    return UserFiles(seed);
}

// The user's own lines in a settings file: one holds bytes that are no UTF-8.
std::string UserLinesWith(const std::string& bytes)
{
    return "[Mine]\nWords=Gr\xC3\xB6\xC3\x9F" "e caf\xC3\xA9\nRun=a" + bytes + "b\n";
}

// The user's files named as the copies that saves killed part-way would leave
// of every file the program keeps, and of like names, relative to the home:
// the program knows its copies by their records, so these stay.
const char* const kLikeNames[] = {
    ".config/Qorsoft/Olvex/ov.conf.staged-a1B2c3",
    ".config/Qorsoft/Olvex/ov.conf_vol.staged-ZZZ999",
    ".config/Qorsoft/registry.ini.staged-Rg0001",
    ".config/Qorsoft/Common/FTP Accounts/QorFTPAccountsU.txt.staged-Ac0001",
    ".config/Qorsoft/Common/FTP Accounts/QorFTPAccounts.txt.staged-Ac0002",
    ".config/Qorsoft/Olvex/CustomThemeFiles/Mine.bn-theme.staged-Th0001",
    ".config/Qorsoft/Olvex/CustomThemeFiles/New.bn-theme.staged-Th0002",
    ".config/Qorsoft/Olvex/DefaultThemeFiles/Slate.bn-theme.staged-Th0003",
    ".config/Qorsoft/Olvex/Ov.mb0.staged-Mb0001",
    ".config/Qorsoft/Olvex/Mine.tb1.staged-Tb0001",
    ".config/Qorsoft/registry.ini.staged-abc",
    ".config/Qorsoft/Olvex/CustomThemeFiles/notes.txt.staged-Tx0001",
    ".config/Qorsoft/Olvex/Mine.mb2.staged-Mb0002",
    ".config/Qorsoft/Olvex/ov.conf.bak",
};

// Hostile or damaged files at start, and files named as the copies of saves
// killed part-way: the window comes up, a refused file is named in the notice box,
// and after a termination request every file of the user's is as it was (a
// settings file too large to read is kept aside, as it was; the settings
// files keep the run's changes, and every line of the user's, whatever
// bytes it holds). Only the program's own leftovers go.
TEST(OlvexProgram, HostileStartupFilesLeaveEveryUserFileAsItWas)
{
    const std::map<std::string, std::string> settled = SettledHome();
    ASSERT_FALSE(settled.empty()) << "the first run saved its settings";
    const std::string volatileFile = std::string(kSettingsFolder) + "ov.conf_vol";
    const std::string mainFile = std::string(kSettingsFolder) + "ov.conf";
    const auto inBothSettingsFiles = [&](const std::string& lines) {
        return [&, lines](const std::string& path) {
            std::ofstream(path) << settled.at(mainFile) << lines;
            std::ofstream(path + "_vol") << settled.at(volatileFile) << lines;
        };
    };
    const struct {
        const char* name;
        std::string path;  // relative to the home
        std::function<void(const std::string&)> make;
        const char* notice;  // none when null
        const char* keptAs;  // where a file too large to read is kept
        std::string userLines = {};  // in both settings files, to be saved as they were
    } cases[] = {
        {"FIFO of volatile settings", volatileFile, [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "is not a regular file", nullptr},
        {"volatile settings at /dev/zero", volatileFile,
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, "is not a regular file", nullptr},
        {"volatile settings in a link loop", volatileFile,
         [](const std::string& path) { fs::create_symlink(path, path); }, "is not a regular file", nullptr},
        {"volatile settings missing", volatileFile, [](const std::string&) {}, nullptr, nullptr},
        {"volatile settings too large", volatileFile,
         [](const std::string& path) { std::ofstream(path) << "; " << std::string(5 << 20, 'x') << "\n"; },
         "cannot be read", "ov.conf_vol.bak"},
        {"settings with a stray byte", mainFile, inBothSettingsFiles(UserLinesWith("\xFF")), nullptr, nullptr,
         UserLinesWith("\xFF")},
        {"settings beyond U+10FFFF", mainFile, inBothSettingsFiles(UserLinesWith("\xF4\x90\x80\x80")), nullptr,
         nullptr, UserLinesWith("\xF4\x90\x80\x80")},
        {"settings with a five-byte form", mainFile, inBothSettingsFiles(UserLinesWith("\xF8\x88\x80\x80\x80")),
         nullptr, nullptr, UserLinesWith("\xF8\x88\x80\x80\x80")},
        {"settings with an overlong form", mainFile, inBothSettingsFiles(UserLinesWith("\xC0\xAF")), nullptr, nullptr,
         UserLinesWith("\xC0\xAF")},
        {"settings with a surrogate", mainFile, inBothSettingsFiles(UserLinesWith("\xED\xA0\x80")), nullptr, nullptr,
         UserLinesWith("\xED\xA0\x80")},
        {"settings cut mid-character", mainFile, inBothSettingsFiles("[Mine]\nRun=a\xE2\x82"), nullptr, nullptr,
         "[Mine]\nRun=a\xE2\x82"},
        {"files named as copies of killed saves", kLikeNames[0],
         [&](const std::string& path) {
             const std::string home = path.substr(0, path.find("/.config/"));
             for (const char* relative : kLikeNames) {
                 fs::create_directories(fs::path(home + "/" + relative).parent_path());
                 std::ofstream(home + "/" + relative) << "[Sett";
             }
         },
         nullptr, nullptr},
        {"FIFO of a theme", std::string(kSettingsFolder) + "CustomThemeFiles/Fifo.bn-theme",
         [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "is not a regular file", nullptr},
        {"folder named as a theme", std::string(kSettingsFolder) + "CustomThemeFiles/Folder.bn-theme",
         [](const std::string& path) { fs::create_directory(path); }, "is not a regular file", nullptr},
        {"registry in a link loop", ".config/Qorsoft/registry.ini",
         [](const std::string& path) {
             fs::remove(path);
             fs::create_symlink(path, path);
         },
         "is not a regular file", nullptr},
        {"limit of the account files out of range", ".config/Qorsoft/registry.ini",
         [&](const std::string& path) {
             std::ofstream(path) << "[Software\\Qorsoft\\Common\\FTP Accounts]\nAccount File Limit=5000\n";
             const std::string accounts = fs::path(path).parent_path() / "Common/FTP Accounts";
             fs::create_directories(accounts);
             std::ofstream(accounts + "/QorFTPAccountsU.txt") << "\xFF\xFE";
         },
         "is no whole number of megabytes", nullptr},
    };
    struct Start {
        olvex::test::TempDir home;
        std::string path;
        std::map<std::string, std::string> before;
        FileState refused;
        std::unique_ptr<Program> program;
    };
    // A few programs at a time, each in a home of its own.
    const size_t kAtOnce = 3;
    for (size_t first = 0; first < std::size(cases); first += kAtOnce) {
        const size_t last = std::min(first + kAtOnce, std::size(cases));
        std::vector<Start> starts(last - first);
        for (size_t i = first; i < last; ++i) {
            Start& start = starts[i - first];
            for (const auto& [relative, content] : settled)
                start.home.WriteFile(relative, content);
            start.path = start.home / cases[i].path;
            fs::create_directories(fs::path(start.path).parent_path());
            fs::remove(start.path);
            cases[i].make(start.path);
            start.before = UserFiles(start.home);
            start.refused = StateOf(start.path);
            start.program = std::make_unique<Program>(start.home, std::vector<std::string>{});
        }
        for (size_t i = first; i < last; ++i) {
            SCOPED_TRACE(cases[i].name);
            Start& start = starts[i - first];
            EXPECT_TRUE(WaitForLog(start.home, "Total Startup Time: ", kStart)) << ReadLog(start.home);
            if (cases[i].notice != nullptr) {
                EXPECT_TRUE(WaitForLog(start.home, "Start-up notice: ", 20s)) << ReadLog(start.home);
                const std::string log = ReadLog(start.home);
                EXPECT_NE(NoticeNaming(log, start.path).find(cases[i].notice), std::string::npos) << log;
            }
            start.program->Terminate();
        }
        for (size_t i = first; i < last; ++i) {
            SCOPED_TRACE(cases[i].name);
            Start& start = starts[i - first];
            EXPECT_EQ(start.program->WaitForExit(kStart), 0);
            const std::map<std::string, std::string> after = UserFiles(start.home);
            for (const auto& [relative, content] : start.before) {
                const bool settingsFile = relative == mainFile || relative == volatileFile;
                const std::string kept = cases[i].keptAs != nullptr && relative == cases[i].path
                                             ? std::string(kSettingsFolder) + cases[i].keptAs
                                             : relative;
                const auto found = after.find(kept);
                // The settings files keep what changed in the run, every
                // entry they held and the user's lines byte for byte.
                if (found != after.end() && settingsFile && !cases[i].userLines.empty()) {
                    std::istringstream lines(content);
                    for (std::string line; std::getline(lines, line);)
                        EXPECT_NE(found->second.find(line.substr(0, line.find('=') + 1)), std::string::npos)
                            << relative << ": " << line;
                    EXPECT_NE(found->second.find(cases[i].userLines), std::string::npos)
                        << relative << ": the user's lines are saved byte for byte";
                    EXPECT_EQ(found->second.find(cases[i].userLines + "\n"), std::string::npos) << relative;
                }
                if (settingsFile) {
                    EXPECT_TRUE(found != after.end()) << relative;
                    continue;
                }
                EXPECT_TRUE(found != after.end() && found->second == content) << kept << " changed or went";
            }
            for (const auto& [relative, content] : after) {
                if (relative.find(".staged-") != std::string::npos) {
                    EXPECT_TRUE(start.before.count(relative)) << relative << " was left";
                }
            }
            if (cases[i].path.find("ov.conf") == std::string::npos) {
                EXPECT_TRUE(StateOf(start.path) == start.refused) << "the refused file is left as it was";
            }
            if (cases[i].notice == nullptr) {
                EXPECT_EQ(ReadLog(start.home).find("Start-up notice: "), std::string::npos) << ReadLog(start.home);
            }
        }
    }
}

// A save that fails (the settings file's place taken by a folder) is told in
// the notice box; a termination request then ends the program within its
// grace, keeping the settings it can.
TEST(OlvexProgram, ATerminationAfterAFailedSaveEndsTheProgramInTime)
{
    olvex::test::TempDir home;
    fs::create_directories(home / (std::string(kSettingsFolder) + "ov.conf"));
    Program program(home, {});
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    ASSERT_TRUE(WaitForLog(home, "Start-up notice: The settings could not be saved", 20s)) << ReadLog(home);
    program.Terminate();
    EXPECT_EQ(program.WaitForExit(8s), 0) << "four seconds of grace, and the end\n" << ReadLog(home);
    EXPECT_TRUE(fs::is_directory(home / (std::string(kSettingsFolder) + "ov.conf")));
    EXPECT_NE(olvex::test::ReadFile(home / (std::string(kSettingsFolder) + "ov.conf_vol")).find("Version=5"),
              std::string::npos)
        << "the volatile settings were saved\n" << ReadLog(home);
}

// The private temporary folder of the programs started in `home`.
std::string PrivateTemporaryFolder(const olvex::test::TempDir& home)
{
    return home / ("t/olvex-" + std::to_string(::geteuid()));
}

// The run folders' form: a GUID in braces, the program's process number and
// the user's login name.
std::string RunFolderName(const std::string& guid, pid_t pid)
{
    const passwd* user = ::getpwuid(::geteuid());
    return "{" + guid + "}" + std::to_string(pid) + (user != nullptr ? user->pw_name : "");
}

// The run folder of the program `pid` started in `home`; empty when it has none.
std::string RunFolderOf(const olvex::test::TempDir& home, pid_t pid)
{
    const std::string suffix = RunFolderName("", pid).substr(2);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(PrivateTemporaryFolder(home), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 38 + suffix.size() && name[0] == '{' && name.compare(38, suffix.size(), suffix) == 0)
            return entry.path().string();
    }
    return std::string();
}

// A run killed at once leaves its temporary folder: the next start removes
// it, whatever it holds, and never follows a link out of it. The folder of
// a run still going stays, and so do a person's folders of the same form.
TEST(OlvexProgram, AStartRemovesTheTemporaryFolderOfAKilledRunAndNoOther)
{
    olvex::test::TempDir home;
    olvex::test::TempDir outside;
    const std::string keep = outside.WriteFile("folder/keep.txt", "precious");
    home.WriteFile(std::string(kSettingsFolder) + "ov.conf", "[Settings]\nConfig Version=5\nMultiple Instances=true\n");
    const std::string log = home / ".config/Qorsoft/Olvex/Logs/application.log";
    Program running(home, {});
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    std::remove(log.c_str());
    Program killed(home, {});
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    const std::string runningFolder = RunFolderOf(home, running.Pid());
    const std::string killedFolder = RunFolderOf(home, killed.Pid());
    ASSERT_FALSE(runningFolder.empty() || killedFolder.empty()) << PrivateTemporaryFolder(home);
    std::ofstream(runningFolder + "/beside.txt") << "the running one's";

    // Hundreds of megabytes of result stores, a read-only file, folders in
    // folders and links out of it.
    fs::create_directories(killedFolder + "/Olvex_9/deeper");
    std::ofstream(killedFolder + "/Olvex_9/store.dat") << "rows";
    ASSERT_EQ(::truncate((killedFolder + "/Olvex_9/store.dat").c_str(), 420ll << 20), 0);
    std::ofstream(killedFolder + "/Olvex_9/deeper/read-only.txt") << "r";
    ::chmod((killedFolder + "/Olvex_9/deeper/read-only.txt").c_str(), 0400);
    fs::create_directory_symlink(outside / "folder", killedFolder + "/Olvex_9/link-to-folder");
    fs::create_symlink(keep, killedFolder + "/link-to-file");
    killed.Kill();
    const std::string unmarked =
        PrivateTemporaryFolder(home) + "/" + RunFolderName("00000000-0000-4000-8000-000000000000", 12);
    const std::string copied =
        PrivateTemporaryFolder(home) + "/" + RunFolderName("00000000-0000-4000-8000-000000000001", 13);
    for (const std::string& folder : {unmarked, copied}) {
        fs::create_directory(folder);
        std::ofstream(folder + "/mine.txt") << "mine";
    }
    std::error_code error;
    fs::copy_file(killedFolder + "/Olvex.run", copied + "/Olvex.run", error);
    EXPECT_FALSE(error) << "the killed run's folder holds its mark";

    std::remove(log.c_str());
    Program next(home, {});
    for (const char* step : {"Removing", "Removed"})
        EXPECT_TRUE(WaitForLog(home, std::string(step) + " the temporary folder of an ended run: " + killedFolder,
                               kStart))
            << ReadLog(home);
    ASSERT_TRUE(WaitForLog(home, "Total Startup Time: ", kStart)) << ReadLog(home);
    next.Terminate();
    EXPECT_EQ(next.WaitForExit(kStart), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(killedFolder)));
    EXPECT_EQ(olvex::test::ReadFile(keep), "precious");
    EXPECT_EQ(olvex::test::ReadFile(runningFolder + "/beside.txt"), "the running one's");
    for (const std::string& folder : {unmarked, copied})
        EXPECT_EQ(olvex::test::ReadFile(folder + "/mine.txt"), "mine") << folder;
    EXPECT_EQ(ReadLog(home).find(runningFolder), std::string::npos) << ReadLog(home);
    running.Terminate();
    EXPECT_EQ(running.WaitForExit(kStart), 0);
}

}  // namespace
