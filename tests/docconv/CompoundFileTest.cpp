/*
 * Writes compound files in memory, some of them damaged, and checks what the container reader and
 * the whole converter make of them. Opened stops after the container step, so tests can look at
 * stream slots, sizes and bytes, while MemoryCode runs the complete conversion and keeps only its
 * result code. The last test starts from sample documents on disk and changes a stream size in
 * them.
 */
#include "docconv/CompoundFile.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/CompoundFileWriter.h"

using olvex::test::CompoundFileDamage;
using olvex::test::CompoundStreamData;
using olvex::test::SummaryInformation;
using olvex::test::WriteCompoundFile;

namespace {

// A compound file opened in a work area of its own.
class Opened {
public:
    explicit Opened(const std::string& file)
        : m_file(file)
    {
        // The span is made over the object's own copy of the file, so the bytes stay in place
        // while the context is used. The result of opening is kept, not asserted, since some tests
        // expect a failure.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_file.data());
        m_area.Commit(WorkAreaSize(bytes, m_file.size()));
        context = std::make_unique<ConversionContext>(InputSpan(bytes, m_file.size()), m_area);
        ok = OpenCompoundFile(*context);
    }

    std::string Stream(CompoundStreamSlot slot)
    {
        const std::uint64_t copy = ReadWholeStream(*context, slot);
        const std::uint32_t size = context->compound.streams[slot].size;
        return std::string(reinterpret_cast<const char*>(m_area.Bytes(copy, size)), size);
    }

    std::string AnsiText(std::uint64_t at)
    {
        // A block is a 32-bit length followed by the bytes, and offset 0 means there is none. The
        // string is built up to the first zero byte, so the text must end with one.
        return at ? std::string(reinterpret_cast<const char*>(m_area.Bytes(at + 4, m_area.View().U32(at))))
                  : std::string("(none)");
    }

    std::unique_ptr<ConversionContext> context;
    bool ok = false;

private:
    std::string m_file;
    WorkArea m_area;
};

int MemoryCode(const std::string& file)
{
    ExtractedText extracted;
    return ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), extracted);
}

std::string Pattern(size_t size, char seed)
{
    std::string data(size, '\0');
    // Without the i / 251 term every 512-byte sector would be the same, as 512 * 7 is a multiple
    // of 256. With it, byte 512 is seed + 2 where byte 0 is seed, so sectors read in the wrong
    // order show up.
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(seed + i * 7 + i / 251);
    return data;
}

TEST(CompoundFileTest, ThreeSectorsAndTheSignatureMakeACompoundFile)
{
    const std::string smallest = WriteCompoundFile({});
    // The header, one directory sector and one FAT sector: 3 * 512 = 1536.
    ASSERT_EQ(smallest.size(), 1536u);
    std::string wrongSignature = smallest;
    wrongSignature[7] = 0;
    EXPECT_TRUE(Opened(smallest).ok);
    EXPECT_FALSE(Opened(smallest.substr(0, 1535)).ok);
    EXPECT_FALSE(Opened(wrongSignature).ok);
    // A sound container without a stream of a known reader is unsupported,
    // not damaged.
    EXPECT_EQ(MemoryCode(smallest), 2);
    EXPECT_EQ(MemoryCode(WriteCompoundFile({{u"Contents", "abc"}})), 2);
}

TEST(CompoundFileTest, StreamsAreFoundByTheStartOfTheirNames)
{
    const std::string word = Pattern(100, 'w'), workbook = Pattern(5000, 'b'), bookmarks = Pattern(10, 'm');
    Opened file(WriteCompoundFile({
        {u"WordDocument", word},
        {u"Workbook", workbook},
        {u"Bookmarks", bookmarks},  // also a workbook slot: the last one wins
        {u"1Table", "table"},
        {u"\u0005SummaryInformation", SummaryInformation("Quarterly report", "Ann Example")},
    }));
    ASSERT_TRUE(file.ok);
    const CompoundStream* streams = file.context->compound.streams;
    EXPECT_EQ(streams[kStreamWordDocument].size, 100u);
    EXPECT_EQ(streams[kStreamWorkbook].size, 10u);
    EXPECT_EQ(streams[kStream1Table].size, 5u);
    EXPECT_EQ(streams[kStreamPowerPoint].size, 0u);
    EXPECT_EQ(file.Stream(kStreamWordDocument), word);  // from the mini stream
    EXPECT_EQ(file.Stream(kStreamWorkbook), bookmarks);
    EXPECT_EQ(file.AnsiText(file.context->titleText), "Quarterly report");
    EXPECT_EQ(file.AnsiText(file.context->authorText), "Ann Example");

    // Bookmarks took the workbook slot above, so the 5000 bytes need a file of their own. They
    // fill ten sectors, the last with 392 bytes.
    Opened regular(WriteCompoundFile({{u"Workbook", workbook}}));
    EXPECT_EQ(regular.Stream(kStreamWorkbook), workbook);  // in 512-byte sectors
}

