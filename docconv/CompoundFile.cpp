/*
 * Reads the container of a binary Office document and leaves in the shared context where its known
 * streams lie. OpenCompoundFile drives the work: it takes the header fields, gathers the FAT,
 * MiniFAT, mini stream and directory sector numbers into tables in the work area, then walks the
 * directory and reads the summary. The order matters, because following a chain needs the FAT
 * table and reading a small stream needs the mini tables. Afterwards the stream functions turn a
 * start sector and an offset into document positions or into a copy in the work area.
 */
#include "docconv/CompoundFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint64_t kSector = 512;
constexpr std::uint64_t kMiniSector = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
// The header's list runs from 0x4C to the end of the first 512 bytes: 76 + 109 * 4 = 512. A
// further list sector holds 127 numbers, and its last word, at 508, links to the next one.
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kDifatEntriesPerSector = 127;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint64_t kEntrySize = 128;
constexpr std::uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Numbers from 0xFFFFFFFA up mark chain ends, free sectors and table sectors.
bool IsChainEnd(std::uint32_t sector)
{
    return sector >= 0xFFFFFFFA;
}

std::uint64_t RegularOffset(std::uint32_t sector)
{
    // The header takes the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048. The
    // sum is made in 64 bits, so even the largest sector number cannot wrap to 0, which
    // SectorOffset uses for "no place".
    return (std::uint64_t{sector} + 1) * kSector;
}

const AreaArray& ChainFor(const ConversionContext& context, std::uint32_t sectorSize)
{
    return sectorSize == kMiniSector ? context.compound.miniFatSectors : context.compound.fatSectors;
}

// How many sectors of `sectorSize` a walk may visit.
std::uint64_t VisitLimit(const ConversionContext& context, std::uint32_t sectorSize)
{
    // The limit counts 512-byte sectors, and each holds eight of 64 bytes, so a walk over small
    // sectors gets eight times as many visits.
    return std::uint64_t{context.compound.sectorLimit} * (kSector / sectorSize);
}

// Takes a table of at most `limit` words and fills it along the chain from
// `start` through the FAT.
AreaArray CollectChain(ConversionContext& context, std::uint32_t start, std::uint32_t limit)
{
    // Room is taken for `limit` words at once, while `count` tells how many the chain filled. A
    // chain that loops back on itself stops at `limit`. The FAT table must be complete before this
    // runs, since NextSector looks every link up in it.
    AreaArray table{context.area.Allocate(std::uint64_t{limit} * 4, 4), 0};
    for (std::uint32_t sector = start; table.count < limit && !IsChainEnd(sector);
         sector = NextSector(context, sector, context.compound.fatSectors)) {
        context.area.PutU32(table.offset + std::uint64_t{table.count} * 4, sector);
        ++table.count;
    }
    return table;
}

// Lists the sectors that hold the FAT: up to 109 numbers come from the header, the rest from
// linked list sectors. With 300 FAT sectors, 109 come from the header, 127 from the first list
// sector and 64 from the second. A count of zero raises, because no chain could be followed
// without a FAT.
void ReadFatSectorTable(ConversionContext& context)
{
    CompoundFileFields& cfb = context.compound;
    const InputSpan& input = context.input;
    if (cfb.fatSectorCount == 0)
        RaiseConversionFault();
    // A file cannot have more FAT sectors than sectors.
    const std::uint32_t wanted = std::min(cfb.fatSectorCount, cfb.sectorLimit);
    AreaArray& table = cfb.fatSectors;
    table.offset = context.area.Allocate(std::uint64_t{wanted} * 4, 4);
    const auto add = [&](std::uint32_t sector) {
        context.area.PutU32(table.offset + std::uint64_t{table.count} * 4, sector);
        ++table.count;
    };
    for (std::uint32_t i = 0; i < std::min(wanted, kHeaderDifatEntries); ++i)
        add(input.U32(0x4C + std::uint64_t{i} * 4));
    for (std::uint32_t visits = 0; table.count < wanted && !IsChainEnd(cfb.difatNextSector) &&
                                   visits < cfb.sectorLimit;
         ++visits) {
        const std::uint64_t at = RegularOffset(cfb.difatNextSector);
        for (std::uint32_t i = 0; i < kDifatEntriesPerSector && table.count < wanted; ++i)
            add(input.U32(at + std::uint64_t{i} * 4));
        cfb.difatNextSector = input.U32(at + 508);
    }
}

