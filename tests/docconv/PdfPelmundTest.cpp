// Pelmund run as Olvex runs it on PDF fixtures: text for a plain or
// encrypted document it opens, the password result for one it cannot; and on
// workbooks: text, or the encryption result for a protected one.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ChildProcess.h"
#include "platform/TickCount.h"
#include "tests/support/RunningOlvexMark.h"
#include "tests/support/TempDir.h"
#include "util/DocResult.h"
#include "util/LaunchToken.h"

namespace {

int RunPelmund(const std::string& document, const std::string& output)
{
    const std::string token(MakeLaunchToken(platform::GetTickCountMs()).utf8_str());
    platform::ChildProcess child;
    EXPECT_TRUE(child.Start({OLVEX_PELMUND_PATH, "/d", document, "/o", output, "/m", token}));
    EXPECT_EQ(child.WaitInSteps(std::chrono::milliseconds(100), 600, [] { return true; }),
              platform::ChildProcess::WaitEnd::Exited);
    return child.ExitCode();
}

// "Second page" as Pelmund writes it: UTF-16LE.
const std::string kSecondPage("S\0e\0c\0o\0n\0d\0 \0p\0a\0g\0e\0", 22);

TEST(PdfPelmundTest, PdfResults)
{
    const olvex::test::RunningOlvexMark olvex;
    const olvex::test::TempDir dir;
    const struct {
        const char* fixture;
        int code;
    } cases[] = {
        {"plain.pdf", doc_OK},
        {"aes-128.pdf", doc_OK},
        {"rc4-40.pdf", doc_OK},
        {"aes-128-user.pdf", doc_PdfPassword},
        {"aes-256.pdf", doc_PdfPassword},
    };
    for (const auto& c : cases) {
        const std::string output = dir.WriteFile("out.txt", "keep");
        EXPECT_EQ(RunPelmund(OLVEX_TEST_DATA_DIR "/docconv/pdf/" + std::string(c.fixture), output), c.code)
            << c.fixture;
        const std::string text = olvex::test::ReadFile(output);
        EXPECT_EQ(text.find(kSecondPage) != std::string::npos, c.code == doc_OK) << c.fixture;
    }
}

// "Kestrel" as Pelmund writes it.
const std::string kKestrel("K\0e\0s\0t\0r\0e\0l\0", 14);

TEST(WorkbookPelmundTest, WorkbookResults)
{
    const olvex::test::RunningOlvexMark olvex;
    const olvex::test::TempDir dir;
    const std::string fixtures = OLVEX_TEST_DATA_DIR "/docconv/";
    // The binary workbook again, its WRITEACCESS record (the globals' first
    // of 112 bytes) turned into a FILEPASS record: a protected workbook.
    std::string book = olvex::test::ReadFile(fixtures + "cargo.xls");
    const std::size_t writeAccess = book.find(std::string("\x5C\x00\x70\x00", 4));
    ASSERT_NE(writeAccess, std::string::npos);
    book[writeAccess] = '\x2F';
    const struct {
        std::string document;
        int code;
    } cases[] = {
        {fixtures + "cargo.xls", doc_OK},
        {fixtures + "cargo.xlsx", doc_OK},
        {dir.WriteFile("protected.xls", book), doc_Encrypted},
    };
    for (const auto& c : cases) {
        const std::string output = dir.WriteFile("out.txt", "keep");
        EXPECT_EQ(RunPelmund(c.document, output), c.code) << c.document;
        EXPECT_EQ(olvex::test::ReadFile(output).find(kKestrel) != std::string::npos, c.code == doc_OK) << c.document;
    }
}

}  // namespace