TEST(CompoundFileTest, ATitleOf128BytesOrMoreIsLeftOut)
{
    Opened file(WriteCompoundFile({{u"\u0005SummaryInformation", SummaryInformation(std::string(200, 't'), "Al")}}));
    EXPECT_EQ(file.context->titleText, 0u);
    EXPECT_EQ(file.AnsiText(file.context->authorText), "Al");
}

TEST(CompoundFileTest, FatSectorsBeyondTheHeaderAreFoundThroughTheDifat)
{
    // More than 109 FAT sectors cover more than 109 x 128 sectors.
    const std::string data = Pattern(110 * 128 * 512, 'd');
    // The data takes 14080 sectors and the directory one, which needs 111 FAT sectors: 109 listed
    // in the header and two in a DIFAT sector.
    Opened file(WriteCompoundFile({{u"Data", data}}));
    ASSERT_TRUE(file.ok);
    EXPECT_GT(file.context->compound.fatSectorCount, 109u);
    EXPECT_EQ(file.context->compound.fatSectors.count, file.context->compound.fatSectorCount);
    EXPECT_EQ(file.Stream(kStreamData), data);
}

TEST(CompoundFileTest, DamagedContainersEndWithAFailureNeverAHang)
{
    const std::vector<CompoundStreamData> streams{
        {u"WordDocument", Pattern(3000, 'w')},
        {u"Data", Pattern(9000, 'd')},
        {u"\u0005SummaryInformation", SummaryInformation("t", "a")},
    };
    const std::string sound = WriteCompoundFile(streams);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"looping chains", WriteCompoundFile(streams, {.loopChains = true})},
        {"looping directory", WriteCompoundFile(streams, {.loopDirectory = true})},
        {"cut inside a stream", sound.substr(0, sound.size() - 5000)},
        {"cut to the header and one sector", sound.substr(0, 1600)},
        {"FAT sector far outside", [&] {
             std::string file = sound;
             // The top byte of the first FAT sector number in the header: 27 becomes 0x7000001B.
             file[0x4C + 3] = 0x70;
             return file;
         }()},
    };
    for (const auto& c : cases) {
        // Either code is accepted, but 0 and negative codes are not.
        const int code = MemoryCode(c.file);
        EXPECT_TRUE(code == 1 || code == 2) << c.what << " " << code;
    }
    Opened looping(WriteCompoundFile(streams, {.loopChains = true, .loopDirectory = true}));
    EXPECT_EQ(looping.context->compound.streams[kStreamData].size, 9000u);
    // The chain leads back to its first sector and has no end, so the declared size of 9000 bytes
    // must stop the read, after 18 sectors.
    EXPECT_EQ(looping.Stream(kStreamData), Pattern(9000, 'd'));
}

// A regular stream whose directory entry declares more bytes than the file
// holds is read up to the file's end: the text is the sound file's.
TEST(CompoundFileTest, AStreamDeclaredLargerThanTheFileIsReadToItsEnd)
{
    const struct {
        const char* file;
        std::u16string stream;
    } cases[] = {{"report.doc", u"WordDocument"}, {"cargo.xls", u"Workbook"}};
    for (const auto& c : cases) {
        std::ifstream in(OLVEX_TEST_DATA_DIR "/docconv/" + std::string(c.file), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string sound = bytes.str();
        ExtractedText expected;
        ASSERT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(sound.data()), sound.size(), expected),
                  0);
        const std::string name(reinterpret_cast<const char*>(c.stream.data()), 2 * c.stream.size());
        // Takes the last match as the directory entry. Entries are 128 bytes long and start at
        // multiples of 128 in the file; a name that is not found gives npos, whose remainder is
        // 127, so the check catches that too.
        const std::size_t entry = sound.rfind(name);
        ASSERT_EQ(entry % 128, 0u) << c.file;
        // One byte more than the file, 8 MiB, and a size that would wrap in 32 bits when rounded
        // up to whole sectors.
        for (const std::uint32_t size : {static_cast<std::uint32_t>(sound.size()) + 1, 0x00800000u, 0xFFFFFFF0u}) {
            std::string damaged = sound;
            for (int i = 0; i < 4; ++i)
                damaged[entry + 0x78 + i] = static_cast<char>(size >> (8 * i));
            ExtractedText read;
            EXPECT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size(), read),
                      0)
                << c.file << " " << size;
            ASSERT_NE(read.text, nullptr) << c.file << " " << size;
            EXPECT_EQ(*read.text, *expected.text) << c.file << " " << size;
        }
    }
}

}  // namespace