// `lastWins` decides between several entries for one slot: true lets a later visited entry replace
// the earlier, false keeps the first that has a size.
struct NamePrefix {
    const char16_t* prefix;
    CompoundStreamSlot slot;
    bool lastWins;
};

// Matching is case-sensitive and by prefix. No prefix here begins another, so the order of the
// rows does not matter. Three spellings share the workbook slot.
const NamePrefix kKnownStreams[] = {
    {u"Word", kStreamWordDocument, false}, {u"Da", kStreamData, true},        {u"0T", kStream0Table, false},
    {u"1T", kStream1Table, false},         {u"Work", kStreamWorkbook, true},  {u"WORK", kStreamWorkbook, true},
    {u"Book", kStreamWorkbook, true},      {u"Po", kStreamPowerPoint, true},  {u"Cu", kStreamCurrentUser, true},
    {u"\u0005Sum", kStreamSummary, true},  {u"Text", kStreamText, true},
};

bool NameStartsWith(const InputSpan& input, std::uint64_t entry, const char16_t* prefix)
{
    for (std::uint64_t i = 0; prefix[i]; ++i)
        if (input.U16(entry + 2 * i) != prefix[i])
            return false;
    return true;
}

// A stream in regular sectors cannot hold more bytes than the file: one
// declared larger (a damaged entry) is read up to the file's end, the rest
// reading as zeros. It stays in regular sectors.
std::uint32_t ReadableSize(const InputSpan& input, std::uint32_t declared)
{
    // The lower bound of 4096 keeps a clamped stream in regular sectors, since ReadWholeStream
    // chooses the sector size from this number. In a file of 3000 bytes, a declared 100000 becomes
    // 4096; 3000 would send the read to the mini stream.
    if (declared < kMiniStreamCutoff || declared <= input.Size())
        return declared;
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(kMiniStreamCutoff, input.Size()));
}

void NoteStream(ConversionContext& context, std::uint64_t entry)
{
    const InputSpan& input = context.input;
    for (const NamePrefix& known : kKnownStreams) {
        if (!NameStartsWith(input, entry, known.prefix))
            continue;
        CompoundStream& stream = context.compound.streams[known.slot];
        if (stream.size == 0 || known.lastWins)
            stream = {input.U32(entry + 0x74), ReadableSize(input, input.U32(entry + 0x78))};
        return;
    }
}

}  // namespace

// Each table sector holds 128 links of four bytes. For sector 300 the link is in the third table
// sector (300 / 128 = 2), at byte 44 * 4 = 176. The MiniFAT is itself kept in regular sectors, so
// the same arithmetic serves both tables.
std::uint32_t NextSector(const ConversionContext& context, std::uint32_t sector, const AreaArray& chain)
{
    if (sector / 128 >= chain.count)
        return kEndOfChain;
    return context.input.U32(RegularOffset(chain.Get(context.area, sector / 128)) + (sector % 128) * 4);
}

std::uint64_t SectorOffset(const ConversionContext& context, std::uint32_t sector, std::uint32_t sectorSize)
{
    if (sectorSize == kSector)
        return RegularOffset(sector);
    const AreaArray& mini = context.compound.miniStreamSectors;
    if (sector / 8 >= mini.count)
        return 0;
    // Eight small sectors fill one regular sector of the mini stream. Small sector 19 is number 3
    // in the stream's third regular sector; if that is sector 10, the place is (11 * 8 + 3) * 64 =
    // 5824.
    return ((std::uint64_t{mini.Get(context.area, sector / 8)} + 1) * 8 + sector % 8) * kMiniSector;
}

