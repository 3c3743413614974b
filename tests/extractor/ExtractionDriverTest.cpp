/*
 * Checks the way from a converter code to a result, a log line and a UTF-16 output file, first in
 * single steps and then through the whole driver. The driver tests share a fixture whose temporary
 * directory holds an output reading "keep", so a run that ends before the writing step shows by
 * its untouched contents. A separate test at the end reads back the zip archive written as a crash
 * report.
 */
#include "extractor/ExtractionDriver.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "extractor/CrashReport.h"
#include "tests/support/TempDir.h"
#include "util/DocResult.h"

using olvex::test::ReadFile;
using olvex::test::TempDir;

namespace {

wxString Wx(const std::string& path)
{
    return wxString::FromUTF8(path);
}

TEST(ExtractionDriverTest, ConverterCodesMapToResultsAndLogLines)
{
    // The row with 5 is a code outside the 0 to -4 of the others; it gets the same result and line
    // as -2.
    const struct {
        int converter;
        int result;
        const char* line;
    } cases[] = {
        {0, doc_OK, "Error: doc_OK - Success!\n"},
        {-1, doc_Corrupted, "Error: doc_Corrupted\n"},
        {-2, doc_Unsupported, "Error: doc_Unsupported - Dunno\n"},
        {-3, doc_Encrypted, "Error: doc_Encrypted - Document is encrypted\n"},
        {-4, doc_PdfPassword, "Error: doc_PdfPassword - Document needs a password\n"},
        {5, doc_Unsupported, "Error: doc_Unsupported - Dunno\n"},
    };
    for (const auto& c : cases) {
        wxString line;
        EXPECT_EQ(MapConverterCode(c.converter, line), c.result) << c.converter;
        EXPECT_EQ(line, c.line) << c.converter;
    }
}

TEST(ExtractionDriverTest, TheWritingStepWritesAllOrReportsTheOutput)
{
    const TempDir dir;
    ExtractedText extracted;
    extracted.text = std::make_unique<std::u16string>(u"abc");
    const std::string output = dir.WriteFile("out.txt", "old");
    EXPECT_EQ(WriteExtractedText(Wx(output), extracted), doc_OK);
    // Eight bytes: the mark FF FE and three units of two bytes, low byte first. The length is
    // passed because the text holds zeros, and the literal is split because "\xFEa" would be read
    // as one longer hex escape.
    EXPECT_EQ(ReadFile(output), std::string("\xFF\xFE" "a\0b\0c\0", 8));

    // An output that does not open, or takes no bytes, is no success.
    EXPECT_EQ(WriteExtractedText(Wx(dir.Path()), extracted), doc_OpeningOutput);
    // On Linux this device opens but refuses writes as if the disk were full, whereas the
    // directory above already fails to open.
    EXPECT_EQ(WriteExtractedText("/dev/full", extracted), doc_OpeningOutput);

    // No text: nothing is written.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u""}) {
        // A null pointer and an empty string must both count as no text. The size check then finds
        // the 8 bytes of the first write still in place.
        extracted.text = text ? std::make_unique<std::u16string>(text) : nullptr;
        EXPECT_EQ(WriteExtractedText(Wx(output), extracted), doc_NoText);
        EXPECT_EQ(ReadFile(output).size(), 8u);
    }

    // A text of many steps of the writing: every unit in its place.
    std::string expected("\xFF\xFE", 2);
    extracted.text = std::make_unique<std::u16string>();
    for (std::uint32_t i = 0; i < 200000; ++i) {
        // The units run from 0x20 to 0xD01F, below the surrogates. As 7919 and 0xD000 share no
        // factor, a value comes back only after 53248 units, so a step written twice, dropped or
        // shifted shows up. For i = 1 the unit is 0x1F0F, expected as the bytes 0F 1F. The largest
        // product, about 1.58 billion, still fits 32 bits.
        const auto unit = static_cast<char16_t>(0x20 + i * 7919 % 0xD000);
        extracted.text->push_back(unit);
        expected += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    }
    EXPECT_EQ(WriteExtractedText(Wx(output), extracted), doc_OK);
    EXPECT_EQ(ReadFile(output), expected);
}

class ExtractDocumentTextTest : public ::testing::Test {
protected:
    // Runs the driver on `document` with a log, and gives the log.
    std::string Run(const std::string& document, int& result)
    {
        // The log file has to exist before the run: as a later test shows, the driver does not
        // create a missing one.
        const std::string log = dir.WriteFile("extract.log", "");
        // Overwrites the caller's value, so that what is checked afterwards was set by the driver.
        result = 99;
        // Meant for documents that do not convert: a success is recorded as a failure here, yet
        // the log is still returned for the caller's own checks.
        EXPECT_FALSE(ExtractDocumentText(Wx(document), Wx(output), result, Wx(log)));
        return ReadFile(log);
    }

    // Must stay declared before `output`, whose initializer writes a file into it.
    TempDir dir;
    std::string output = dir.WriteFile("out.txt", "keep");
};

