/*
 * Builds a compound file as a string for the tests to read back. Small streams are packed into the
 * mini stream first; then the directory, MiniFAT, mini stream and large streams are placed as
 * sectors, and the directory is filled in. FAT, DIFAT and header come last because they depend on
 * the number of sectors. A sector's number is its index in the sector list and also the index of
 * its FAT entry, so the two must grow together.
 */
#include "tests/docconv/CompoundFileWriter.h"

#include <cstdint>
#include <cstring>

namespace olvex::test {

namespace {

// Table values that are not sector numbers: the end of a chain, an unused entry or absent link,
// and sectors taken by the FAT and by the DIFAT.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatMark = 0xFFFFFFFD;
constexpr std::uint32_t kDifatMark = 0xFFFFFFFC;

// Writes the low byte first over bytes that must already be there; the string does not grow.
void Put32(std::string& bytes, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void Put16(std::string& bytes, size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

std::string Pad(std::string data, size_t unit)
{
    // Rounds up to whole units: 100 bytes in units of 64 become 128, while 64 and 0 stay as they
    // are.
    data.resize((data.size() + unit - 1) / unit * unit, '\0');
    return data;
}

// Chains `count` units from `first` in `table`, ending or looping back.
void Chain(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count, bool loop)
{
    // With first 3 and count 3 the entries become 4, 5 and then kEnd, or 3 when looping. A count
    // of 0 writes nothing.
    for (std::uint32_t i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : (loop ? first : kEnd);
}

std::string DirectoryEntry(const std::u16string& name, std::uint8_t type, std::uint32_t right, std::uint32_t child,
                           std::uint32_t start, std::uint32_t size)
{
    std::string entry(128, '\0');
    for (size_t i = 0; i < name.size(); ++i)
        Put16(entry, 2 * i, name[i]);
    // The length counts bytes with the closing zero, so "Data" gives 10. A name may have at most
    // 31 units, or it would run into this field.
    Put16(entry, 0x40, static_cast<std::uint16_t>((name.size() + 1) * 2));
    entry[0x42] = static_cast<char>(type);
    entry[0x43] = 1;  // black
    Put32(entry, 0x44, kFree);
    Put32(entry, 0x48, right);
    Put32(entry, 0x4C, child);
    Put32(entry, 0x74, start);
    Put32(entry, 0x78, size);
    return entry;
}

}  // namespace

std::string WriteCompoundFile(const std::vector<CompoundStreamData>& streams, const CompoundFileDamage& damage)
{
    // The mini stream and its MiniFAT.
    std::string mini;
    std::vector<std::uint32_t> miniStarts, miniFat;
    for (const auto& stream : streams) {
        if (stream.data.size() >= 4096)
            continue;
        // The mini stream holds whole units at this point, so the division is exact: after a first
        // stream of 100 bytes the next one starts at unit 2.
        const auto first = static_cast<std::uint32_t>(mini.size() / 64);
        const auto count = static_cast<std::uint32_t>((stream.data.size() + 63) / 64);
        miniStarts.push_back(count ? first : kEnd);
        miniFat.resize(first + count, kFree);
        Chain(miniFat, first, count, damage.loopChains);
        mini += Pad(stream.data, 64);
    }
    // Regular sectors: directory, MiniFAT, mini stream, large streams.
    std::vector<std::string> sectors;
    std::vector<std::uint32_t> fat;
    const auto place = [&](const std::string& data) -> std::uint32_t {
        if (data.empty())
            return kEnd;
        const auto first = static_cast<std::uint32_t>(sectors.size());
        const std::string padded = Pad(data, 512);
        for (size_t at = 0; at < padded.size(); at += 512)
            sectors.push_back(padded.substr(at, 512));
        fat.resize(sectors.size(), kFree);
        Chain(fat, first, static_cast<std::uint32_t>(padded.size() / 512), damage.loopChains);
        return first;
    };
    std::vector<std::uint32_t> starts;
    std::string miniFatBytes;
    for (const std::uint32_t next : miniFat) {
        miniFatBytes.append(4, '\0');
        Put32(miniFatBytes, miniFatBytes.size() - 4, next);
    }
    miniFatBytes = Pad(miniFatBytes, 512);
    // Unused entries must be marked free: left at zero they would read as links to unit 0.
    for (size_t at = miniFat.size() * 4; at < miniFatBytes.size(); at += 4)
        Put32(miniFatBytes, at, kFree);

    const size_t directorySize = Pad(std::string((streams.size() + 1) * 128, '\0'), 512).size();
    // Reserves the directory's sectors with zeros, since its entries need start sectors that are
    // known only once the streams are placed.
    const std::uint32_t directoryStart = place(std::string(directorySize, '\0'));
    const std::uint32_t miniFatStart = place(miniFat.empty() ? std::string() : miniFatBytes);
    const std::uint32_t miniStart = place(mini);
    size_t miniIndex = 0;
    // The small streams take their starts in the order they were packed, so the size limit here
    // must match the one in the first loop.
    for (const auto& stream : streams)
        starts.push_back(stream.data.size() < 4096 ? miniStarts[miniIndex++] : place(stream.data));

    std::string directory;
    directory += DirectoryEntry(u"Root Entry", 5, kFree, streams.empty() ? kFree : 1, miniStart,
                                static_cast<std::uint32_t>(mini.size()));
    for (size_t i = 0; i < streams.size(); ++i) {
        const bool last = i + 1 == streams.size();
        // Stream i is entry i + 1, the root being 0, so its right sibling is i + 2: three streams
        // are linked 1, 2, 3 as a plain list.
        const std::uint32_t right = last ? (damage.loopDirectory ? 1 : kFree) : static_cast<std::uint32_t>(i + 2);
        directory += DirectoryEntry(streams[i].name, 2, right, kFree, starts[i],
                                    static_cast<std::uint32_t>(streams[i].data.size()));
    }
    directory.resize(directorySize, '\0');
    for (size_t at = 0; at < directorySize; at += 512)
        sectors[directoryStart + at / 512] = directory.substr(at, 512);

    // FAT and DIFAT sectors, enough to cover themselves too.
    std::uint32_t fatCount = 1, difatCount = 0;
    for (;;) {
        // The FAT also has to cover its own sectors and those of the DIFAT, so the count grows
        // until it fits: 127 other sectors need one FAT sector, 128 need two. A DIFAT sector lists
        // 127 FAT sectors and links to the next with its last word.
        difatCount = fatCount > 109 ? (fatCount - 109 + 126) / 127 : 0;
        if (std::uint64_t{fatCount} * 128 >= sectors.size() + fatCount + difatCount)
            break;
        ++fatCount;
    }
    const auto fatStart = static_cast<std::uint32_t>(sectors.size());
    const std::uint32_t difatStart = fatStart + fatCount;
    fat.resize(std::uint64_t{fatCount} * 128, kFree);
    for (std::uint32_t i = 0; i < fatCount; ++i)
        fat[fatStart + i] = kFatMark;
    for (std::uint32_t i = 0; i < difatCount; ++i)
        fat[difatStart + i] = kDifatMark;
    for (std::uint32_t i = 0; i < fatCount; ++i) {
        std::string sector(512, '\0');
        for (std::uint32_t j = 0; j < 128; ++j)
            Put32(sector, j * 4, fat[i * 128 + j]);
        sectors.push_back(sector);
    }
    for (std::uint32_t i = 0; i < difatCount; ++i) {
        std::string sector(512, '\0');
        for (std::uint32_t j = 0; j < 127; ++j) {
            const std::uint32_t listed = 109 + i * 127 + j;
            Put32(sector, j * 4, listed < fatCount ? fatStart + listed : kFree);
        }
        Put32(sector, 508, i + 1 < difatCount ? difatStart + i + 1 : kEnd);
        sectors.push_back(sector);
    }

    std::string header(512, '\0');
    std::memcpy(header.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Put16(header, 0x18, 0x3E);
    Put16(header, 0x1A, 3);
    Put16(header, 0x1C, 0xFFFE);
    // Sizes as powers of two: 9 for the 512-byte sectors, and below it 6 for the 64-byte mini
    // units.
    Put16(header, 0x1E, 9);
    Put16(header, 0x20, 6);
    Put32(header, 0x2C, fatCount);
    Put32(header, 0x30, directoryStart);
    Put32(header, 0x38, 4096);
    Put32(header, 0x3C, miniFatStart);
    Put32(header, 0x40, static_cast<std::uint32_t>(miniFatBytes.size() / 512 * !miniFat.empty()));
    Put32(header, 0x44, difatCount ? difatStart : kEnd);
    Put32(header, 0x48, difatCount);
    for (std::uint32_t i = 0; i < 109; ++i)
        Put32(header, 0x4C + i * 4, i < fatCount ? fatStart + i : kFree);

    std::string file = header;
    for (const std::string& sector : sectors)
        file += sector;
    return file;
}

std::string SummaryInformation(const std::string& title, const std::string& author)
{
    // Header (48 bytes), one section: size, count, two (id, offset) pairs,
    // then two string values of type 30 (VT_LPSTR).
    const auto value = [](const std::string& text) {
        std::string bytes(8, '\0');
        Put32(bytes, 0, 30);
        // The length counts the closing zero but not the padding: "Al" gives 3 in a value of 12
        // bytes.
        Put32(bytes, 4, static_cast<std::uint32_t>(text.size() + 1));
        return Pad(bytes + text + '\0', 4);
    };
    const std::string titleValue = value(title), authorValue = value(author);
    std::string section(24, '\0');
    Put32(section, 4, 2);
    Put32(section, 8, 2);
    Put32(section, 12, 24);
    Put32(section, 16, 4);
    Put32(section, 20, static_cast<std::uint32_t>(24 + titleValue.size()));
    section += titleValue + authorValue;
    // Written last, when the lengths of both values are known.
    Put32(section, 0, static_cast<std::uint32_t>(section.size()));
    std::string stream(48, '\0');
    Put16(stream, 0, 0xFFFE);
    Put32(stream, 0x18, 1);
    Put32(stream, 0x2C, 48);
    return stream + section;
}

}  // namespace olvex::test