std::uint64_t ReadStream(ConversionContext& context, std::uint32_t startSector, std::uint64_t offset,
                         std::uint64_t length, std::uint32_t sectorSize, const AreaArray& skipChain)
{
    const std::uint64_t limit = VisitLimit(context, sectorSize);
    std::uint32_t sector = startSector;
    // Refusing an offset beyond the visit limit first keeps the skip loop bounded, even when the
    // chain is a cycle.
    if (offset / sectorSize > limit)
        return 0;
    for (std::uint64_t skip = offset / sectorSize; skip > 0; --skip) {
        sector = NextSector(context, sector, skipChain);
        if (IsChainEnd(sector))
            return 0;
    }
    const std::uint64_t copy = context.area.Allocate(length, 4);
    // Only the first sector copied starts inside itself. Offset 1000 in 512-byte sectors skips one
    // sector and starts at byte 488 of the next, so the first part is at most 24 bytes; after it
    // `within` is 0.
    std::uint64_t within = offset % sectorSize;
    const InputSpan& input = context.input;
    for (std::uint64_t done = 0, visits = 0; done < length && !IsChainEnd(sector) && visits < limit; ++visits) {
        const std::uint64_t place = SectorOffset(context, sector, sectorSize);
        // This check also keeps the subtraction from the document's size below from wrapping.
        if (place == 0 || place + within >= input.Size())
            break;
        // The last sector of a file may be cut short.
        const std::uint64_t part =
            std::min<std::uint64_t>({sectorSize - within, length - done, input.Size() - (place + within)});
        std::memcpy(context.area.Bytes(copy + done, part), input.At(place + within, part), part);
        done += part;
        within = 0;
        sector = NextSector(context, sector, ChainFor(context, sectorSize));
    }
    return copy;
}

std::uint64_t ReadWholeStream(ConversionContext& context, CompoundStreamSlot slot)
{
    const CompoundStream& stream = context.compound.streams[slot];
    const std::uint32_t sectorSize = stream.size < kMiniStreamCutoff ? kMiniSector : kSector;
    return ReadStream(context, stream.startSector, 0, stream.size, sectorSize, ChainFor(context, sectorSize));
}

// Walks like ReadStream but copies nothing. `address` is written only on success, and it is not
// compared with the document's size here.
bool StreamByteAddress(const ConversionContext& context, std::uint32_t startSector, std::uint64_t offset,
                       std::uint32_t sectorSize, const AreaArray& chain, std::uint64_t& address)
{
    std::uint32_t sector = startSector;
    if (offset / sectorSize > VisitLimit(context, sectorSize))
        return false;
    for (std::uint64_t skip = offset / sectorSize; skip > 0 && !IsChainEnd(sector); --skip)
        sector = NextSector(context, sector, chain);
    const std::uint64_t place = IsChainEnd(sector) ? 0 : SectorOffset(context, sector, sectorSize);
    if (place == 0)
        return false;
    address = place + offset % sectorSize;
    return true;
}

void FindStreams(ConversionContext& context)
{
    const CompoundFileFields& cfb = context.compound;
    const std::uint64_t entries = std::uint64_t{cfb.dirSectors.count} * 4;
    // Each entry is visited once at most, so a damaged tree with a cycle ends.
    std::vector<bool> visited(entries, false);
    // The stack starts with the root's child and takes on the two sibling links of each entry, not
    // its child link, so streams inside nested storages are not found. The link at 0x48 is pushed
    // last and followed first; this order decides which entry counts as first or last in
    // NoteStream.
    std::vector<std::uint32_t> pending;
    const auto entryOffset = [&](std::uint32_t n) {
        return RegularOffset(cfb.dirSectors.Get(context.area, n / 4)) + (n % 4) * kEntrySize;
    };
    pending.push_back(context.input.U32(entryOffset(0) + 0x4C));
    while (!pending.empty()) {
        const std::uint32_t n = pending.back();
        pending.pop_back();
        // Numbers past the directory are dropped before entryOffset, whose table lookup would
        // raise on them.
        if (n >= entries || visited[n])
            continue;
        visited[n] = true;
        const std::uint64_t entry = entryOffset(n);
        // The tables hold sector numbers not yet checked against the document's size. An entry
        // outside the document is passed over, together with its links, instead of ending the
        // conversion.
        if (!context.input.Contains(entry, kEntrySize))
            continue;
        const std::uint16_t nameBytes = context.input.U16(entry + 0x40);
        if (nameBytes == 0 || nameBytes > 63)
            continue;
        NoteStream(context, entry);
        for (const std::uint64_t link : {entry + 0x44, entry + 0x48})
            if (context.input.U32(link) != kNoEntry)
                pending.push_back(context.input.U32(link));
    }
}

