// The main of a suite of person tests. Without a case to run, it runs each
// case of its filter in a program of its own, one after another, each within
// a time bound; as such a program it starts an X server, a window manager and
// Olvex itself in a fresh home, and runs the case on a thread beside it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include "app/frame/main.h"
#include "app/ovx.h"
#include "tests/support/HungCase.h"
#include "tests/support/OwnDisplay.h"
#include "tests/support/Person.h"
#include "tests/support/PersonSession.h"
#include "tests/support/ProgramOutcome.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolkitAssertions.h"
#include "tests/support/WindowManager.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr const char* kCaseVariable = "OLVEX_PERSON_CASE";
constexpr const char* kHomeVariable = "OLVEX_PERSON_HOME";
constexpr const char* kStartVariable = "OLVEX_PERSON_START";

// How long one case may take, its start and end included: the bound the
// build gives each case (olvex_person_test), else 300 s.
int CaseSeconds()
{
    const char* given = std::getenv("OLVEX_PERSON_CASE_SECONDS");
    return given != nullptr ? std::atoi(given) : 300;
}

// The screen as it was at a case's first failure.
class ScreenAtFailure : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        m_name = std::string("failed-") + test.test_suite_name() + "-" + test.name();
    }
    // GoogleTest holds its lock here: nothing of it may be asked.
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed() || m_taken)
            return;
        m_taken = true;
        std::printf("the screen at the failure: %s\n", olvex::test::Person().Screenshot(m_name).c_str());
    }

private:
    std::string m_name;
    bool m_taken = false;
};

// A window of the program has the keyboard focus: the main frame, or a
// message box the program put up over it at start.
bool ProgramHasTheFocus()
{
    GList* windows = gtk_window_list_toplevels();
    bool active = false;
    for (GList* item = windows; item != nullptr; item = item->next)
        active = active || gtk_window_is_active(GTK_WINDOW(item->data));
    g_list_free(windows);
    return active;
}

// The program, started as a person starts it; the case runs beside it once
// its main frame is up, and the process ends with the case's verdict.
class PersonApp : public OvxApp {
public:
    bool OnInit() override
    {
        if (!OvxApp::OnInit())
            return false;
        m_case = std::thread([] {
            int verdict = 1;
            s_caseStarted = true;
            if (!olvex::test::Eventually(
                    [] {
                        return olvex::test::MainFrame() != nullptr && olvex::test::MainFrame()->IsShownOnScreen() &&
                               ProgramHasTheFocus();
                    },
                    60s))
                std::fprintf(stderr, "the main frame did not come up\n");
            else if (!olvex::test::WaitForLayout([] { return olvex::test::MainFrame(); }, 60s))
                std::fprintf(stderr, "the main frame's layout did not settle\n");
            else {
                // The frame's first layout and the work it queued for later
                // are done before the person starts.
                ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenAtFailure);
                verdict = olvex::test::ExitCodeOfRun(RUN_ALL_TESTS());
            }
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(verdict);
        });
        m_case.detach();
        return true;
    }

    // The application object goes right after the program's own end: from
    // then on nothing more is handed to it.
    int OnExit() override
    {
        const int code = OvxApp::OnExit();
        olvex::test::ProgramEnded();
        return code;
    }

    static bool CaseStarted() { return s_caseStarted; }

private:
    std::thread m_case;
    static inline std::atomic<bool> s_caseStarted{false};
};

int RunCase(const std::string& name, const char* program)
{
    // What the case printed survives a stop at its time bound, and the runner
    // may attach a debugger to say where it stood.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    olvex::test::OwnDisplay display;
    olvex::test::WindowManager manager;
    const std::string home = std::getenv(kHomeVariable);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    const std::string temporary = home + "/t";
    mkdir(temporary.c_str(), 0700);
    setenv("TMPDIR", temporary.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    const char* start = std::getenv(kStartVariable);
    olvex::test::BeginSession(home, name, start != nullptr ? std::atoi(start) : 1);
    olvex::test::FailOnToolkitAssertions();
    wxLog::SetLogLevel(wxLOG_Info);
    int argc = 1;
    char* argv[] = {const_cast<char*>(program), nullptr};
    wxEntry(argc, argv);
    if (!PersonApp::CaseStarted()) {
        std::fprintf(stderr, "Olvex did not start: see %s/.config/Qorsoft/Olvex/Logs/application.log\n", home.c_str());
        return 1;
    }
    // The program ended while the case still runs (the person closed it): the
    // case finishes and ends the process.
    olvex::test::ProgramEnded();
    for (;;)
        std::this_thread::sleep_for(1s);
}

std::vector<std::string> CasesOf(const char* program, const std::string& filter)
{
    std::vector<std::string> cases;
    const std::string command = std::string("'") + program + "' --gtest_list_tests '--gtest_filter=" + filter + "'";
    FILE* list = ::popen(command.c_str(), "r");
    if (list == nullptr)
        return cases;
    std::string suite;
    char line[1024];
    while (std::fgets(line, sizeof line, list) != nullptr) {
        std::string text(line);
        text = text.substr(0, text.find_first_of("#\n"));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.empty())
            continue;
        if (text[0] != ' ')
            suite = text;
        else
            cases.push_back(suite + text.substr(text.find_first_not_of(' ')));
    }
    ::pclose(list);
    return cases;
}

