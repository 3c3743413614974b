/*
 * Runs DocumentExtractor against real and scripted converters and checks what a caller gets back:
 * the return value, the result code, the path to search, the notices sent to the reporter and the
 * block written to the log. The fixture gives each test its own folders, reporter and log, and
 * MakeExtractor joins them to a chosen program folder. A script written under a converter's name
 * forces a given exit code; other tests launch a real converter. Log tests call log.Start before
 * the extraction they read about, and loops that check notices clear them first, because the
 * reporter outlives each round.
 */
#include "FindWhat/DocumentExtractor.h"

#include <chrono>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "FindWhat/DocResult.h"
#include "FindWhat/FindWhatLog.h"
#include "tests/FindWhat/HeldDocument.h"
#include "tests/FindWhat/RecordingReporter.h"
#include "tests/FindWhat/Utf16Fixture.h"
#include "tests/docconv/WordDocumentWriter.h"
#include "tests/support/RunningOlvexMark.h"
#include "tests/support/TempDir.h"
#include "util/identifiers.h"

using olvex::test::HeldDocument;
using olvex::test::ReadFile;
using olvex::test::RecordingReporter;
using olvex::test::RunningOlvexMark;
using olvex::test::TempDir;
using olvex::test::Utf16Le;
using olvex::test::WordDocumentOf;
using olvex::test::WordDocumentPlan;
using olvex::test::WriteWordDocument;

