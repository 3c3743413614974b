#include "docconv/ZipPackage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlPresentation.h"
#include "docconv/OfficeXmlSpreadsheet.h"
#include "docconv/OfficeXmlWord.h"
#include "docconv/OpenDocument.h"
#include "docconv/StreamDecoders.h"

namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint64_t kEndRecordSize = 22;
constexpr std::uint64_t kCentralHeaderSize = 46;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// The parts of a package take the room their entries declare, up to 512 MB
// in all (lazily committed, so only what they fill costs memory): the
// longest office documents hold a few hundred megabytes of XML. A package
// whose parts declare more is damaged (a bomb): it is refused before any
// part beyond the bound is inflated.
constexpr std::uint64_t kPartRoomCap = std::uint64_t{512} << 20;
// Parts read together up to this much are read however far they inflate: a
// sound document of one text repeated inflates its XML a thousand times
// over. Beyond it a part may inflate to so many times its compressed size:
// office XML inflates some five to thirty times, a bomb a thousand, so a
// bomb is refused before it is inflated.
constexpr std::uint64_t kAnyRatioRoom = std::uint64_t{64} << 20;
constexpr std::uint64_t kBombRatio = 100;
constexpr std::uint64_t kPartSlack = 16;

struct KnownPart {
    std::uint32_t hash;
    PackagePartSlot slot;
};

constexpr KnownPart kKnownParts[] = {
    {HashName("word/document.xml"), kPartDocument},
    {HashName("word/header1.xml"), kPartHeader},
    {HashName("word/footer1.xml"), kPartFooter},
    {HashName("word/numbering.xml"), kPartNumbering},
    {HashName("styles.xml"), kPartStyles},
    {HashName("word/styles.xml"), kPartStyles},
    {HashName("xl/styles.xml"), kPartStyles},
    {HashName("xl/workbook.xml"), kPartWorkbook},
    {HashName("xl/sharedStrings.xml"), kPartSharedStrings},
    {HashName("ppt/presentation.xml"), kPartPresentation},
    {HashName("content.xml"), kPartContent},
    {HashName("mimetype"), kPartMimetype},
};

// The record nearest the end wins; the first byte of the input is never
// taken for one.
bool FindEndRecord(const InputSpan& input, std::uint64_t& record)
{
    if (input.Size() <= kEndRecordSize)
        return false;
    for (std::uint64_t at = input.Size() - kEndRecordSize; at > 0; --at) {
        if (input.U32(at) == kEndSignature) {
            record = at;
            return true;
        }
    }
    return false;
}

// The entries of the central directory at `record`'s directory. False
// when the directory is damaged: a header outside the input or without its
// signature, a local header that is not one, or fewer entries than counted.
bool ReadCentralDirectory(const InputSpan& input, std::uint64_t record, std::vector<ZipEntry>& entries)
{
    std::uint64_t header = input.U32(record + 16);
    const std::uint32_t count = input.U16(record + 10);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!input.Contains(header, kCentralHeaderSize) || input.U32(header) != kCentralSignature)
            return false;
        const std::uint64_t nameLength = input.U16(header + 28);
        if (!input.Contains(header + kCentralHeaderSize, nameLength))
            return false;
        ZipEntry entry;
        entry.nameHash = HashBytes(input.At(header + kCentralHeaderSize, nameLength), nameLength);
        entry.compressedSize = input.U32(header + 20);
        entry.size = input.U32(header + 24);
        entry.local = input.U32(header + 42);
        if (!input.Contains(entry.local, kLocalHeaderSize) || input.U32(entry.local) != kLocalSignature)
            return false;
        entries.push_back(entry);
        header += kCentralHeaderSize + nameLength + input.U16(header + 30) + input.U16(header + 32);
    }
    return true;
}

// The sizes a data descriptor after the data at `data` gives: the first
// "PK\x07\x08" record whose compressed size is the distance to it.
bool ReadDataDescriptor(const InputSpan& input, std::uint64_t data, ZipEntry& entry)
{
    static const std::uint8_t kSignature[4] = {'P', 'K', 7, 8};
    for (std::uint64_t at = data; at + 16 <= input.Size(); ++at) {
        const void* hit = ::memmem(input.At(at, input.Size() - at), input.Size() - at, kSignature, 4);
        if (!hit)
            return false;
        at += static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(hit) - input.At(at, 1));
        if (at + 16 <= input.Size() && input.U32(at + 8) == at - data) {
            entry.compressedSize = at - data;
            entry.size = input.U32(at + 12);
            return true;
        }
    }
    return false;
}

// The entries of the local headers, front to back, for an archive whose
// directory is damaged; an entry whose sizes follow its data takes them
// from its data descriptor.
void ReadLocalHeaders(const InputSpan& input, std::vector<ZipEntry>& entries)
{
    static const std::uint8_t kSignature[4] = {'P', 'K', 3, 4};
    for (std::uint64_t at = 0; at + kLocalHeaderSize <= input.Size();) {
        const void* hit = ::memmem(input.At(at, input.Size() - at), input.Size() - at, kSignature, 4);
        if (!hit)
            return;
        at += static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(hit) - input.At(at, 1));
        if (!input.Contains(at, kLocalHeaderSize))
            return;
        const std::uint64_t nameLength = input.U16(at + 26);
        const std::uint64_t data = at + kLocalHeaderSize + nameLength + input.U16(at + 28);
        ZipEntry entry;
        entry.local = at;
        entry.compressedSize = input.U32(at + 18);
        entry.size = input.U32(at + 22);
        const bool described = (input.U16(at + 6) & 8) != 0 && data <= input.Size() && ReadDataDescriptor(input, data, entry);
        if (((input.U16(at + 6) & 8) != 0 && !described) || !input.Contains(data, entry.compressedSize) ||
            !input.Contains(at + kLocalHeaderSize, nameLength)) {
            at += 4;
            continue;
        }
        entry.nameHash = HashBytes(input.At(at + kLocalHeaderSize, nameLength), nameLength);
        entries.push_back(entry);
        at = data + entry.compressedSize;
    }
}

