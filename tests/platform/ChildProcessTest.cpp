/*
 * Runs real short programs and checks how ChildProcess starts them, waits for them, reads them and
 * reports their end. A started child is waited for in steps, with a callback that can stop the
 * wait; the wait ends as exited, stopped or timed out, and the exit details are read after that. A
 * child whose output is read must be drained before the wait. Detached programs take a separate
 * static path and leave nothing to wait for.
 */
#include "platform/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using platform::ChildProcess;
using namespace std::chrono_literals;

namespace {

// The callback always agrees to go on, so only the child's end or the step limit finishes the
// wait: at most about 5 seconds with the default of 50 steps.
ChildProcess::WaitEnd RunShell(ChildProcess& child, const std::string& script, int steps = 50)
{
    EXPECT_TRUE(child.Start({"/bin/sh", "-c", script}));
    return child.WaitInSteps(100ms, steps, [] { return true; });
}

}  // namespace

TEST(ChildProcessTest, ExitCodesComeBackWithTheirSign)
{
    // The system passes on one byte, which is read as signed: 251 becomes 251 - 256 = -5, and 128
    // becomes -128.
    const struct {
        const char* script;
        int code;
    } cases[] = {{"exit 0", 0}, {"exit 1", 1}, {"exit 99", 99}, {"exit 251", -5}, {"exit 255", -1}, {"exit 128", -128}};
    for (const auto& c : cases) {
        ChildProcess child;
        ASSERT_EQ(RunShell(child, c.script), ChildProcess::WaitEnd::Exited) << c.script;
        EXPECT_FALSE(child.WasSignalled()) << c.script;
        EXPECT_EQ(child.ExitCode(), c.code) << c.script;
        EXPECT_FALSE(child.IsRunning());
    }
}

TEST(ChildProcessTest, ArgumentsReachTheProgramUnchanged)
{
    // A shell would split or expand these; the child must see each whole.
    ChildProcess child;
    // The shell takes "sh" as $0, so the text under test arrives as $1 and is the only counted
    // argument.
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "[ \"$1\" = 'a \"b\" $HOME;x' ] && [ $# -eq 1 ]", "sh", "a \"b\" $HOME;x"}));
    ASSERT_EQ(child.WaitInSteps(100ms, 50, [] { return true; }), ChildProcess::WaitEnd::Exited);
    EXPECT_EQ(child.ExitCode(), 0);
}

TEST(ChildProcessTest, AMissingProgramDoesNotStart)
{
    ChildProcess child;
    EXPECT_FALSE(child.Start({"/nonexistent/program"}));
    EXPECT_FALSE(child.IsRunning());
    EXPECT_FALSE(child.Start({}));
}

TEST(ChildProcessTest, StopKillsTheChildAtTheNextStep)
{
    ChildProcess child;
    ASSERT_TRUE(child.Start({"/bin/sleep", "30"}));
    int steps = 0;
    const auto begin = std::chrono::steady_clock::now();
    // The first callback makes steps 1 and goes on, the second makes it 2 and stops, long before
    // the sleep or the 1000 steps run out.
    EXPECT_EQ(child.WaitInSteps(50ms, 1000, [&] { return ++steps < 2; }), ChildProcess::WaitEnd::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcessTest, AChildPastTheLastStepIsKilled)
{
    ChildProcess child;
    // With exec the sleep replaces the shell, so the kill reaches the sleeping process itself.
    EXPECT_EQ(RunShell(child, "exec sleep 30", 3), ChildProcess::WaitEnd::TimedOut);
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcessTest, DeathBySignalIsNotAnExitCode)
{
    ChildProcess child;
    // A death by signal also ends the wait as Exited, so WasSignalled has to be asked before the
    // exit code means anything.
    ASSERT_EQ(RunShell(child, "kill -9 $$"), ChildProcess::WaitEnd::Exited);
    EXPECT_TRUE(child.WasSignalled());
}

TEST(ChildProcessTest, ADetachedProgramRunsOnWithoutBeingOurChild)
{
    const olvex::test::TempDir folder;
    const std::string marker = folder / "ran";
    ASSERT_TRUE(ChildProcess::StartDetached({"/bin/sh", "-c", "sleep 0.2; : > \"$1\"", "sh", marker}));
    // The program was handed to the system: no child is left here to reap.
    int status = 0;
    // waitpid fails with ECHILD only when this process has no children at all, so children of
    // earlier tests must have been reaped too.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    while (::access(marker.c_str(), F_OK) != 0)
        std::this_thread::sleep_for(20ms);

    EXPECT_FALSE(ChildProcess::StartDetached({"/nonexistent/program"}));
    EXPECT_FALSE(ChildProcess::StartDetached({}));
}

TEST(ChildProcessTest, OutputAndErrorAreReadApartUntilBothEnd)
{
    ChildProcess child;
    // More than a pipe holds, so that the child blocks until it is read.
    ASSERT_TRUE(child.StartReading({"/bin/sh", "-c", "head -c 200000 /dev/zero; printf 'why' >&2; exit 4"}));
    std::string out, err;
    // Keeps reading until both streams have ended, gathering the data in the two strings.
    while (child.ReadOutput(100ms, out, err)) {
    }
    EXPECT_EQ(out, std::string(200000, '\0'));
    EXPECT_EQ(err, "why");
    ASSERT_EQ(child.WaitInSteps(100ms, 50, [] { return true; }), ChildProcess::WaitEnd::Exited);
    EXPECT_EQ(child.ExitCode(), 4);
}