namespace {

// Puts a shebang line before the body so the script can be launched by its path. Loops call this
// again under the same name to change the exit code.
void WriteScript(const TempDir& dir, const std::string& relative, const std::string& body)
{
    const std::string path = dir.WriteFile(relative, "#!/bin/sh\n" + body + "\n");
    // Replaces the mode with read, write and execute for the owner; without the execute bit the
    // launch would fail before the script could give its code.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// GoogleTest builds a new object for each test, so nothing carries over. Members go in reverse
// order, so the log is destroyed before the folder that holds its file.
class DocumentExtractorTest : public ::testing::Test {
protected:
    // The extractor lies beside the test program.
    DocumentExtractor MakeExtractor(const wxString& programDir = GetModuleDir(false))
    {
        return DocumentExtractor(reporter, log, programDir, temp.WxPath());
    }

    // Needs an earlier log.Start with this same path. Tests read it while the log is still in use,
    // so a block has to be in the file by the time the extraction returns.
    std::string LogText() const { return ReadFile(docs / "FindWhat.log"); }

    TempDir docs;
    TempDir temp;
    RecordingReporter reporter;
    FindWhatLog log;
};

// The text file takes the document's name with .txt added and lies straight in the run folder:
// sub/Notes.DOCX gives Notes.DOCX.txt. Each carriage return becomes a CR LF pair and one more pair
// closes the text, which is why the expected string ends in two.
TEST_F(DocumentExtractorTest, AWordDocumentBecomesUtf16TextInTheRunFolder)
{
    // The mark has to stand while the extractor runs: without it the real one refuses the launch,
    // as a test below shows.
    const RunningOlvexMark olvex;
    const wxString doc = wxString::FromUTF8(docs.WriteFile("sub/Notes.DOCX", WordDocumentOf(u"first line\rneedle here\r")));
    wxString pathToSearch = doc;
    int result = 99;
    EXPECT_TRUE(MakeExtractor().ExtractDocumentToText(doc, pathToSearch, result));
    EXPECT_EQ(result, doc_OK);
    EXPECT_EQ(pathToSearch, temp.WxPath() + "/Notes.DOCX.txt");
    EXPECT_EQ(ReadFile(std::string(pathToSearch.utf8_str())), Utf16Le("first line\r\nneedle here\r\n\r\n"));
    ASSERT_EQ(reporter.statuses.size(), 1u);
    EXPECT_EQ(reporter.statuses[0], std::make_pair(std::int64_t{0x4000}, doc));
    EXPECT_TRUE(reporter.Outcomes().empty());
}

// False has two meanings for a caller: here the file is no document to extract, and path, result
// and reporter stay untouched; after a failed extraction, result holds a code and a notice goes
// out. Only the last extension counts, so notes.doc.bak is left alone, and so is a file named doc
// without a dot.
TEST_F(DocumentExtractorTest, OnlyWordAndPdfDocumentsAreExtracted)
{
    for (const char* name : {"notes.rtf", "notes.txt", "doc", "notes.doc.bak"}) {
        const wxString path = wxString::FromUTF8(docs.WriteFile(name, "text x\n"));
        wxString pathToSearch = path;
        int result = 42;
        EXPECT_FALSE(MakeExtractor().ExtractDocumentToText(path, pathToSearch, result)) << name;
        EXPECT_EQ(pathToSearch, path) << name;
        EXPECT_EQ(result, 42) << name;
    }
    EXPECT_TRUE(reporter.statuses.empty());
    EXPECT_TRUE(reporter.notices.empty());
}

// The log can be finer than the stored result: code -6 is logged as doc_OpeningOutput but stored
// as kDocOtherError.
TEST_F(DocumentExtractorTest, ExtractorCodesGiveTheirResultNoticeAndLogName)
{
    const struct {
        int exitCode;
        int stored;
        std::int64_t notice;
        const char* logged;
    } cases[] = {
        {-1, doc_Corrupted, 0x10, "doc_Corrupted"},
        {-2, doc_Unsupported, 0x20, "doc_Unsupported"},
        {-3, doc_Encrypted, 0x40, "doc_Encrypted"},
        {-5, doc_NoText, 0x100, "doc_NoText"},
        {-6, kDocOtherError, 0x200, "doc_OpeningOutput"},
        {-4, doc_PdfPassword, 0x80, "doc_PdfPassword"},
        // Codes the extractor never gives read as unsupported.
        {7, doc_Unsupported, 0x20, "doc_Unsupported"},
    };
    log.Start(true, 1, wxString::FromUTF8(docs / "FindWhat.log"));
    // Codes no document can provoke come from a script in the extractor's
    // place; the real extractor's own failures are below.
    const TempDir programDir;
    std::set<wxString> textFiles;
    for (const auto& c : cases) {
        reporter.notices.clear();
        // An exit status is one byte, so -1 is passed as 255 and -6 as 250, and the extractor has
        // to read the byte as signed again; 7 stays 7.
        WriteScript(programDir, "Pelmund", "exit " + std::to_string(c.exitCode & 0xFF));
        const wxString doc = wxString::FromUTF8(docs.WriteFile("a.doc", "any"));
        wxString pathToSearch;
        int result = 0;
        EXPECT_FALSE(MakeExtractor(programDir.WxPath()).ExtractDocumentToText(doc, pathToSearch, result))
            << c.exitCode;
        EXPECT_EQ(result, c.stored) << c.exitCode;
        ASSERT_EQ(reporter.Outcomes().size(), 1u) << c.exitCode;
        EXPECT_EQ(reporter.Outcomes()[0], std::make_pair(c.notice, doc)) << c.exitCode;
        EXPECT_NE(LogText().rfind(std::string("  Result:             ") + c.logged + "\r\n"), std::string::npos)
            << c.exitCode;
        // Each extraction writes a file of its own, even while an earlier
        // one of the same name is still there.
        EXPECT_TRUE(wxFileExists(pathToSearch));
        EXPECT_TRUE(textFiles.insert(pathToSearch).second) << pathToSearch;
        EXPECT_EQ(wxFileName(pathToSearch).GetPath(), temp.WxPath());
    }
}

// A failure before any text file exists leaves the path to search as it was, unlike a failed
// converter, after which it names the text file.
TEST_F(DocumentExtractorTest, WithoutARunFolderNothingIsExtractedAnywhere)
{
    const wxString doc = wxString::FromUTF8(docs.WriteFile("a.doc", "text x\n"));
    const TempDir elsewhere;
    // The link leads to a real folder, so only a check for links can refuse it.
    const std::string link = temp / "link";
    std::filesystem::create_directory_symlink(elsewhere.Path(), link);
    for (const wxString& runFolder : {wxString(), wxString::FromUTF8(link)}) {
        reporter.notices.clear();
        wxString pathToSearch = doc;
        int result = 0;
        EXPECT_FALSE(DocumentExtractor(reporter, log, GetModuleDir(false), runFolder)
                         .ExtractDocumentToText(doc, pathToSearch, result));
        EXPECT_EQ(result, kDocOtherError);
        EXPECT_EQ(pathToSearch, doc);
        EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{0x200, doc}}));
    }
    EXPECT_FALSE(wxFileExists("a.doc.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// Each kind of bad content has its own code: bytes that are no document are unsupported, an empty
// file is corrupted, and a well-formed document without words has no text.
TEST_F(DocumentExtractorTest, TheRealExtractorsFailuresReachTheirNotices)
{
    const RunningOlvexMark olvex;
    WordDocumentPlan plan;
    plan.text = u"secret";
    plan.fibFlags = 0x0100;
    const std::string encrypted = WriteWordDocument(plan);
    // Cleared before the next document is written from the same plan, or the damaged one would
    // carry the flag of the encrypted one too.
    plan.fibFlags = 0;
    plan.fibWords[0x1A6] = 0x7FFFFFF0;  // the piece table lies beyond its stream
    const std::string damaged = WriteWordDocument(plan);
    const struct {
        const char* name;
        std::string content;
        int result;
        std::int64_t notice;
    } cases[] = {
        {"plain.doc", "no document at all", doc_Unsupported, 0x20},
        {"empty.DOCX", "", doc_Corrupted, 0x10},
        {"encrypted.doc", encrypted, doc_Encrypted, 0x40},
        {"no text.doc", WordDocumentOf(u""), doc_NoText, 0x100},
        {"damaged.doc", damaged, doc_Corrupted, 0x10},
    };
    for (const auto& c : cases) {
        reporter.notices.clear();
        const wxString doc = wxString::FromUTF8(docs.WriteFile(c.name, c.content));
        wxString pathToSearch;
        int result = 0;
        EXPECT_FALSE(MakeExtractor(OLVEX_PELMUND_DIR).ExtractDocumentToText(doc, pathToSearch, result)) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{c.notice, doc}}));
        EXPECT_EQ(ReadFile(std::string(pathToSearch.utf8_str())), "");
    }
}