bool Present(const ConversionContext& context, PackagePartSlot slot)
{
    return context.package.parts[slot].Size() != 0;
}

bool RunPackageReader(ConversionContext& context)
{
    if (Present(context, kPartDocument))
        return ConvertWordPackage(context);
    if (Present(context, kPartWorkbook))
        return ConvertSpreadsheetPackage(context);
    if (Present(context, kPartPresentation))
        return ConvertPresentationPackage(context);
    if (Present(context, kPartContent))
        return ConvertOpenDocument(context);
    return false;
}

}  // namespace

std::uint64_t DeclaredPackageSize(const InputSpan& input)
{
    std::uint64_t record;
    std::vector<ZipEntry> entries;
    if (!FindEndRecord(input, record))
        return 0;
    ReadCentralDirectory(input, record, entries);
    std::uint64_t total = 0;
    for (const ZipEntry& entry : entries)
        total = std::min(kPartRoomCap, total + entry.size);
    return total;
}

void ExtractZipEntry(ConversionContext& context, const ZipEntry& entry, InputSpan& slot)
{
    const InputSpan& input = context.input;
    slot = InputSpan();
    const std::uint64_t compressedSize = entry.compressedSize;
    const std::uint64_t size = entry.size;
    const std::uint64_t local = entry.local;
    if (!input.Contains(local, kLocalHeaderSize))
        return;
    const std::uint16_t method = input.U16(local + 8);
    const std::uint64_t data = local + kLocalHeaderSize + input.U16(local + 26) + input.U16(local + 28);
    if (method != kStored && method != kDeflated)
        return;
    const std::uint64_t dataSize = method == kStored ? size : compressedSize;
    if (!input.Contains(data, dataSize))
        return;
    // The block holds the part, one byte more to notice a stream that runs
    // past its declared size, and the zero byte that ends the part.
    WorkArea& parts = *context.package.partArea;
    if (size + 2 > parts.Size() - parts.FreeOffset()) {
        // Nothing of a part beyond the package's bound is inflated.
        if (context.package.bounded)
            RaiseConversionFault();
        return;
    }
    const std::uint64_t taken = parts.FreeOffset() - WorkArea::kHeaderSize;
    if (method == kDeflated && taken + size > kAnyRatioRoom && size / kBombRatio > compressedSize)
        RaiseConversionFault();
    const std::uint64_t block = parts.Allocate(size + 2);
    std::uint8_t* bytes = parts.Bytes(block, size + 2);
    std::uint64_t produced = size;
    if (method == kStored) {
        std::memcpy(bytes, input.At(data, size), size);
    } else {
        produced = InflateStream(input.Sub(data, dataSize), bytes, size + 1, false);
        if (produced > size || (produced == 0 && size != 0))
            return;
    }
    slot = InputSpan(bytes, produced);
}

bool FindZipEntry(std::uint32_t nameHash, InputSpan& slot, ConversionContext& context)
{
    for (const ZipEntry& entry : context.package.entries) {
        if (entry.nameHash == nameHash) {
            ExtractZipEntry(context, entry, slot);
            return true;
        }
    }
    return false;
}

bool ConvertZipPackage(ConversionContext& context, bool& converted)
{
    const InputSpan& input = context.input;
    std::uint64_t record;
    converted = false;
    PackageFields& package = context.package;
    package.entries.clear();
    const bool directory = FindEndRecord(input, record);
    if (!directory || !ReadCentralDirectory(input, record, package.entries)) {
        package.entries.clear();
        ReadLocalHeaders(input, package.entries);
        if (!directory && package.entries.empty())
            return false;
    }
    std::uint64_t room = WorkArea::kHeaderSize;
    for (const ZipEntry& entry : package.entries)
        room += entry.size + kPartSlack;
    const std::uint64_t limit = WorkArea::kHeaderSize + kPartRoomCap;
    package.bounded = room > limit;
    room = std::min(room, limit);
    WorkArea partArea;
    if (!partArea.Commit(std::max<std::uint64_t>(room, 4096)))
        return true;
    package.partArea = &partArea;
    for (const ZipEntry& entry : package.entries) {
        for (const KnownPart& known : kKnownParts) {
            if (known.hash == entry.nameHash)
                ExtractZipEntry(context, entry, package.parts[known.slot]);
        }
    }
    converted = RunPackageReader(context);
    if (converted && package.slideCount > 0 && context.docKind == kDocUnknown)
        context.docKind = kDocPowerPoint;
    if (converted && context.docKind == kDocUnknown)
        context.docKind = kDocOtherPackage;
    // The parts go with their area.
    std::fill(std::begin(package.parts), std::end(package.parts), InputSpan());
    package.partArea = nullptr;
    package.entries.clear();
    return true;
}
