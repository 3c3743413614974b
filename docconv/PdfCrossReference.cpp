/*
 * Fills the table that tells where each numbered object of a PDF lies, and finds the catalog, info
 * and encryption objects. ReadPdfCrossReference follows the chain of sections from the last
 * startxref, newest first, and what one section has set is kept when older ones are read. The
 * locations are then moved onto real object headers, or the whole table is rebuilt by scanning the
 * file if the catalog has no place in it. After encryption is set up, objects held in object
 * streams are copied out as ordinary object text in the work area.
 */
#include "docconv/PdfCrossReference.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfLinearization.h"
#include "docconv/PdfObjects.h"
#include "docconv/PdfSecurity.h"
#include "docconv/PdfStreamFilters.h"

namespace {

constexpr std::uint32_t kHashW = HashName("W");
constexpr std::uint32_t kHashIndex = HashName("Index");
constexpr std::uint32_t kHashColumns = HashName("Columns");
constexpr std::uint32_t kHashPrev = HashName("Prev");
constexpr std::uint32_t kHashId = HashName("ID");
constexpr std::uint32_t kHashRoot = HashName("Root");
constexpr std::uint32_t kHashInfo = HashName("Info");
constexpr std::uint32_t kHashSize = HashName("Size");
constexpr std::uint32_t kHashEncrypt = HashName("Encrypt");
constexpr std::uint32_t kHashFirst = HashName("First");
constexpr std::uint32_t kHashN = HashName("N");

// Enough for 32 pairs of first number and count; later ones are not read.
constexpr std::uint32_t kMaxIndexNumbers = 64;
// Bounds how many sections of a /Prev chain are followed.
constexpr std::size_t kMaxSections = 256;
constexpr std::uint64_t kObjectStreamSmall = 65536;

// The section-local keys of one trailer or cross-reference stream.
struct SectionKeys {
    // The byte widths of the three fields of a row. Left at zero, they make ReadXrefStreamEntries
    // refuse the stream.
    std::int64_t w[3] = {};
    std::int64_t index[kMaxIndexNumbers] = {};
    std::uint32_t indexCount = 0;
    std::int64_t columns = 0;
    // Zero ends the chain of sections.
    std::int64_t prev = 0;
};

std::uint32_t ReferenceNumber(const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    // The mask leaves the bare object number; callers take 0 to mean that there is no reference.
    return ParsePdfReference(text, pos, end, nullptr) & kPdfIndexMask;
}

// The object table, sized by the newest `/Size`: never more entries than
// object numbers or than the document could hold objects.
void SizeObjectTable(PdfDocument& doc, std::int64_t size)
{
    // A file of 100000 bytes gets at most 51024 entries, or kPdfMaxObjects if that is less,
    // whatever /Size claims.
    const std::uint64_t limit = std::min<std::uint64_t>(kPdfMaxObjects, doc.input.Size() / 2 + 1024);
    doc.objectCount = static_cast<std::uint32_t>(std::clamp<std::int64_t>(size, 0, static_cast<std::int64_t>(limit)));
    // Eight bytes per object. IsEmptyEntry counts on new entries reading as zero, and an offset of
    // 0 means that no table exists yet.
    doc.objectTable = doc.context.area.Allocate(std::uint64_t{doc.objectCount} * 8, 8);
}

void ReadFileId(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    InputSpan idText = text;
    const std::uint32_t reference = ReferenceNumber(text, pos, end);
    if (reference != 0) {
        const PdfObjectText body = PdfObjectBody(doc, reference);
        // Returning before fileIdRead is set lets an older section still supply the identifier.
        if (!body.Exists())
            return;
        idText = body.text;
        pos = body.begin;
        end = body.end;
    }
    const std::uint64_t open = FindPdfBytes(idText, pos, end, "[");
    if (open == kPdfNotFound)
        return;
    std::uint64_t after = open + 1;
    // The second string is looked for where the first one ended, which `after` carries over.
    ParsePdfString(idText, after, end, doc.fileId, 16, &after);
    ParsePdfString(idText, after, end, doc.fileId2, 16, &after);
    doc.fileIdRead = true;
}

// Reads the trailer keys in [begin, end); the document-wide ones keep the
// value of the newest section that has them.
void ReadTrailerKeys(PdfDocument& doc, const InputSpan& text, std::uint64_t begin, std::uint64_t end,
                     SectionKeys& keys)
{
    ScanPdfNames(text, begin, end, [&](const PdfName& name) {
        const std::uint64_t at = name.after;
        if (name.hash == kHashW) {
            std::uint64_t pos = FindPdfBytes(text, at, end, "[");
            for (std::int64_t& width : keys.w) {
                if (pos == kPdfNotFound)
                    break;
                const PdfNumber number = ParsePdfInteger(text, pos, end);
                width = number.value;
                // Moving on by at least one byte keeps a width that parses as nothing from holding
                // the next read at the same place.
                pos += std::max<std::uint64_t>(number.consumed, 1);
            }
        } else if (name.hash == kHashIndex) {
            std::uint64_t pos = FindPdfBytes(text, at, end, "[");
            while (pos != kPdfNotFound && pos < end && keys.indexCount < kMaxIndexNumbers) {
                // `pos` rests on the byte before the next number: first the bracket, later the
                // last digit read. For [0 5 20 3] this stores 0, 5, 20 and 3, then stops at the
                // closing bracket, which is no digit.
                const std::uint64_t next = SkipPdfSpace(text, pos + 1, end);
                if (next >= end || !IsPdfDigit(text.U8(next)))
                    break;
                const PdfNumber number = ParsePdfInteger(text, next, end);
                keys.index[keys.indexCount++] = number.value;
                pos = next + number.consumed - 1;
            }
        } else if (name.hash == kHashColumns) {
            keys.columns = ParsePdfInteger(text, at, end).value;
        } else if (name.hash == kHashPrev) {
            keys.prev = ParsePdfInteger(text, at, end).value;
        } else if (name.hash == kHashId && !doc.fileIdRead) {
            // From here on the keys belong to the document. Each is taken only while unset, and
            // since sections are read newest first, the newest value stays.
            ReadFileId(doc, text, at, end);
        } else if (name.hash == kHashRoot && doc.rootObject == 0) {
            doc.rootObject = ReferenceNumber(text, at, end);
        } else if (name.hash == kHashInfo && doc.infoObject == 0) {
            doc.infoObject = ReferenceNumber(text, at, end);
        } else if (name.hash == kHashEncrypt && doc.encryptObject == 0) {
            doc.encryptObject = ReferenceNumber(text, at, end);
        } else if (name.hash == kHashSize && doc.objectTable == 0) {
            // The table is sized once; a larger /Size in an older section does not extend it.
            SizeObjectTable(doc, ParsePdfInteger(text, at, end).value);
        }
        return true;
    });
}

// Tells whether an object number is inside the table and still without a location, which is how
// newer sections keep precedence. The number is checked at 64 bits, since the cast would otherwise
// turn 0x100000001 into object 1.
bool IsEmptyEntry(const PdfDocument& doc, std::uint64_t number)
{
    std::uint32_t location = 0, info = 0;
    return number <= kPdfMaxObjects && GetPdfObjectEntry(doc, static_cast<std::uint32_t>(number), location, info) &&
           location == 0 && info == 0;
}

// The entries of a table section between "xref" and "trailer".
void ReadXrefTable(PdfDocument& doc, std::uint64_t begin, std::uint64_t end)
{
    const InputSpan& text = doc.input;
    std::uint64_t pos = begin;
    for (;;) {
        pos = SkipPdfSpace(text, pos, end);
        if (pos >= end || !IsPdfDigit(text.U8(pos)))
            return;
        // A subsection opens with its first object number and its count: after "3 2" the next two
        // entries describe objects 3 and 4.
        const PdfNumber first = ParsePdfInteger(text, pos, end);
        pos += first.consumed;
        const PdfNumber count = ParsePdfInteger(text, pos, end);
        pos += count.consumed;
        for (std::int64_t i = 0; i < count.value; ++i) {
            pos = SkipPdfSpace(text, pos, end);
            // The count comes from the file and may exceed the entries present; the first byte
            // that is not a digit ends the reading.
            if (pos >= end || !IsPdfDigit(text.U8(pos)))
                return;
            const PdfNumber offset = ParsePdfInteger(text, pos, end);
            pos += offset.consumed;
            // The generation number is stepped over and not kept.
            pos += ParsePdfInteger(text, pos, end).consumed;
            pos = SkipPdfSpace(text, pos, end);
            if (pos >= end)
                return;
            const std::uint8_t type = text.U8(pos++);
            const std::uint64_t number = static_cast<std::uint64_t>(first.value + i);
            // Free entries and offsets that do not fit the table's 32-bit locations are passed
            // over, as are numbers a newer section has already placed.
            if (type != 'f' && offset.value > 0 && offset.value <= 0xFFFFFFFF && IsEmptyEntry(doc, number))
                SetPdfObjectEntry(doc, static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(offset.value), 0);
        }
    }
}

// Big-endian: the bytes 01 2C give 300. A width of 0 gives 0, and widths up to 8 fit the result.
std::uint64_t ReadField(const std::uint8_t* row, std::int64_t width)
{
    std::uint64_t value = 0;
    for (std::int64_t i = 0; i < width; ++i)
        value = value << 8 | row[i];
    return value;
}

// The entries of a cross-reference stream. Returns whether a compressed
// object was recorded.
bool ReadXrefStreamEntries(PdfDocument& doc, const PdfStream& stream, const SectionKeys& keys)
{
    for (const std::int64_t width : keys.w) {
        if (width < 0 || width > 8)
            return false;
    }
    // Besides refusing rows without a type, this makes rowSize at least 1, so the division below
    // cannot be by zero.
    if (keys.w[0] == 0)
        return false;
    const InputSpan decoded = DecodePdfStream(doc, stream, 0, false, kPdfXrefAreaSize);
    const std::uint64_t length = decoded.Size();
    if (length == 0)
        return false;
    // The predictor rewrites the rows in place, so it is given a copy.
    std::uint8_t* data = doc.decodeArea.Reserve(length);
    std::memcpy(data, decoded.At(0, length), length);
    // With a predictor each row starts with a tag byte. Widths 1, 2 and 1 then make rows of 5
    // bytes, and 52 bytes hold 10 rows, the incomplete last one being left out.
    const std::uint64_t tag = keys.columns > 0 ? 1 : 0;
    if (keys.columns > 0)
        ApplyPngUpPredictor(data, static_cast<std::uint64_t>(keys.columns), length);
    const std::uint64_t rowSize = tag + static_cast<std::uint64_t>(keys.w[0] + keys.w[1] + keys.w[2]);
    const std::uint64_t rows = length / rowSize;
    // Without a usable /Index the rows describe the objects from 0 upwards.
    std::int64_t pairs[kMaxIndexNumbers] = {0, static_cast<std::int64_t>(rows)};
    std::uint32_t pairCount = 2;
    if (keys.indexCount >= 2) {
        std::copy(keys.index, keys.index + keys.indexCount, pairs);
        // An odd last number has no partner and is dropped: 5 numbers give 4.
        pairCount = keys.indexCount & ~1u;
    }
    bool compressed = false;
    std::uint64_t row = 0;
    for (std::uint32_t p = 0; p < pairCount && row < rows; p += 2) {
        const std::int64_t count = pairs[p + 1] == 0 ? static_cast<std::int64_t>(rows) : pairs[p + 1];
        // `row` runs on across the pairs while `i` starts again. For [0 5 20 3], rows 0 to 4 are
        // objects 0 to 4 and rows 5 to 7 are objects 20 to 22.
        for (std::int64_t i = 0; i < count && row < rows; ++i, ++row) {
            const std::uint8_t* fields = data + row * rowSize + tag;
            const std::uint64_t type = ReadField(fields, keys.w[0]);
            const std::uint64_t field2 = ReadField(fields + keys.w[0], keys.w[1]);
            const std::uint64_t field3 = ReadField(fields + keys.w[0] + keys.w[1], keys.w[2]);
            const std::uint64_t number = static_cast<std::uint64_t>(pairs[p] + i);
            // For type 1 the second field is a file offset; for type 2 it is the number of the
            // object stream that holds the object, and the third field is the index in it.
            if ((type != 1 && type != 2) || field2 == 0 || field2 > 0xFFFFFFFF || !IsEmptyEntry(doc, number))
                continue;
            if (type == 1) {
                SetPdfObjectEntry(doc, static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(field2), 0);
            } else {
                // The location is an object number here, not an offset; kPdfCompressed marks the
                // difference for later passes.
                SetPdfObjectEntry(doc, static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(field2),
                                  kPdfCompressed | static_cast<std::uint32_t>(field3 & kPdfIndexMask));
                compressed = true;
            }
        }
    }
    return compressed;
}

// One section at `offset`; returns the `/Prev` offset (0: none) and tells
// whether compressed objects were recorded.
std::int64_t ReadSection(PdfDocument& doc, std::uint64_t offset, bool& compressed)
{
    const InputSpan& text = doc.input;
    SectionKeys keys;
    if (offset >= text.Size())
        return 0;
    // A digit means an object header, and so a cross-reference stream; otherwise the section has
    // to start with the xref keyword.
    if (IsPdfDigit(text.U8(offset))) {
        const PdfStream stream = LocatePdfStreamAt(doc, text, offset, text.Size());
        if (!stream.found)
            return 0;
        // The keys come first: the row widths are needed to read the entries, and /Size creates
        // the table that receives them.
        ReadTrailerKeys(doc, text, stream.dictBegin, stream.dictEnd, keys);
        compressed |= ReadXrefStreamEntries(doc, stream, keys);
        return keys.prev;
    }
    if (!PdfBytesAt(text, offset, text.Size(), "xref"))
        return 0;
    const std::uint64_t trailer = FindPdfBytes(text, offset, text.Size(), "trailer");
    if (trailer == kPdfNotFound)
        return 0;
    const std::uint64_t open = FindPdfBytes(text, trailer, text.Size(), "<<");
    const std::uint64_t close = open == kPdfNotFound ? kPdfNotFound : FindPdfDictionaryEnd(text, open, text.Size());
    if (close == kPdfNotFound)
        return 0;
    ReadTrailerKeys(doc, text, open, close, keys);
    // Read after the trailer although it stands before it in the file, because the first /Size has
    // to create the table. The offset skips the four letters of the keyword.
    ReadXrefTable(doc, offset + 4, trailer);
    return keys.prev;
}

// Moves every recorded location onto its object header, dropping those
// that point at none; returns the lowest location kept (0: none).
std::uint32_t RepairLocations(PdfDocument& doc)
{
    std::uint32_t lowest = 0;
    for (std::uint32_t number = 0; number < doc.objectCount; ++number) {
        std::uint32_t location = 0, info = 0;
        GetPdfObjectEntry(doc, number, location, info);
        // The location of a compressed object is a stream number and must not be moved like a file
        // offset.
        if (info != 0 || location == 0)
            continue;
        // Below 9 a location points into the file header; 9 is the first
        // object of a file without a comment line after its header.
        const std::uint64_t header = location < 9 ? kPdfNotFound : FindObjectHeader(doc.input, location);
        const std::uint32_t found = header == kPdfNotFound ? 0 : static_cast<std::uint32_t>(header);
        SetPdfObjectEntry(doc, number, found, 0);
        if (found != 0 && (lowest == 0 || found < lowest))
            lowest = found;
    }
    return lowest;
}

// The start of the "N G obj" header whose keyword is at `keyword`, or
// none.
std::uint64_t HeaderBefore(const InputSpan& text, std::uint64_t keyword)
{
    std::uint64_t at = keyword;
    // Walks back over the generation and then the object number, each with the white space behind
    // it. In "12 0 obj" this ends at the 1; "endobj" fails at once, having no space before its
    // last three letters.
    for (int field = 0; field < 2; ++field) {
        const std::uint64_t digitsEnd = at;
        while (at > 0 && IsPdfSpace(text.U8(at - 1)))
            --at;
        if (at == digitsEnd)
            return kPdfNotFound;
        const std::uint64_t spaceStart = at;
        while (at > 0 && IsPdfDigit(text.U8(at - 1)))
            --at;
        if (at == spaceStart)
            return kPdfNotFound;
    }
    // Digits joined to other text, as in x12, are no object number.
    if (at > 0 && !IsPdfSpace(text.U8(at - 1)) && text.U8(at - 1) != '>' && text.U8(at - 1) != '%')
        return kPdfNotFound;
    // The forward parser has to accept the header at the same place.
    return FindObjectHeader(text, at) == at ? at : kPdfNotFound;
}

// Whether the cross-reference leads to the catalog.
bool CrossReferenceSound(const PdfDocument& doc)
{
    // A catalog inside an object stream passes too, since its location is the number of that
    // stream.
    std::uint32_t location = 0, info = 0;
    return doc.objectTable != 0 && doc.rootObject != 0 && GetPdfObjectEntry(doc, doc.rootObject, location, info) &&
           location != 0;
}

// A cross-reference that is missing or leads nowhere is rebuilt from the
// object headers in the file (a later definition of a number wins); the
// last trailer gives the catalog, or else the object whose type is Catalog.
void RebuildCrossReference(PdfDocument& doc)
{
    const InputSpan& text = doc.input;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> headers;
    std::uint64_t highest = 0;
    for (std::uint64_t at = FindPdfBytes(text, 0, text.Size(), "obj"); at != kPdfNotFound;
         at = FindPdfBytes(text, at + 3, text.Size(), "obj")) {
        // Rules out longer words such as "object".
        if (at + 3 < text.Size() && !IsPdfSpace(text.U8(at + 3)) && text.U8(at + 3) != '<' && text.U8(at + 3) != '[')
            continue;
        const std::uint64_t header = HeaderBefore(text, at);
        if (header == kPdfNotFound)
            continue;
        const std::int64_t number = ParsePdfInteger(text, header, at).value;
        if (number <= 0 || static_cast<std::uint64_t>(number) >= kPdfMaxObjects)
            continue;
        headers.emplace_back(static_cast<std::uint32_t>(number), header);
        highest = std::max<std::uint64_t>(highest, static_cast<std::uint64_t>(number));
    }
    // With no headers to build from, the document is left as it was.
    if (headers.empty() || highest > std::numeric_limits<std::uint32_t>::max() / 8)
        return;
    // Replaces any earlier table. Entries are indexed from 0, so a highest number of 40 needs 41
    // of them.
    SizeObjectTable(doc, static_cast<std::int64_t>(highest) + 1);
    // The headers are in file order, so a later definition overwrites an earlier one. The size
    // limit may have made the table smaller than the highest number, hence the check.
    for (const auto& [number, header] : headers) {
        if (number < doc.objectCount)
            SetPdfObjectEntry(doc, number, static_cast<std::uint32_t>(std::min<std::uint64_t>(header, UINT32_MAX)), 0);
    }
    // ReadTrailerKeys only fills keys that are still 0, so the old values have to go first.
    doc.rootObject = doc.infoObject = doc.encryptObject = 0;
    // Seven bytes before the end is the last place where the keyword still fits.
    const std::uint64_t trailer = FindPdfBytesBackward(text, text.Size() >= 7 ? text.Size() - 7 : 0, "trailer");
    if (trailer != kPdfNotFound) {
        const std::uint64_t open = FindPdfBytes(text, trailer, text.Size(), "<<");
        const std::uint64_t close = open == kPdfNotFound ? kPdfNotFound : FindPdfDictionaryEnd(text, open, text.Size());
        SectionKeys keys;
        if (close != kPdfNotFound)
            ReadTrailerKeys(doc, text, open, close, keys);
    }
    if (CrossReferenceSound(doc))
        return;
    doc.rootObject = 0;
    // The loop does not stop at a match, so the last catalog in the file is the one used.
    for (const auto& [number, header] : headers) {
        const PdfObjectText body = PdfObjectBody(doc, number);
        bool catalog = false;
        if (body.Exists()) {
            ScanPdfNames(body.text, body.begin, body.end, [&](const PdfName& name) {
                // Depth 1 is the object's own dictionary; a /Type in a nested one does not count.
                if (name.depth == 1 && name.hash == HashName("Type")) {
                    const std::uint64_t at = SkipPdfSpace(body.text, name.after, body.end);
                    std::uint64_t length = 0;
                    // Cutting the text at the end of the body keeps the name inside it, and
                    // starting the cut at 0 keeps the positions valid.
                    catalog = at < body.end && body.text.U8(at) == '/' &&
                              HashPdfName(body.text.Sub(0, body.end), at + 1, length) == HashName("Catalog");
                }
                return !catalog;
            });
        }
        if (catalog)
            doc.rootObject = number;
    }
}

// Stores an object from an object stream as if it stood in the file, with header and endobj, and
// points its table entry at the copy. The text is preceded by its length in 4 bytes. Object 12
// with 20 bytes has a header of 9 bytes and a text of 37, so 41 bytes are allocated.
void Materialise(PdfDocument& doc, std::uint32_t number, const InputSpan& bytes)
{
    // The largest 32-bit number makes 17 characters, which fit with the terminating zero.
    char header[24];
    const int headerLength = std::snprintf(header, sizeof header, "%u 0 obj\r", number);
    const std::uint64_t textLength = static_cast<std::uint64_t>(headerLength) + bytes.Size() + 8;
    WorkArea& area = doc.context.area;
    const std::uint64_t copy = area.Allocate(4 + textLength, 4);
    // Both values are stored in 32 bits, so larger ones raise a fault instead of being cut.
    if (copy > 0xFFFFFFFF || textLength > 0xFFFFFFFF)
        RaiseConversionFault();
    area.PutU32(copy, static_cast<std::uint32_t>(textLength));
    std::uint8_t* out = area.Bytes(copy + 4, textLength);
    std::memcpy(out, header, static_cast<std::size_t>(headerLength));
    if (bytes.Size())
        std::memcpy(out + headerLength, bytes.At(0, bytes.Size()), bytes.Size());
    std::memcpy(out + headerLength + bytes.Size(), "\rendobj\r", 8);
    // The flag marks the location as one in the work area, not in the file.
    SetPdfObjectEntry(doc, number, static_cast<std::uint32_t>(copy), kPdfMaterialised);
}

}  // namespace

