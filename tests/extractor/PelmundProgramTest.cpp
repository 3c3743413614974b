// Runs the built extractor program as Olvex does and reads its exit code.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "platform/ChildProcess.h"
#include "platform/TickCount.h"
#include "tests/support/RunningOlvexMark.h"
#include "tests/support/TempDir.h"
#include "util/DocResult.h"
#include "util/LaunchToken.h"

using olvex::test::ReadFile;
using olvex::test::RunningOlvexMark;
using olvex::test::TempDir;

namespace {

// Makes the token as if launched `agoMs` earlier: Token() is fresh, while
// Token(kLaunchTokenWindowMs + 5000) lies five seconds outside the window.
std::string Token(std::int64_t agoMs = 0)
{
    return std::string(MakeLaunchToken(platform::GetTickCountMs() - static_cast<std::uint32_t>(agoMs)).utf8_str());
}

int RunPelmund(const std::vector<std::string>& arguments)
{
    // The program's path comes first, as argv[0]. Each argument stays a separate string, so the
    // space in "plain text.doc" needs no quoting.
    std::vector<std::string> argv{OLVEX_PELMUND_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::ChildProcess child;
    EXPECT_TRUE(child.Start(argv));
    // 600 steps of 100 ms allow a minute; a program still running then fails the test.
    EXPECT_EQ(child.WaitInSteps(std::chrono::milliseconds(100), 600, [] { return true; }),
              platform::ChildProcess::WaitEnd::Exited);
    // Checked apart from the exit code, so that a crash is not taken for an ordinary result.
    EXPECT_FALSE(child.WasSignalled());
    return child.ExitCode();
}

class PelmundProgramTest : public ::testing::Test {
protected:
    // Declared first because the two files below are written into it.
    TempDir dir;
    std::string document = dir.WriteFile("plain text.doc", "no document at all");
    std::string output = dir.WriteFile("out.txt", "keep");
};

TEST_F(PelmundProgramTest, LaunchesNotFromARunningOlvexAreRefused)
{
    // Each row spoils one condition and keeps the others sound. 4294967296 is 2^32, one more than
    // 32 bits can hold. A refusal exits with doc_Corrupted, the same code an empty document gives
    // in the next test, so the code alone does not tell them apart.
    const struct {
        const char* what;
        bool olvexRunning;
        std::vector<std::string> arguments;
    } cases[] = {
        {"no running Olvex", false, {"/d", document, "/o", output, "/m", Token()}},
        {"stale token", true, {"/d", document, "/o", output, "/m", Token(kLaunchTokenWindowMs + 5000)}},
        {"token with trailing letters", true, {"/d", document, "/o", output, "/m", Token() + "x"}},
        {"token above 32 bits", true, {"/d", document, "/o", output, "/m", "4294967296"}},
        {"missing output", true, {"/d", document, "/o", dir / "none.txt", "/m", Token()}},
        {"missing document", true, {"/d", dir / "none.doc", "/o", output, "/m", Token()}},
        {"missing option", true, {"/d", document, "/o", output}},
    };
    for (const auto& c : cases) {
        // Lives for one turn of the loop, so each case sets up its own state of Olvex running or
        // not.
        const RunningOlvexMark olvex(c.olvexRunning);
        ASSERT_EQ(olvex.IsHeld(), c.olvexRunning);
        EXPECT_EQ(RunPelmund(c.arguments), doc_Corrupted) << c.what;
        EXPECT_EQ(ReadFile(output), "keep") << c.what;
        EXPECT_FALSE(wxFileExists(wxString::FromUTF8(dir / "none.txt")));
    }
}

TEST_F(PelmundProgramTest, TheConvertersOutcomeIsTheExitCode)
{
    const RunningOlvexMark olvex;
    ASSERT_TRUE(olvex.IsHeld());
    const std::string empty = dir.WriteFile("empty.doc", "");
    const std::string noText = dir.WriteFile("no text.rtf", "{\\rtf1}");
    // The tokens are made while the table is built, so the rows must all run within the launch
    // window. The second row repeats the first with dashes for slashes, and the third puts the
    // options in another order.
    const struct {
        std::vector<std::string> arguments;
        int code;
    } cases[] = {
        {{"/d", document, "/o", output, "/m", Token()}, doc_Unsupported},
        {{"-d", document, "-o", output, "-m", Token()}, doc_Unsupported},
        {{"/m", Token(), "/o", output, "/d", empty}, doc_Corrupted},
        {{"/d", noText, "/o", output, "/m", Token()}, doc_NoText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunPelmund(c.arguments), c.code) << c.arguments[0];
        EXPECT_EQ(ReadFile(output), "keep");
    }
}

TEST_F(PelmundProgramTest, ADocumentBecomesUtf16TextInTheOutput)
{
    const RunningOlvexMark olvex;
    EXPECT_EQ(RunPelmund({"/d", OLVEX_TEST_DATA_DIR "/docconv/letter.rtf", "/o", output, "/m", Token()}), doc_OK);
    const std::string text = ReadFile(output);
    ASSERT_EQ(text.substr(0, 2), "\xFF\xFE");
    // Six letters of two bytes each; without the explicit length the string would end at the first
    // zero, after "n".
    const std::string needle("n\0e\0e\0d\0l\0e\0", 12);
    EXPECT_NE(text.find(needle), std::string::npos);
}

}  // namespace