// How a case ended, over all its starts.
enum class CaseOutcome { Passed, Failed, Skipped };

// Unmounts what a start of a case left mounted in its home (a slow disk its
// ended process served, a small disk), the deepest first, so that the next
// start finds the home as its files are and the home can go.
void DetachMountsBelow(const std::string& home)
{
    std::vector<std::string> below;
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        fields >> id >> parent >> device >> root >> point;
        // The kernel writes a space, a tab, a line break and a backslash
        // of a path in octal.
        std::string path;
        for (size_t at = 0; at < point.size(); ++at) {
            if (point[at] == '\\' && at + 3 < point.size()) {
                path += static_cast<char>(std::stoi(point.substr(at + 1, 3), nullptr, 8));
                at += 3;
            } else {
                path += point[at];
            }
        }
        if (path.rfind(home + "/", 0) == 0)
            below.push_back(path);
    }
    std::sort(below.begin(), below.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& path : below)
        ::umount2(path.c_str(), MNT_DETACH);
}

// Runs start `start` of one case in a program of its own, in `home`.
CaseOutcome RunStartInOwnProgram(const char* program, const std::string& name, const std::string& home, int start)
{
    setenv(kCaseVariable, name.c_str(), 1);
    setenv(kHomeVariable, home.c_str(), 1);
    setenv(kStartVariable, std::to_string(start).c_str(), 1);
    const std::string filter = "--gtest_filter=" + name;
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(filter.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    unsetenv(kCaseVariable);
    unsetenv(kHomeVariable);
    unsetenv(kStartVariable);
    if (spawned != 0) {
        std::fprintf(stderr, "%s could not be started\n", name.c_str());
        return CaseOutcome::Failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CaseSeconds());
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "%s did not end within %d s: stopped\n", name.c_str(), CaseSeconds());
            olvex::test::TellWhereItStands(child);
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            DetachMountsBelow(home);
            return CaseOutcome::Failed;
        }
        std::this_thread::sleep_for(100ms);
    }
    // What the case's program started (its X server, its window manager, the
    // extractor) goes with it, and so does what it mounted.
    ::kill(-child, SIGKILL);
    DetachMountsBelow(home);
    if (!WIFEXITED(status))
        return CaseOutcome::Failed;
    if (WEXITSTATUS(status) == 0)
        return CaseOutcome::Passed;
    return WEXITSTATUS(status) == olvex::test::SkippedExitCode() ? CaseOutcome::Skipped : CaseOutcome::Failed;
}

// Runs one case, each of its starts in a program of its own, in one home. A
// start that failed or was skipped ends the case: the later starts build on
// what it left.
CaseOutcome RunInOwnProgram(const char* program, const std::string& name)
{
    olvex::test::TempDir home;
    const int starts = olvex::test::StartsOf(name);
    for (int start = 1; start <= starts; ++start) {
        if (starts > 1)
            std::printf("[ person   ] %s: start %d of %d\n", name.c_str(), start, starts);
        std::fflush(stdout);
        const CaseOutcome outcome = RunStartInOwnProgram(program, name, home.Path(), start);
        if (outcome != CaseOutcome::Passed)
            return outcome;
    }
    return CaseOutcome::Passed;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PersonApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (const char* name = std::getenv(kCaseVariable))
        return RunCase(name, argv[0]);
    std::vector<std::string> failed;
    size_t skipped = 0;
    char program[4096] = {};
    if (::readlink("/proc/self/exe", program, sizeof program - 1) <= 0)
        return 1;
    const std::vector<std::string> cases = CasesOf(program, ::testing::GTEST_FLAG(filter));
    for (const std::string& name : cases) {
        std::printf("[ person   ] %s\n", name.c_str());
        std::fflush(stdout);
        const CaseOutcome outcome = RunInOwnProgram(program, name);
        if (outcome == CaseOutcome::Failed)
            failed.push_back(name);
        else if (outcome == CaseOutcome::Skipped)
            ++skipped;
    }
    const size_t passed = cases.size() - failed.size() - skipped;
    std::printf("[ person   ] %zu of %zu cases passed, %zu skipped\n", passed, cases.size(), skipped);
    for (const std::string& name : failed)
        std::printf("[  FAILED  ] %s\n", name.c_str());
    if (!failed.empty() || cases.empty())
        return 1;
    return passed == 0 ? olvex::test::SkippedExitCode() : 0;
}
