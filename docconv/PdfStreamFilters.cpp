/*
 * Finds the stream of a PDF object, reads its length and filter chain from the dictionary, and
 * turns the raw bytes into plain data. The filters are packed into a word of four-bit codes when
 * the dictionary is parsed and unpacked in the same order when the data is decoded. Decoding
 * passes the data back and forth between two halves of the document's one chain area, so a result
 * that lies there has to be used or copied before the next stream is decoded. Failure shows as an
 * empty span or a length of 0.
 */
#include "docconv/PdfStreamFilters.h"

#include <algorithm>
#include <cstring>

#include "docconv/NameHash.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"
#include "docconv/PdfSecurity.h"
#include "docconv/StreamDecoders.h"

namespace {

struct FilterName {
    std::uint32_t hash;
    std::uint32_t code;
};

// Filters that RunFilter does not decode are listed as well: their code makes the whole stream
// come out empty, whereas a name missing here is dropped and the data goes on as if that filter
// were not there.
constexpr FilterName kFilterNames[] = {
    {HashName("LZWDecode"), kPdfFilterLzw},           {HashName("FlateDecode"), kPdfFilterFlate},
    {HashName("ASCII85Decode"), kPdfFilterAscii85},   {HashName("ASCIIHexDecode"), kPdfFilterAsciiHex},
    {HashName("CCITTFaxDecode"), kPdfFilterCcittFax}, {HashName("JBIG2Decode"), kPdfFilterJbig2},
    {HashName("DCTDecode"), kPdfFilterDct},           {HashName("JPXDecode"), kPdfFilterJpx},
    {HashName("Crypt"), kPdfFilterCrypt},
};

constexpr std::uint32_t kLengthHash = HashName("Length");
constexpr std::uint32_t kFilterHash = HashName("Filter");

// `alignment` must be a power of two, as the mask depends on it: 217 with 16 gives 232 & ~15 =
// 224.
std::uint64_t Align(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

// One filter from `input` into `output`; 0 when it is not decoded.
std::uint64_t RunFilter(std::uint32_t code, const InputSpan& input, std::uint8_t* output, std::uint64_t capacity)
{
    switch (code) {
    case kPdfFilterLzw: return DecodeLzw(input, output, capacity);
    case kPdfFilterFlate: return InflateStream(input, output, capacity, true);
    case kPdfFilterAscii85: return DecodeAscii85(input, output, capacity);
    default: return 0;
    }
}

}  // namespace

PdfFilterList ParseFilterList(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    end = std::min(end, text.Size());
    PdfFilterList list;
    std::uint64_t at = pos;
    while (at < end && text.U8(at) != '/' && text.U8(at) != '[')
        ++at;
    const bool array = at < end && text.U8(at) == '[';
    if (array)
        ++at;
    while (at < end) {
        at = SkipPdfSpace(text, at, end);
        if (at >= end || text.U8(at) != '/') {
            if (array && at < end && text.U8(at) == ']')
                ++at;
            break;
        }
        std::uint64_t length = 0;
        const std::uint32_t hash = HashPdfName(text.Sub(0, end), at + 1, length);
        at += 1 + length;
        for (const FilterName& name : kFilterNames) {
            if (name.hash != hash)
                continue;
            // "[/ASCII85Decode /FlateDecode]" packs to 3 | 2 << 4 = 0x23. Eight codes fill the 32
            // bits, so a ninth only sets the flag.
            if (list.count == kPdfMaxFilters)
                list.tooLong = true;
            else
                list.word |= name.code << (4 * list.count++);
        }
        if (!array)
            break;
    }
    list.consumed = at - pos;
    return list;
}

std::uint64_t DecodeAscii85(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity)
{
    std::uint64_t written = 0;
    std::uint64_t at = 0;
    const std::uint64_t size = input.Size();
    for (;;) {
        std::uint8_t group[5];
        int count = 0;
        bool end = false;
        while (count < 5) {
            // A zero byte is not skipped like other white space, because further down it counts as
            // the digit 'u'.
            while (at < size && IsPdfSpace(input.U8(at)) && input.U8(at) != 0)
                ++at;
            if (at >= size || input.U8(at) == '~') {
                end = true;
                break;
            }
            const std::uint8_t byte = input.U8(at++);
            if (count == 0 && byte == 'z') {
                if (capacity - written < 4)
                    return written;
                std::memset(output + written, 0, 4);
                written += 4;
                continue;
            }
            group[count++] = byte == 0 ? 'u' : byte;
        }
        if (count == 0)
            return written;
        // A full group of five digits gives four bytes, a cut one a byte less than it has digits:
        // "9j~" is filled up to "9juuu", whose top byte is 0x4D, so the one byte "M" comes out.
        const int bytes = end ? count - 1 : 4;
        for (int i = count; i < 5; ++i)
            group[i] = 'u';
        std::uint32_t value = 0;
        for (const std::uint8_t byte : group)
            value = value * 85 + static_cast<std::uint32_t>(byte - 33);
        for (int i = 0; i < bytes && written < capacity; ++i)
            output[written++] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        if (end || written == capacity)
            return written;
    }
}

void ApplyPngUpPredictor(std::uint8_t* data, std::uint64_t columns, std::uint64_t length)
{
    const std::uint64_t row = columns + 1;
    // Rows go from top to bottom because each adds the row above as already restored; the first
    // row stays as it is. With 2 columns, the rows (2, 10, 20) and (2, 1, 250) turn the second
    // into (2, 11, 14), the sums wrapping at 256.
    for (std::uint64_t start = row; start + row <= length; start += row) {
        for (std::uint64_t i = 1; i < row; ++i)
            data[start + i] = static_cast<std::uint8_t>(data[start + i] + data[start - row + i]);
    }
}

PdfStream LocatePdfStreamAt(const PdfDocument& doc, const InputSpan& text, std::uint64_t begin, std::uint64_t end)
{
    PdfStream stream;
    stream.text = text;
    const std::uint64_t open = FindPdfBytes(text, begin, end, "<<");
    if (open == kPdfNotFound)
        return stream;
    const std::uint64_t close = FindPdfDictionaryEnd(text, open, end);
    if (close == kPdfNotFound)
        return stream;
    std::uint64_t keyword = FindPdfBytes(text, close, std::min(end, close + 16), "stream");
    if (keyword == kPdfNotFound)
        return stream;
    std::uint64_t data = keyword + 6;
    // CR LF is tested first, or its LF would be taken for the first byte of the data.
    if (PdfBytesAt(text, data, end, "\r\n"))
        data += 2;
    else if (PdfBytesAt(text, data, end, "\n") || PdfBytesAt(text, data, end, "\r"))
        data += 1;
    std::int64_t length = 0;
    ScanPdfNames(text, open, close, [&](const PdfName& name) {
        if (name.depth != 1)
            return true;
        if (name.hash == kLengthHash)
            length = ReadPdfIntegerValue(doc, text, name.after, close);
        else if (name.hash == kFilterHash)
            stream.filters = ParseFilterList(text, name.after, close);
        return true;
    });
    const std::uint64_t available = data <= text.Size() ? text.Size() - data : 0;
    stream.dictBegin = open;
    stream.dictEnd = close;
    stream.dataBegin = std::min<std::uint64_t>(data, text.Size());
    // A missing or negative /Length gives 0, and one that runs past the text is cut: 5000 with
    // 1200 bytes left becomes 1200.
    stream.length = std::min<std::uint64_t>(length > 0 ? static_cast<std::uint64_t>(length) : 0, available);
    stream.found = true;
    return stream;
}

PdfStream LocatePdfStream(const PdfDocument& doc, std::uint32_t number)
{
    const PdfObjectText object = LocateObject(doc, number);
    if (!object.Exists())
        return PdfStream{};
    return LocatePdfStreamAt(doc, object.text, object.begin, object.end);
}

InputSpan DecodePdfStream(PdfDocument& doc, const PdfStream& stream, std::uint32_t key, bool decrypt,
                          std::uint64_t capacity)
{
    if (!stream.found || stream.filters.tooLong)
        return InputSpan();
    InputSpan data = stream.text.Sub(stream.dataBegin, stream.length);
    const bool encrypted = decrypt && doc.keyLength != 0;
    if (!encrypted && stream.filters.count == 0)
        return data;
    capacity = std::min(capacity, kPdfMaxAreaSize);
    // Each half has to hold the decrypted data as well as a filter's output, whichever is larger:
    // capacity 100 and length 200 give 216, aligned to 224, and an area of 448.
    const std::uint64_t half = Align(std::max(capacity, stream.length + 16), 16);
    std::uint8_t* area = doc.chainArea.Reserve(2 * half);
    std::uint8_t* target = area;
    if (encrypted) {
        data = InputSpan(area, DecryptPdfObject(doc, key, data, area));
        target = area + half;
    }
    for (std::uint32_t i = 0; i < stream.filters.count; ++i) {
        const std::uint32_t code = stream.filters.word >> (4 * i) & 0xF;
        const std::uint64_t written = RunFilter(code, data, target, capacity);
        if (written == 0)
            return InputSpan();
        data = InputSpan(target, written);
        // The half just written is the next filter's input, so the next output goes to the other
        // one. Decrypted data lies in the first half, so its first filter writes to the second;
        // raw input starts with the first.
        target = target == area ? area + half : area;
    }
    return data;
}

InputSpan DecodeStreamObject(PdfDocument& doc, std::uint32_t number)
{
    const PdfStream stream = LocatePdfStream(doc, number);
    return DecodePdfStream(doc, stream, number & kPdfIndexMask, true, 2 * stream.length);
}

std::uint64_t LoadContentStream(PdfDocument& doc, std::uint32_t key, std::uint8_t* destination,
                                std::uint64_t capacity)
{
    // One byte more than fits is allowed, so that data filling the buffer exactly can be told from
    // data that is too long: with 1000 bytes free, 1001 decoded bytes mark the page and nothing is
    // copied.
    const InputSpan data = DecodePdfStream(doc, LocatePdfStream(doc, key & kPdfIndexMask), key, true, capacity + 1);
    if (data.Size() > capacity) {
        doc.pageTooLarge = true;
        return 0;
    }
    const std::uint64_t length = data.Size();
    if (length)
        std::memcpy(destination, data.At(0, length), length);
    return length;
}