void ReadSummaryInformation(ConversionContext& context)
{
    const CompoundStream& summary = context.compound.streams[kStreamSummary];
    if (summary.size == 0)
        return;
    try {
        const std::uint64_t copy = ReadWholeStream(context, kStreamSummary);
        const InputSpan stream = context.area.View().Sub(copy, summary.size);
        const std::uint64_t section = stream.U32(0x2C);
        const std::uint32_t count = stream.U32(section + 4);
        // The count comes from the document unchecked, but a read past the copied stream raises,
        // which ends the loop.
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint32_t id = stream.U32(section + 8 + 8 * i);
            // Property offsets count from the section's start. The value has a type word, a length
            // word and then the text, so the offset kept points 4 bytes in, at the length word, as
            // the context's text fields require. With the copy at 1000, the section at 48 and a
            // property offset of 100, the title is at 1000 + 148 + 4 = 1152.
            const std::uint64_t value = section + stream.U32(section + 12 + 8 * i);
            if (id != 2 && id != 4)
                continue;
            const std::uint32_t bytes = stream.U32(value + 4);
            if (bytes >= 0x80 || !stream.Contains(value + 8, bytes))
                continue;
            (id == 2 ? context.titleText : context.authorText) = copy + value + 4;
        }
    } catch (const ConversionFault&) {
        // Both are cleared, even if one was found before the fault, and the document's own text
        // can still be read.
        context.titleText = context.authorText = 0;
    }
}

bool OpenCompoundFile(ConversionContext& context)
{
    const InputSpan& input = context.input;
    if (input.Size() < 3 * kSector)
        return false;
    // Word is a provisional kind, set even when the signature check then fails; ConvertExcelBinary
    // replaces it.
    context.docKind = kDocWord;
    CompoundFileFields& cfb = context.compound;
    // Rounded up, so that a last sector cut short counts too: 10000 bytes give 19 + 1 = 20. The
    // cap keeps the limit in 32 bits.
    const std::uint64_t sectors = input.Size() / kSector + 1;
    cfb.sectorLimit = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, 0xFFFFFFF0));
    if (std::memcmp(input.At(0, sizeof kSignature), kSignature, sizeof kSignature) != 0)
        return false;
    cfb.fatSectorCount = input.U32(0x2C);
    cfb.dirStartSector = input.U32(0x30);
    cfb.miniFatStartSector = input.U32(0x3C);
    cfb.difatNextSector = input.U32(0x44);
    // The root is the first entry of the first directory sector, so it can be read before any
    // chain table exists. Its start and size fields describe the mini stream.
    const std::uint64_t root = RegularOffset(cfb.dirStartSector);
    cfb.miniStreamStartSector = input.U32(root + 0x74);
    cfb.miniSectorCount = input.U32(root + 0x78) / kMiniSector;

    ReadFatSectorTable(context);
    if (cfb.miniFatStartSector != kEndOfChain) {
        cfb.miniFatSectors =
            CollectChain(context, cfb.miniFatStartSector, std::min(cfb.miniSectorCount, cfb.sectorLimit));
        // Without a MiniFAT the mini stream table stays empty, and SectorOffset then answers 0 for
        // every small sector.
        if (cfb.miniFatSectors.count > 0)
            cfb.miniStreamSectors = CollectChain(context, cfb.miniStreamStartSector, cfb.sectorLimit);
    }
    cfb.dirSectors = CollectChain(context, cfb.dirStartSector, cfb.sectorLimit);
    FindStreams(context);
    ReadSummaryInformation(context);
    return true;
}