TEST_F(DocumentExtractorTest, TheRealExtractorTurnsAWordPackageIntoTextToSearch)
{
    const RunningOlvexMark olvex;
    const wxString doc = wxString::FromUTF8(
        docs.WriteFile("memo.docx", ReadFile(OLVEX_TEST_DATA_DIR "/docconv/memo.docx")));
    wxString pathToSearch;
    int result = 99;
    EXPECT_TRUE(MakeExtractor(OLVEX_PELMUND_DIR).ExtractDocumentToText(doc, pathToSearch, result));
    EXPECT_EQ(result, doc_OK);
    // Utf16Le starts its bytes with a byte order mark, which stands only at the head of the file;
    // the first two bytes are cut off so the words can be found further in.
    EXPECT_NE(ReadFile(std::string(pathToSearch.utf8_str())).find(Utf16Le("Closing needle words.").substr(2)), std::string::npos);
}

// The same content gives doc_Unsupported when Olvex is marked as running, so doc_Corrupted here
// shows that the launch was refused before the document was judged.
TEST_F(DocumentExtractorTest, TheRealExtractorRefusesALaunchWithoutARunningOlvex)
{
    const RunningOlvexMark noOlvex(false);
    const wxString doc = wxString::FromUTF8(docs.WriteFile("plain.doc", "no document at all"));
    wxString pathToSearch;
    int result = 0;
    EXPECT_FALSE(MakeExtractor(OLVEX_PELMUND_DIR).ExtractDocumentToText(doc, pathToSearch, result));
    EXPECT_EQ(result, doc_Corrupted);
}

// The size is that of the content, 8 bytes for "no words", and the attribute R comes from the
// read-only mode set below.
TEST_F(DocumentExtractorTest, TheDocumentLogBlockNamesSourceTargetAndResult)
{
    const RunningOlvexMark olvex;
    log.Start(true, 1, wxString::FromUTF8(docs / "FindWhat.log"));
    const wxString doc = wxString::FromUTF8(docs.WriteFile("r.doc", "no words"));
    std::filesystem::permissions(std::string(doc.utf8_str()), std::filesystem::perms::owner_read);
    wxString pathToSearch;
    int result = 0;
    MakeExtractor(OLVEX_PELMUND_DIR).ExtractDocumentToText(doc, pathToSearch, result);
    const std::string text = LogText();
    const std::string block = "Doc Extraction Call:\r\n  Doc Source File:    " + std::string(doc.utf8_str()) +
                              "\r\n  Source File Size:   8 bytes\r\n  Source File Attrib: R\r\n";
    EXPECT_NE(text.find(block), std::string::npos) << text;
    // The time differs from run to run, so the block is checked up to the time and again from its
    // unit on.
    EXPECT_NE(text.find("  Target Temp File:   " + std::string(pathToSearch.utf8_str()) + "\r\n  Extraction Time:    "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" seconds\r\n  Result:             doc_Unsupported\r\n"), std::string::npos) << text;
}