TEST_F(ExtractDocumentTextTest, DocumentsAboveOneHundredMebibytesAreNeverConverted)
{
    // 104857600 is 100 * 1024 * 1024: a file of exactly that size still reaches the converter, one
    // byte more does not. Both end in doc_Unsupported, so the log alone tells the two apart, which
    // is why each row also names a text that must be absent.
    const struct {
        std::uintmax_t size;
        const char* logged;
        const char* absent;
    } cases[] = {
        {104857600, "Error: doc_Unsupported - Dunno", "Max Extraction"},
        {104857601, "Error: Max Extraction File Size Exceeded", "Error: doc_"},
    };
    for (const auto& c : cases) {
        const std::string big = dir / "big.doc";
        // resize_file needs an existing file, so an empty one is made first.
        std::ofstream(big).close();
        std::filesystem::resize_file(big, c.size);  // sparse
        int result = 0;
        const std::string log = Run(big, result);
        EXPECT_EQ(result, doc_Unsupported) << c.size;
        // The header is expected in both cases, refused or not: its title has the bare file name,
        // its Source line the whole path.
        EXPECT_NE(log.find("\n\n==== Extracting: big.doc\nSource: " + big + "\nDestination: " + output + "\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(log.find(c.absent), std::string::npos) << log;
        EXPECT_EQ(ReadFile(output), "keep");
    }
}

TEST_F(ExtractDocumentTextTest, ConverterFailuresLeaveTheOutputAlone)
{
    const struct {
        std::string document;
        int result;
        const char* logged;
    } cases[] = {
        {dir.WriteFile("plain.doc", "no document"), doc_Unsupported, "Error: doc_Unsupported - Dunno\n"},
        {dir.WriteFile("empty.doc", ""), doc_Corrupted, "Error: doc_Corrupted\n"},
    };
    for (const auto& c : cases) {
        int result = 0;
        EXPECT_NE(Run(c.document, result).find(c.logged), std::string::npos) << c.document;
        EXPECT_EQ(result, c.result) << c.document;
        EXPECT_EQ(ReadFile(output), "keep");
    }
    // Without a log file nothing is logged, and nothing is created.
    int result = 0;
    EXPECT_FALSE(ExtractDocumentText(Wx(cases[0].document), Wx(output), result, Wx(dir / "none.log")));
    EXPECT_EQ(result, doc_Unsupported);
    EXPECT_FALSE(wxFileExists(Wx(dir / "none.log")));
}

TEST_F(ExtractDocumentTextTest, AnOutputThatCannotBeWrittenGivesOpeningOutput)
{
    const std::string document = dir.WriteFile("words.rtf", "{\\rtf1 some words}");
    const std::string log = dir.WriteFile("extract.log", "");
    int result = 0;
    EXPECT_FALSE(ExtractDocumentText(Wx(document), "/dev/full", result, Wx(log)));
    EXPECT_EQ(result, doc_OpeningOutput);
    // The conversion succeeds and logs doc_OK before the writing fails, so both lines appear in
    // this order, while `result` keeps the later outcome.
    EXPECT_NE(ReadFile(log).find("Error: doc_OK - Success!\n\nError: doc_OpeningOutput"), std::string::npos)
        << ReadFile(log);

    // The same document with a writable output succeeds, which pins the failure above on the
    // output. An empty log path means no log.
    EXPECT_TRUE(ExtractDocumentText(Wx(document), Wx(output), result, wxString()));
    EXPECT_EQ(result, doc_OK);
    // 22 bytes are the mark and the ten characters of "some words"; no line end follows them.
    EXPECT_EQ(ReadFile(output), std::string("\xFF\xFEs\0o\0m\0e\0 \0w\0o\0r\0d\0s\0", 22));
}

TEST(CrashReportTest, TheArchiveHoldsTheStackAndTheVersion)
{
    const TempDir dir;
    const wxString archive = WriteCrashReport(dir.WxPath(), DescribeStack(), "0.1.0");
    ASSERT_FALSE(archive.empty());
    EXPECT_TRUE(archive.StartsWith(dir.WxPath() + "/Pelmund-report-"));
    wxFileInputStream file(archive);
    wxZipInputStream zip(file);
    std::map<wxString, std::string> entries;
    // Each entry is owned by the loop's pointer and freed before the next turn; a null entry ends
    // the loop. Its bytes must be read before the stream moves on to the next entry.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::string text(static_cast<size_t>(entry->GetSize()), '\0');
        zip.Read(text.data(), text.size());
        entries[entry->GetName()] = text;
    }
    // Counted before the lookups below, because operator[] would add a missing name to the map.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["version.txt"], "0.1.0");
    EXPECT_NE(entries["stack.txt"].find("\n"), std::string::npos);
    EXPECT_NE(CrashReportMessage(archive).find("Report generated in \"" + archive + "\"."), wxString::npos);

    // A directory that does not exist yields an empty path rather than an archive name.
    EXPECT_TRUE(WriteCrashReport(wxString::FromUTF8(dir / "missing"), "stack", "1").empty());
}

}  // namespace