void ExtractObjectStream(PdfDocument& doc, std::uint32_t number)
{
    const PdfStream stream = LocatePdfStream(doc, number);
    if (!stream.found)
        return;
    std::int64_t first = 0, count = 0;
    ScanPdfNames(stream.text, stream.dictBegin, stream.dictEnd, [&](const PdfName& name) {
        // Only the stream's own dictionary counts, not those nested in it.
        if (name.depth != 1)
            return true;
        if (name.hash == kHashFirst)
            first = ReadPdfIntegerValue(doc, stream.text, name.after, stream.dictEnd);
        else if (name.hash == kHashN)
            count = ReadPdfIntegerValue(doc, stream.text, name.after, stream.dictEnd);
        return true;
    });
    // Small streams may expand further than large ones: 1000 bytes get room for 64000, 100000
    // bytes for 1600000. A length of 0 gives no measure, so a fixed size is used.
    const std::uint64_t capacity = stream.length == 0                 ? kPdfXrefAreaSize
                                   : stream.length < kObjectStreamSmall ? 64 * stream.length
                                                                        : 16 * stream.length;
    const InputSpan data = DecodePdfStream(doc, stream, number, true, capacity);
    // /First is where the objects begin; the number pairs stand before it.
    if (first <= 0 || static_cast<std::uint64_t>(first) > data.Size())
        return;
    const std::uint64_t dataStart = static_cast<std::uint64_t>(first);
    // Keeps a huge /N from driving the loop: the pairs have to fit in the dataStart bytes before
    // the objects.
    count = std::min<std::int64_t>(count, static_cast<std::int64_t>(dataStart / 2));
    std::uint64_t pos = 0;
    std::int64_t objectNumber = -1, objectOffset = 0;
    // An object ends where the next begins, so each is stored one round late and there is one
    // round more than objects. With pairs "11 0 12 30", object 11 is bytes 0 to 30, stored in
    // round two, and object 12 runs from 30 to the end of the data, stored in round three.
    for (std::int64_t i = 0; i <= count; ++i) {
        std::int64_t nextNumber = -1, nextOffset = static_cast<std::int64_t>(data.Size() - dataStart);
        if (i < count) {
            const PdfNumber numberField = ParsePdfInteger(data, pos, dataStart);
            const PdfNumber offsetField = ParsePdfInteger(data, pos + numberField.consumed, dataStart);
            pos += numberField.consumed + offsetField.consumed;
            nextNumber = numberField.value;
            nextOffset = offsetField.value;
        }
        std::uint32_t location = 0, info = 0;
        // Offsets must not run backwards or past the data, and the table must still place the
        // object in this very stream; one that a newer section defines elsewhere is left alone.
        if (objectNumber >= 0 && objectOffset >= 0 && objectOffset <= nextOffset && dataStart + nextOffset <= data.Size() &&
            GetPdfObjectEntry(doc, static_cast<std::uint32_t>(std::min<std::int64_t>(objectNumber, kPdfMaxObjects)),
                              location, info) &&
            (info & kPdfCompressed) && location == number) {
            Materialise(doc, static_cast<std::uint32_t>(objectNumber),
                        data.Sub(dataStart + objectOffset, static_cast<std::uint64_t>(nextOffset - objectOffset)));
        }
        objectNumber = nextNumber;
        objectOffset = nextOffset;
    }
}

