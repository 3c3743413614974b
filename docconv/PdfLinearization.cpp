/*
 * Fills the document's page list from the hint stream of a linearized file instead of from the
 * page tree. The linearization dictionary gives the page count and the place and length of the
 * hint stream; the decoded stream gives a least page length and the bits each page adds to it.
 * Summing those lengths leads from page to page, and the object number found at each place goes
 * into the list. Reading stops at the first value that does not fit, and entries already stored
 * stay.
 */
#include "docconv/PdfLinearization.h"

#include <algorithm>

#include "docconv/NameHash.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfStreamFilters.h"

namespace {

constexpr std::uint32_t kHashLinearized = HashName("Linearized");
constexpr std::uint32_t kHashN = HashName("N");
constexpr std::uint32_t kHashH = HashName("H");
constexpr std::uint64_t kHeaderSize = 36;

// Bits read most significant first; past the end every bit reads 0 and
// `overrun` is set.
class BitReader {
public:
    BitReader(const InputSpan& data, std::uint64_t start) : m_data(data), m_bit(start * 8) {}

    std::uint32_t Read(unsigned count)
    {
        std::uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i, ++m_bit) {
            const std::uint64_t byte = m_bit / 8;
            // A read that crosses the end gives 0 as a whole, the bits already taken included, and
            // `overrun` stays set for the caller to test later.
            if (byte >= m_data.Size()) {
                overrun = true;
                return 0;
            }
            // For bit 10 the byte is 1 and the shift 7 - 2 = 5, which picks the third bit from the
            // top.
            value = value << 1 | ((m_data.U8(byte) >> (7 - m_bit % 8)) & 1);
        }
        return value;
    }

    // Each item of the per-page entries starts on a byte.
    void AlignToByte() { m_bit = (m_bit + 7) / 8 * 8; }

    bool overrun = false;

private:
    InputSpan m_data;
    std::uint64_t m_bit;
};

std::uint32_t BigEndian(const InputSpan& data, std::uint64_t offset, unsigned bytes)
{
    std::uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i)
        value = value << 8 | data.U8(offset + i);
    return value;
}

}  // namespace

void ReadPageOffsetHints(PdfDocument& doc, const InputSpan& hints, std::uint32_t pages, std::uint64_t hintLength)
{
    if (hints.Size() < kHeaderSize || pages == 0)
        return;
    const std::uint64_t firstPage = BigEndian(hints, 4, 4);
    const unsigned objectBits = BigEndian(hints, 8, 2);
    const std::uint64_t leastLength = BigEndian(hints, 10, 4);
    const unsigned lengthBits = BigEndian(hints, 14, 2);
    if (objectBits > 32 || lengthBits > 32)
        return;
    BitReader bits(hints, kHeaderSize);
    // The object counts are not used, but the lengths lie behind them: with 3 pages of 5 bits, 15
    // bits are passed and AlignToByte goes on to 16.
    for (std::uint32_t i = 0; i < pages; ++i)
        bits.Read(objectBits);
    bits.AlignToByte();
    doc.pageCount = pages;
    doc.pageList = doc.context.area.Allocate(std::uint64_t{pages} * 4, 4);
    doc.pageListUsed = 0;
    std::uint64_t location = firstPage + hintLength;
    for (std::uint32_t i = 0; i < pages && location < doc.input.Size(); ++i) {
        const std::uint64_t length = leastLength + bits.Read(lengthBits);
        if (bits.overrun)
            return;
        const PdfNumber number = ParsePdfInteger(doc.input, location, doc.input.Size());
        doc.context.area.PutU32(doc.pageList + std::uint64_t{i} * 4,
                                static_cast<std::uint32_t>(std::clamp<std::int64_t>(number.value, 0, kPdfMaxObjects)));
        // Counted entry by entry, so that a stop midway leaves a count of the entries really
        // written.
        doc.pageListUsed = i + 1;
        location += length;
    }
}

void ReadLinearizationHints(PdfDocument& doc, std::uint32_t firstLocation)
{
    const InputSpan& text = doc.input;
    const std::uint64_t open = FindPdfBytes(text, firstLocation, std::min<std::uint64_t>(text.Size(), firstLocation + 64), "<<");
    if (open == kPdfNotFound)
        return;
    const std::uint64_t close = FindPdfDictionaryEnd(text, open, text.Size());
    if (close == kPdfNotFound)
        return;
    bool linearized = false, firstName = true;
    std::int64_t pages = 0, hintOffset = 0, hintLength = 0;
    ScanPdfNames(text, open, close, [&](const PdfName& name) {
        // The first name decides: if it is not the expected one, the scan stops and nothing is
        // read from the dictionary.
        if (firstName)
            linearized = name.hash == kHashLinearized;
        firstName = false;
        if (!linearized)
            return false;
        if (name.hash == kHashN) {
            pages = ParsePdfInteger(text, name.after, close).value;
        } else if (name.hash == kHashH) {
            // For "[500 120]" the first parse gives 500, and the second starts behind what it
            // consumed and gives 120.
            const PdfNumber offset = ParsePdfInteger(text, name.after, close);
            hintOffset = offset.value;
            hintLength = ParsePdfInteger(text, name.after + offset.consumed, close).value;
        }
        return true;
    });
    if (!linearized || pages <= 0 || hintOffset <= 0 || static_cast<std::uint64_t>(hintOffset) >= text.Size())
        return;
    const std::uint64_t hintObject = static_cast<std::uint64_t>(hintOffset);
    const PdfNumber number = ParsePdfInteger(text, hintObject, text.Size());
    const PdfStream stream = LocatePdfStreamAt(doc, text, hintObject, text.Size());
    const std::uint64_t capacity = stream.length == 0 ? kPdfXrefAreaSize : 16 * stream.length;
    const InputSpan hints = DecodePdfStream(
        doc, stream, static_cast<std::uint32_t>(std::clamp<std::int64_t>(number.value, 0, kPdfMaxObjects)), true,
        capacity);
    // No more pages than objects are accepted, which bounds the list ReadPageOffsetHints
    // allocates.
    ReadPageOffsetHints(doc, hints, static_cast<std::uint32_t>(std::min<std::int64_t>(pages, doc.objectCount)),
                        static_cast<std::uint64_t>(std::max<std::int64_t>(hintLength, 0)));
}
