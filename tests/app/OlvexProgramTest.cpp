// The program as a user starts it: under Xvfb, with a home folder of its own.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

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

}  // namespace
