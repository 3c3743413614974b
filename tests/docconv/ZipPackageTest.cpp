// Hand-built archives, sound and hostile, through the whole converter.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/ZipWriter.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

const std::string kFixtures = OLVEX_TEST_DATA_DIR "/docconv/";

struct ArchiveCase {
    const char* file;
    int code;
    std::u16string text;
};

void PrintTo(const ArchiveCase& c, std::ostream* out)
{
    *out << c.file;
}

class ZipArchiveTest : public testing::TestWithParam<ArchiveCase> {};

TEST_P(ZipArchiveTest, GivesItsCodeAndText)
{
    ExtractedText extracted;
    EXPECT_EQ(ExtractTextFromFileEx(kFixtures + GetParam().file, extracted), GetParam().code);
    EXPECT_EQ(extracted.text ? *extracted.text : std::u16string(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ZipArchiveTest,
    testing::Values(ArchiveCase{"zip-comment.odt", 0, u"Comment survives\r\n"},
                    ArchiveCase{"zip-stored-mimetype.odt", 0, u"Same words\r\n"},
                    ArchiveCase{"zip-deflated-mimetype.odt", 0, u"Same words\r\n"},
                    ArchiveCase{"zip-duplicate.odt", 0, u"Later\r\n"},
                    ArchiveCase{"zip-two-ends.odt", 0, u"Later\r\n"},
                    // Names differing in case are other names.
                    ArchiveCase{"zip-case.odt", -2, u""},
                    ArchiveCase{"zip-no-part.zip", -2, u""},
                    // The key part's slot stays empty.
                    ArchiveCase{"zip-other-method.odt", -2, u""},
                    ArchiveCase{"zip-lying-bomb.odt", -2, u""},
                    // A part declaring 1 GB: damaged, refused before inflating.
                    ArchiveCase{"zip-bomb.odt", -1, u""},
                    // The content part lies in the half cut off.
                    ArchiveCase{"zip-cut.odt", -2, u""}),
    [](const testing::TestParamInfo<ArchiveCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.file))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A package's parts are read whatever their size beside the package's own:
// a sound document of one text repeated inflates a thousand times over.
TEST(ZipPackageTest, PartsFarLargerThanThePackageAreReadWhole)
{
    const std::string content = "<office:document-content><office:body><text:p>Bomb " + std::string(12 << 20, 'x') +
                                "</text:p></office:body></office:document-content>";
    const std::string package = olvex::test::WriteZip(
        {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content}}, true);
    ASSERT_LT(package.size() * 500, content.size());
    const olvex::test::PackageText read = olvex::test::ConvertPackage(package);
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.text, u"Bomb " + std::u16string(12u << 20, u'x') + u"\r\n");
}

std::string OpenDocumentText(const std::string& paragraphs)
{
    return olvex::test::WriteZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                  {"content.xml", "<office:document-content><office:body><office:text>" + paragraphs +
                                                      "</office:text></office:body></office:document-content>"}},
                                 true);
}

// A long numbered log: its XML deflates some thirteen times, as sound
// documents' does, and holds more than any package may inflate to at a
// bomb's ratio.
TEST(ZipPackageTest, LongDocumentsAreReadToTheirLastWords)
{
    std::string paragraphs;
    paragraphs.reserve(67u << 20);
    std::uint32_t seed = 7;
    for (std::uint32_t line = 0; paragraphs.size() < (66u << 20); ++line) {
        seed = seed * 1103515245u + 12345u;
        paragraphs.append("<text:p>").append(std::to_string(line)).append(" berth ").append(std::to_string(seed >> 8));
        paragraphs.append(" moored, the harbour master's ledger gives the tonnage of the cargo</text:p>");
    }
    const olvex::test::PackageText read =
        olvex::test::ConvertPackage(OpenDocumentText(paragraphs + "<text:p>closing tonnage ledger</text:p>"));
    EXPECT_EQ(read.code, 0);
    const std::u16string last = u"cargo\r\nclosing tonnage ledger\r\n";
    EXPECT_EQ(read.text.substr(read.text.size() - std::min(read.text.size(), last.size())), last);
}

// One byte repeated over 100 MB inflates a thousand times over: a bomb,
// damaged.
TEST(ZipPackageTest, BombsBeyondWhatAnyPackageMayHoldAreDamaged)
{
    EXPECT_EQ(olvex::test::ConvertPackage(OpenDocumentText("<text:p>Bomb" + std::string(100u << 20, ' ') + "</text:p>")).code,
              -1);
}

// With the central directory damaged, the local headers still lead to the
// parts.
TEST(ZipPackageTest, DamagedDirectoryIsReadFromTheLocalHeaders)
{
    const std::string sound = olvex::test::WriteOpenDocument(
        "text", "<office:document-content><office:body><text:p>ok</text:p></office:body></office:document-content>");
    const std::size_t directory = sound.find("PK\x01\x02");
    ASSERT_NE(directory, std::string::npos);
    std::string broken = sound;
    broken.replace(directory, 4, "XXXX");
    EXPECT_EQ(olvex::test::ConvertPackage(broken).text, u"ok\r\n");
    // Without its end record as well.
    EXPECT_EQ(olvex::test::ConvertPackage(sound.substr(0, directory)).text, u"ok\r\n");
    // A directory claiming entries past the end, of a package whose entries
    // give their sizes after their data: the whole text of the sound file.
    ExtractedText whole, far;
    ASSERT_EQ(ExtractTextFromFileEx(kFixtures + "outline.odt", whole), 0);
    ASSERT_EQ(ExtractTextFromFileEx(kFixtures + "zip-far-directory.odt", far), 0);
    ASSERT_NE(far.text, nullptr);
    EXPECT_EQ(*far.text, *whole.text);
}

TEST(ZipPackageTest, HeadersPointingOutsideTheInputLeaveTheirPartsAbsent)
{
    const std::string sound = olvex::test::WriteOpenDocument(
        "text", "<office:document-content><office:body><text:p>ok</text:p></office:body></office:document-content>");
    ASSERT_EQ(olvex::test::ConvertPackage(sound).code, 0);
    const std::size_t directory = sound.rfind("PK\x01\x02");  // the content part's central header
    ASSERT_NE(directory, std::string::npos);
    struct Patch {
        std::size_t at;
        std::string bytes;
    };
    for (const Patch& patch : {Patch{directory + 42, "\xF0\xFF\xFF\x7F"},   // local header far away
                               Patch{directory + 24, "\xFF\xFF\xFF\xFF"},   // stored size past the end
                               Patch{directory + 28, "\xFF\xFF"},           // name past the end
                               Patch{sound.size() - 22 + 10, "\xFF\xFF"}})  // more entries than fit
    {
        std::string broken = sound;
        broken.replace(patch.at, patch.bytes.size(), patch.bytes);
        const int code = olvex::test::ConvertPackage(broken).code;
        EXPECT_TRUE(code == -2 || code == 0) << patch.at << ": " << code;
    }
}

}  // namespace
