/*
 * Builds a minimal Word 97 file in memory. Build lays out the WordDocument stream as a zeroed
 * header area, the text and then 512-byte property pages, while the piece table and bin tables go
 * to the table stream. Each table's place and size are noted in the FIB as it is added, so the
 * order of the calls fixes the offsets. WriteWordDocument then wraps the streams in a compound
 * file.
 */
#include "tests/docconv/WordDocumentWriter.h"

#include <vector>

#include "tests/docconv/CompoundFileWriter.h"

namespace olvex::test {

namespace {

constexpr std::uint32_t kTextStart = 1024;

// Writes little-endian over bytes that must already exist: 0xA5EC becomes EC A5. The string is not
// grown.
void Put16(std::string& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::size_t at, std::uint32_t value)
{
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

void Append32(std::string& out, std::uint32_t value)
{
    // Put32 overwrites in place, so the room has to be made first.
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, value);
}

// A bin table of one entry: the text's range on page `page`.
std::string BinTable(std::uint32_t start, std::uint32_t end, std::uint32_t page)
{
    std::string bins;
    Append32(bins, start);
    Append32(bins, end);
    Append32(bins, page);
    return bins;
}

// The table stream's structures at the FIB's place `fibAt`.
void AddTableStructure(std::string& fib, std::string& table, std::uint32_t fibAt, const std::string& structure)
{
    // The place is the table's size before the append, so it must be stored before `structure` is
    // added.
    Put32(fib, fibAt, static_cast<std::uint32_t>(table.size()));
    Put32(fib, fibAt + 4, static_cast<std::uint32_t>(structure.size()));
    table += structure;
}

struct Streams {
    std::string word;
    std::string table;
};

Streams Build(const WordDocumentPlan& plan)
{
    Streams s;
    std::string& word = s.word;
    word.assign(kTextStart, '\0');
    Put16(word, 0, 0xA5EC);
    Put16(word, 2, plan.nFib);
    // The flag 0x0200 selects the stream named 1Table, the name WriteWordDocument uses.
    Put16(word, 0x0A, plan.fibFlags | 0x0200);
    for (const char16_t c : plan.text) {
        word += static_cast<char>(c & 0xFF);
        if (!plan.eightBit)
            word += static_cast<char>(c >> 8);
    }
    // Taken before any page is added, so padding and pages are not counted as text.
    const std::uint32_t textEnd = static_cast<std::uint32_t>(word.size());
    Put32(word, 0x4C, static_cast<std::uint32_t>(plan.text.size()));

    std::string clx(1, '\2');
    // 16 bytes follow: two character positions of 4 bytes and one 8-byte piece descriptor.
    Append32(clx, 16);
    Append32(clx, 0);
    Append32(clx, static_cast<std::uint32_t>(plan.text.size()));
    clx += std::string(2, '\0');
    // An 8-bit piece stores its offset doubled with bit 30 set, so 1024 becomes 0x40000800; a
    // 16-bit piece stores the plain offset.
    Append32(clx, plan.eightBit ? (kTextStart * 2) | 0x40000000 : kTextStart);
    clx += std::string(2, '\0');
    AddTableStructure(word, s.table, 0x1A2, clx);

    // One FKP page each for the character and paragraph runs.
    const auto addPage = [&](std::uint32_t binsAt, const std::string& props, bool paragraph) {
        // Pages are found by number times 512, so the stream is first padded to a full page: 1032
        // bytes grow to 1536 and the page number is 3.
        word.resize((word.size() + 511) / 512 * 512, '\0');
        const std::uint32_t page = static_cast<std::uint32_t>(word.size() / 512);
        std::string fkp(512, '\0');
        Put32(fkp, 0, kTextStart);
        Put32(fkp, 4, textEnd);
        if (paragraph) {
            std::string papx = std::string(2, '\0') + props;  // style 0, then the properties
            // The size is stored in 16-bit words, so an odd list gets a zero byte: 3 bytes of
            // properties and the 2 of the style make 5, padded to 6 and stored as 3.
            if (papx.size() % 2)
                papx += '\0';
            fkp[8] = static_cast<char>(0x100 / 2);
            fkp[0x100] = 0;
            fkp[0x101] = static_cast<char>(papx.size() / 2);
            fkp.replace(0x102, papx.size(), papx);
        } else {
            // Property offsets within a page are stored halved, so 0x80 stands for byte 0x100.
            fkp[8] = static_cast<char>(0x100 / 2);
            fkp[0x100] = static_cast<char>(props.size());
            fkp.replace(0x101, props.size(), props);
        }
        // The last byte of a page is its number of runs, so the properties must end before it.
        fkp[511] = 1;
        word += fkp;
        AddTableStructure(word, s.table, binsAt, BinTable(kTextStart, textEnd, page));
    };
    if (!plan.charSprms.empty())
        addPage(0xFA, plan.charSprms, false);
    if (!plan.paraSprms.empty())
        addPage(0x102, plan.paraSprms, true);
    // Written after everything else, so a test can overwrite a place or size that was set above.
    for (const auto& [at, value] : plan.fibWords)
        Put32(word, at, value);
    return s;
}

}  // namespace

std::string WordDocumentStream(const WordDocumentPlan& plan)
{
    return Build(plan).word;
}

std::string WriteWordDocument(const WordDocumentPlan& plan)
{
    const Streams s = Build(plan);
    std::vector<CompoundStreamData> streams = {{u"WordDocument", s.word}, {u"1Table", s.table}};
    if (!plan.data.empty())
        streams.push_back({u"Data", plan.data});
    return WriteCompoundFile(streams);
}

std::string WordDocumentOf(const std::u16string& text)
{
    WordDocumentPlan plan;
    plan.text = text;
    return WriteWordDocument(plan);
}

}  // namespace olvex::test