// The log alone tells a missing extractor from other errors: it names doc_ExeMissing, while result
// and notice are the general ones. The text file is still named and reads as empty.
TEST_F(DocumentExtractorTest, AMissingExtractorIsLoggedAsMissingAndStoredAsOtherError)
{
    log.Start(true, 0, wxString::FromUTF8(docs / "FindWhat.log"));
    const TempDir emptyProgramDir;
    const wxString doc = wxString::FromUTF8(docs.WriteFile("a.doc", ""));
    wxString pathToSearch;
    int result = 0;
    EXPECT_FALSE(MakeExtractor(emptyProgramDir.WxPath()).ExtractDocumentToText(doc, pathToSearch, result));
    EXPECT_EQ(result, kDocOtherError);
    EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{0x200, doc}}));
    EXPECT_NE(LogText().find("  Result:             doc_ExeMissing\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(std::string(pathToSearch.utf8_str())), "");
}

TEST_F(DocumentExtractorTest, QuotesAndOptionsInANameStayPartOfThePath)
{
    // With a command string this name would end the document argument early
    // and send the output elsewhere; whole, it reaches the converter.
    const RunningOlvexMark olvex;
    // The slash splits the name: the folder is x" with a trailing blank and the file is o
    // "evil.doc, so quotes sit in both parts of the path.
    const wxString doc = wxString::FromUTF8(docs.WriteFile("x\" /o \"evil.doc", "no document at all"));
    wxString pathToSearch;
    int result = 0;
    EXPECT_FALSE(MakeExtractor(OLVEX_PELMUND_DIR).ExtractDocumentToText(doc, pathToSearch, result));
    // The verdict on the content, the same as for plain.doc above, shows that the converter opened
    // the right file.
    EXPECT_EQ(result, doc_Unsupported);
    EXPECT_FALSE(wxFileExists("evil.doc.txt"));
}

// The extractor beside the tests holds these documents until it is told, and
// is never told here: only a kill ends it.
TEST_F(DocumentExtractorTest, StopDuringALongExtractionKillsTheExtractorAndFails)
{
    const HeldDocument held(docs, "long.doc");
    const wxString doc = wxString::FromUTF8(held.Path());
    reporter.stopAfterChecks = 2;
    wxString pathToSearch;
    int result = 0;
    EXPECT_FALSE(MakeExtractor().ExtractDocumentToText(doc, pathToSearch, result));
    EXPECT_EQ(result, doc_Unsupported);
    EXPECT_EQ(reporter.pulses, 3);
    EXPECT_EQ(ReadFile(std::string(pathToSearch.utf8_str())), "");  // never written: the extractor is gone
}

TEST_F(DocumentExtractorTest, AnExtractorPastItsTimeIsKilledAndFails)
{
    const HeldDocument held(docs, "slow.doc");
    const wxString doc = wxString::FromUTF8(held.Path());
    DocumentExtractor extractor = MakeExtractor();
    // Set before the extraction, to cut the wait short. The reporter is not told to stop here, so
    // the limit alone ends the extractor.
    extractor.SetWaitSteps(2);
    wxString pathToSearch;
    int result = 0;
    EXPECT_FALSE(extractor.ExtractDocumentToText(doc, pathToSearch, result));
    EXPECT_EQ(result, doc_Unsupported);
    EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{0x20, doc}}));
    EXPECT_EQ(ReadFile(std::string(pathToSearch.utf8_str())), "");
}