void ReadPdfCrossReference(PdfDocument& doc)
{
    const InputSpan& text = doc.input;
    if (text.Size() < 4)
        return;
    const std::uint64_t startxref = FindPdfBytesBackward(text, text.Size() - 4, "startxref");
    // The number follows the nine letters of the keyword. Without the keyword the offset is 0, no
    // section is read, and the table is rebuilt.
    std::int64_t offset = startxref == kPdfNotFound ? 0 : ParsePdfInteger(text, startxref + 9, text.Size()).value;
    std::vector<std::int64_t> seen;
    bool compressed = false;
    // A /Prev that leads back to a section already read ends the chain.
    while (offset > 0 && seen.size() < kMaxSections &&
           std::find(seen.begin(), seen.end(), offset) == seen.end()) {
        seen.push_back(offset);
        offset = ReadSection(doc, static_cast<std::uint64_t>(offset), compressed);
    }
    // Has to come before the check below, which can only notice a catalog offset that leads to no
    // header once it has been set to 0.
    std::uint32_t lowest = RepairLocations(doc);
    if (!CrossReferenceSound(doc)) {
        // The rebuilt table holds only objects found in the file itself, so there are no streams
        // to unpack, and a lowest location of 0 skips the linearization hints.
        compressed = false;
        lowest = 0;
        RebuildCrossReference(doc);
    }
    SetupPdfEncryption(doc);
    if (doc.locked)
        return;
    for (std::uint32_t number = 0; compressed && number < doc.objectCount; ++number) {
        std::uint32_t location = 0, info = 0;
        GetPdfObjectEntry(doc, number, location, info);
        std::uint32_t streamLocation = 0, streamInfo = 0;
        // `location` is the number of the holding stream, so this looks up that stream's own
        // entry. Many objects share a stream; the flag there makes sure that it is unpacked once.
        if (!(info & kPdfCompressed) || !GetPdfObjectEntry(doc, location, streamLocation, streamInfo) ||
            (streamInfo & kPdfStreamRead))
            continue;
        ExtractObjectStream(doc, location);
        // Set whether or not the stream gave anything, so one that fails is not decoded again for
        // each of its objects.
        SetPdfObjectEntry(doc, location, streamLocation, streamInfo | kPdfStreamRead);
    }
    // Objects whose stream gave nothing stay absent.
    for (std::uint32_t number = 0; compressed && number < doc.objectCount; ++number) {
        std::uint32_t location = 0, info = 0;
        GetPdfObjectEntry(doc, number, location, info);
        if (info & kPdfCompressed)
            SetPdfObjectEntry(doc, number, 0, 0);
    }
    if (lowest != 0)
        ReadLinearizationHints(doc, lowest);
}
