// Find in files hands PDF documents to pdftotext: the plain fixture and its
// encrypted twins (no user password) give their words there as well.

#include <string>

#include <gtest/gtest.h>

#include "FindWhat/DocResult.h"
#include "FindWhat/DocumentExtractor.h"
#include "FindWhat/FindWhatLog.h"
#include "tests/FindWhat/RecordingReporter.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PdfFindInFilesTest, PlainAndEncryptedFixturesGiveTheirWords)
{
    for (const char* fixture : {"plain.pdf", "rc4-40.pdf", "rc4-128.pdf", "aes-128.pdf"}) {
        const olvex::test::TempDir noConverterBeside;  // so the system's pdftotext on PATH serves
        const olvex::test::TempDir temp;
        olvex::test::RecordingReporter reporter;
        FindWhatLog log;
        DocumentExtractor extractor(reporter, log, noConverterBeside.WxPath(), temp.WxPath());
        const wxString pdf = wxString::FromUTF8(std::string(OLVEX_TEST_DATA_DIR) + "/docconv/pdf/" + fixture);
        wxString pathToSearch;
        int result = 99;
        EXPECT_TRUE(extractor.ExtractDocumentToText(pdf, pathToSearch, result)) << fixture;
        EXPECT_EQ(result, doc_OK) << fixture;
        const std::string text = olvex::test::ReadFile(std::string(pathToSearch.utf8_str()));
        EXPECT_NE(text.find("Second page"), std::string::npos) << fixture << ": " << text;
    }
}

}  // namespace