TEST_F(DocumentExtractorTest, APdfGoesThroughTheRealConverter)
{
    const TempDir noConverterBeside;  // so the system's pdftotext on PATH serves
    const wxString pdf = wxString::FromUTF8(std::string(OLVEX_TEST_DATA_DIR) + "/FindWhat/hello.pdf");
    wxString pathToSearch;
    int result = 99;
    EXPECT_TRUE(MakeExtractor(noConverterBeside.WxPath()).ExtractDocumentToText(pdf, pathToSearch, result));
    EXPECT_EQ(result, doc_OK);
    EXPECT_EQ(pathToSearch, temp.WxPath() + "/hello.pdf.txt");
    const std::string text = ReadFile(std::string(pathToSearch.utf8_str()));
    EXPECT_NE(text.find("Hello from a PDF"), std::string::npos) << text;
    EXPECT_NE(text.find("second needle line"), std::string::npos) << text;

    const wxString broken = wxString::FromUTF8(docs.WriteFile("broken.PDF", "not a pdf at all"));
    // Path and result still hold the values of the success, so the call has to overwrite result.
    // The success left no outcome, hence the single entry below.
    EXPECT_FALSE(MakeExtractor(noConverterBeside.WxPath()).ExtractDocumentToText(broken, pathToSearch, result));
    EXPECT_EQ(result, doc_Corrupted);
    EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{0x10, broken}}));
}

// These codes are positive and fit an exit status, so no masking is needed. Code 99 shares the
// stored result and notice of 2 but is logged without a name.
TEST_F(DocumentExtractorTest, ConverterExitCodesAreMapped)
{
    const struct {
        int exitCode;
        int stored;
        std::int64_t notice;
        const char* logged;
    } cases[] = {
        {2, kDocOtherError, 0x200, "doc_OpeningOutput"},
        {3, doc_Encrypted, 0x40, "doc_Encrypted"},
        {99, kDocOtherError, 0x200, ""},
        {4, doc_Unsupported, 0x20, "doc_Unsupported"},
    };
    log.Start(true, 2, wxString::FromUTF8(docs / "FindWhat.log"));
    const TempDir programDir;
    for (const auto& c : cases) {
        reporter.notices.clear();
        WriteScript(programDir, "GNU/pdftotext/pdftotext", "exit " + std::to_string(c.exitCode));
        const wxString pdf = wxString::FromUTF8(docs.WriteFile("a.pdf", "%PDF"));
        wxString pathToSearch;
        int result = 0;
        EXPECT_FALSE(MakeExtractor(programDir.WxPath()).ExtractDocumentToText(pdf, pathToSearch, result));
        EXPECT_EQ(result, c.stored) << c.exitCode;
        EXPECT_EQ(reporter.Outcomes(), (std::vector<std::pair<std::int64_t, wxString>>{{c.notice, pdf}}));
        const std::string text = LogText();
        // Compared to the very end of the log, so the result line has to close the newest block;
        // for 99 it ends in blanks after the colon.
        EXPECT_EQ(text.substr(text.rfind("  Result:")), std::string("  Result:             ") + c.logged + "\r\n");
    }
}

TEST_F(DocumentExtractorTest, AHangingConverterIsKilledOnStop)
{
    const TempDir programDir;
    // With exec the shell turns into sleep, so the kill reaches the sleeping process itself and
    // none is left behind.
    WriteScript(programDir, "GNU/pdftotext/pdftotext", "exec sleep 60");
    const wxString pdf = wxString::FromUTF8(docs.WriteFile("a.pdf", "%PDF"));
    reporter.stopAfterChecks = 1;
    const auto begin = std::chrono::steady_clock::now();
    wxString pathToSearch;
    int result = 0;
    EXPECT_FALSE(MakeExtractor(programDir.WxPath()).ExtractDocumentToText(pdf, pathToSearch, result));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(result, doc_Unsupported);
}

TEST_F(DocumentExtractorTest, LogTypeSelectsTheBlocks)
{
    // Type 2 logs PDF calls only.
    log.Start(true, 2, wxString::FromUTF8(docs / "FindWhat.log"));
    const TempDir programDir;
    WriteScript(programDir, "GNU/pdftotext/pdftotext", "exit 0");
    wxString pathToSearch;
    int result = 0;
    const wxString doc = wxString::FromUTF8(docs.WriteFile("a.doc", ""));
    // The outcome of this call is ignored; it is made so that the log has a Word extraction to
    // leave out.
    MakeExtractor().ExtractDocumentToText(doc, pathToSearch, result);
    const wxString pdf = wxString::FromUTF8(docs.WriteFile("a.pdf", "%PDF"));
    MakeExtractor(programDir.WxPath()).ExtractDocumentToText(pdf, pathToSearch, result);
    const std::string text = LogText();
    EXPECT_EQ(text.find("Doc Extraction Call:"), std::string::npos);
    EXPECT_NE(text.find("PDF Extraction Call:\r\n  PDF Source File:    " + std::string(pdf.utf8_str())),
              std::string::npos);
}

}  // namespace
