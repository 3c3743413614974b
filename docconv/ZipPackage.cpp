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
constexpr std::uint64_t kEndRecordSize = 22;
constexpr std::uint64_t kCentralHeaderSize = 46;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// The parts of a package may take this many times the work area (lazily
// committed, so only what they fill costs memory); an archive that declares
// more (a bomb) gets its further parts refused.
constexpr std::uint64_t kPartRoomFactor = 2;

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

// Calls `visit` (header offset, name hash) for each central-directory
// header until it returns false; a header or name outside the input ends
// the walk.
template <typename Visit>
void ForEachEntry(const ConversionContext& context, Visit visit)
{
    const InputSpan& input = context.input;
    std::uint64_t header = context.package.zipCentralDir;
    for (std::uint32_t i = 0; i < context.package.zipEntryCount; ++i) {
        if (!input.Contains(header, kCentralHeaderSize))
            return;
        const std::uint64_t nameLength = input.U16(header + 28);
        if (!input.Contains(header + kCentralHeaderSize, nameLength))
            return;
        if (!visit(header, HashBytes(input.At(header + kCentralHeaderSize, nameLength), nameLength)))
            return;
        header += kCentralHeaderSize + nameLength + input.U16(header + 30) + input.U16(header + 32);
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

void ExtractZipEntry(ConversionContext& context, std::uint64_t header, InputSpan& slot)
{
    const InputSpan& input = context.input;
    slot = InputSpan();
    if (!input.Contains(header, kCentralHeaderSize))
        return;
    const std::uint64_t compressedSize = input.U32(header + 20);
    const std::uint64_t size = input.U32(header + 24);
    const std::uint64_t local = input.U32(header + 42);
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
    if (size + 2 > parts.Size() - parts.FreeOffset())
        return;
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
    bool found = false;
    ForEachEntry(context, [&](std::uint64_t header, std::uint32_t hash) {
        if (hash != nameHash)
            return true;
        ExtractZipEntry(context, header, slot);
        found = true;
        return false;
    });
    return found;
}

bool ConvertZipPackage(ConversionContext& context, bool& converted)
{
    const InputSpan& input = context.input;
    std::uint64_t record;
    converted = false;
    if (!FindEndRecord(input, record))
        return false;
    PackageFields& package = context.package;
    const std::uint64_t centralDir = input.U32(record + 16);
    const std::uint64_t fits = centralDir <= input.Size() ? (input.Size() - centralDir) / kCentralHeaderSize : 0;
    package.zipEntryCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(input.U16(record + 10), fits));
    package.zipCentralDir = centralDir;
    WorkArea partArea;
    if (!partArea.Commit(context.area.Size() * kPartRoomFactor))
        return true;
    package.partArea = &partArea;
    ForEachEntry(context, [&](std::uint64_t header, std::uint32_t hash) {
        for (const KnownPart& known : kKnownParts) {
            if (known.hash == hash)
                ExtractZipEntry(context, header, package.parts[known.slot]);
        }
        return true;
    });
    converted = RunPackageReader(context);
    if (converted && package.slideCount > 0 && context.docKind == kDocUnknown)
        context.docKind = kDocPowerPoint;
    if (converted && context.docKind == kDocUnknown)
        context.docKind = kDocOtherPackage;
    // The parts go with their area.
    std::fill(std::begin(package.parts), std::end(package.parts), InputSpan());
    package.partArea = nullptr;
    return true;
}
