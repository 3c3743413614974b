/*
 * Checks the frame around the document readers: how large a work area is chosen, how spans and the
 * area refuse access out of bounds, and how a reader's outcome becomes a result code and text.
 * Small readers made here are passed to ConvertInput, so the frame is tested without parsing a
 * real document. The last test goes through the calls for files and for memory, which report
 * unreadable content with different codes.
 */
#include "docconv/DocumentConverter.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "docconv/ConversionFault.h"
#include "tests/support/TempDir.h"

using olvex::test::TempDir;

namespace {

const std::string kCompound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

std::uint64_t SizeFor(const std::string& head, std::uint64_t size)
{
    // The size passed can be far larger than the head, so files of gigabytes are tested without
    // their bytes.
    return WorkAreaSize(reinterpret_cast<const std::uint8_t*>(head.data()), size);
}

TEST(WorkAreaSizeTest, GrowsWithTheFileAndItsKind)
{
    constexpr std::uint64_t MiB = 1024 * 1024;
    // Each expected value is the file size moved up to the next multiple of 4096, times a factor
    // for kind and size, times 4. 4194303 gives 4194304, but 4194304 gives 4198400, as an exact
    // multiple moves on too. The factor is 32 for PK and for the 1 MiB PDF: 1052672 * 32 * 4 =
    // 134742016.
    const struct {
        std::string head;
        std::uint64_t size;
        std::uint64_t expected;
    } cases[] = {
        {kCompound, 4194303, 4 * 4194304ull * 4},
        {kCompound, 4194304, 2 * 4198400ull * 4},
        {kCompound, 8 * MiB, (8 * MiB + 4096) * 4},
        {"%PDF-1.4", MiB, 134742016},
        {"%PDF-1.4", 6 * MiB, 4 * (6 * MiB + 4096) * 4},
        {"%PDF-1.4", 12 * MiB, 2 * (12 * MiB + 4096) * 4},
        {"%PDF-1.4", 16 * MiB, (16 * MiB + 4096) * 4},
        {"plain te", 100, 4096 * 4},
        {"PK\x03\x04", 100, 32 * 4096 * 4},
        // Sizes beyond 32 bits keep their value instead of wrapping.
        {"plain te", 5000 * MiB, (5000 * MiB + 4096) * 4},
        // Too short for a signature.
        {"%PD", 3, 4096 * 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeFor(c.head, c.size), c.expected) << c.head << " " << c.size;
}

TEST(CheckedSpanTest, EveryReadAndWriteOutsideRaisesAFault)
{
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    const InputSpan span(bytes, sizeof bytes);
    // Bytes 2 to 5 are the last four, so a 32-bit read works at offset 2 and is one byte too long
    // at 3.
    EXPECT_EQ(span.U32(2), 0x06050403u);
    EXPECT_EQ(span.Sub(4, 2).U16(0), 0x0605);
    EXPECT_THROW(span.U32(3), ConversionFault);
    EXPECT_THROW(span.At(7, 0), ConversionFault);
    EXPECT_THROW(span.At(1, UINT64_MAX), ConversionFault);  // a count that would wrap the end

    WorkArea area;
    ASSERT_TRUE(area.Commit(4096));
    const std::uint64_t first = area.Allocate(3);
    EXPECT_GE(first, WorkArea::kHeaderSize);
    EXPECT_EQ(area.Allocate(4, 4) % 4, 0u);
    // The area's header takes part of the 4096 bytes, so a request for all of them cannot fit. The
    // next request is for one byte and fails by its huge alignment.
    EXPECT_THROW(area.Allocate(4096), ConversionFault);
    EXPECT_THROW(area.Allocate(1, 0x1000000000000000ull), ConversionFault);
    EXPECT_THROW(area.PutU32(4094, 1), ConversionFault);
    area.PutU32(4092, 0xA1B2C3D4);
    EXPECT_EQ(area.View().U32(4092), 0xA1B2C3D4u);
    EXPECT_EQ(area.View().U32(100), 0u);  // committed zero-filled
}

// A reader that leaves `text` (UTF-16LE bytes) as the result, with a kind and
// flags, and succeeds or fails.
ConversionReaders Reader(const std::u16string& text, std::uint32_t kind, std::uint32_t flags, int outcome,
                         std::uint32_t lengthWord = UINT32_MAX)
{
    return [=](ConversionContext& context) {
        context.docKind = kind;
        context.flags = flags;
        // A length word of UINT32_MAX stands for the true length in bytes, 6 for u"abc"; 0 leaves
        // no text block at all. Another value is written as it is, so a reader can claim more text
        // than it has.
        if (lengthWord != 0) {
            const std::uint64_t at = context.area.Allocate(4 + text.size() * 2, 4);
            context.area.PutU32(at, lengthWord == UINT32_MAX ? static_cast<std::uint32_t>(text.size() * 2) : lengthWord);
            for (size_t i = 0; i < text.size(); ++i)
                context.area.PutU16(at + 4 + 2 * i, text[i]);
            context.outputText = at;
        }
        return outcome;
    };
}

TEST(ConverterFrameTest, ReaderOutcomesGiveTheResultCodesOfBothRoads)
{
    // The two roads differ where a reader succeeds without text: from memory the text object is
    // still there, from a file it is not.
    const struct {
        const char* what;
        ConversionReaders readers;
        int fileCode;
        bool fileText;
        int memoryCode;
        bool memoryText;
    } cases[] = {
        {"text", Reader(u"abc", kDocWord, 0, 0), 0, true, 0, true},
        {"no text", Reader(u"", kDocWord, 0, 0, 0), 0, false, 0, true},
        {"empty text", Reader(u"", kDocExcel, 0, 0), 0, false, 0, true},
        {"reader failed", Reader(u"", kDocWord, 0, 1, 0), -2, false, -2, false},
        {"encrypted failed", Reader(u"", kDocExcel, kFlagEncrypted, 1, 0), -3, false, -3, false},
        {"encrypted PDF failed", Reader(u"", kDocPdf, kFlagEncrypted, 1, 0), -4, false, -4, false},
        {"encrypted PDF no text", Reader(u"", kDocPdf, kFlagEncrypted, 0, 0), -4, false, 0, true},
        {"encrypted PDF text", Reader(u"p", kDocPdf, kFlagEncrypted, 0), 0, true, 0, true},
        // A text length that runs past the work area is a fault.
        {"length past the area", Reader(u"abc", kDocWord, 0, 0, 0x7FFFFFF0), -1, false, -1, false},
        {"reader gives up", [](ConversionContext&) -> int { RaiseConversionFault(); }, -1, false, -1, false},
    };
    const std::uint8_t document[] = {'x'};
    for (const auto& c : cases) {
        for (const bool memory : {false, true}) {
            ExtractedText extracted;
            // Old text is put in first, so a failed conversion has to clear it and not just leave
            // the result alone.
            extracted.text = std::make_unique<std::u16string>(u"stale");
            EXPECT_EQ(ConvertInput(InputSpan(document, 1), extracted, memory, c.readers),
                      memory ? c.memoryCode : c.fileCode)
                << c.what << (memory ? " (memory)" : "");
            EXPECT_EQ(static_cast<bool>(extracted.text), memory ? c.memoryText : c.fileText) << c.what;
        }
    }
}

TEST(ConverterFrameTest, TheTextAndTheAnsiTitleAndAuthorAreCopiedOut)
{
    const std::uint8_t document[] = {'x'};
    ExtractedText extracted;
    const int code = ConvertInput(InputSpan(document, 1), extracted, false, [](ConversionContext& context) {
        Reader(u"h\u00e9\u20ac", kDocWord, 0, 0)(context);
        // "Caf\xe9" in windows-1252, with bytes after its zero; the author is empty.
        const char title[] = "Caf\xe9\0junk";
        // The block holds all ten bytes of the array, but the title ends at the first zero, after
        // four characters.
        context.titleText = context.area.Allocate(4 + sizeof title);
        context.area.PutU32(context.titleText, sizeof title);
        std::memcpy(context.area.Bytes(context.titleText + 4, sizeof title), title, sizeof title);
        // The area starts zero-filled, so the length word is 0 without a write, and the empty
        // author comes out as none.
        context.authorText = context.area.Allocate(4);
        return 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*extracted.text, u"h\u00e9\u20ac");
    ASSERT_TRUE(extracted.title);
    EXPECT_EQ(*extracted.title, u"Caf\u00e9");
    EXPECT_FALSE(extracted.author);
    FreeExtractedText(extracted);
    EXPECT_FALSE(extracted.text);
}

TEST(ConverterFrameTest, FilesTheConverterCannotReadOrMap)
{
    const TempDir dir;
    const struct {
        std::string path;
        int code;
    } cases[] = {
        {dir.WriteFile("plain.doc", "no document at all"), -2},
        {dir.WriteFile("empty.doc", ""), -1},
        {dir / "missing.doc", -1},
        {dir.Path(), -1},  // a folder
    };
    for (const auto& c : cases) {
        ExtractedText extracted;
        EXPECT_EQ(ExtractTextFromFileW(wxString::FromUTF8(c.path), extracted), c.code) << c.path;
        EXPECT_FALSE(extracted.text) << c.path;
    }
    const std::uint8_t plain[] = {'a', 'b'};
    ExtractedText extracted;
    // Content that gives -2 from a file gives 2 from memory, and so does empty input.
    EXPECT_EQ(ExtractTextFromMemory(plain, sizeof plain, extracted), 2);
    EXPECT_EQ(ExtractTextFromMemory(nullptr, 0, extracted), 2);
}

}  // namespace
