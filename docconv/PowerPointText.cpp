/*
 * Pulls the text out of a binary presentation, which is a stream of nested records. The chain of
 * edits, walked from the newest back, gives the offset of each object; document objects are then
 * searched for outline texts, and slide objects are walked in file order and their texts written.
 * Slides take the outline texts by turn and not by number, so the collecting has to be complete
 * before the first slide is written. A visit budget shared by both passes ends the conversion when
 * damaged data leads to the same records over and over.
 */
#include "docconv/PowerPointText.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "docconv/AnsiCodePage.h"
#include "docconv/CompoundFile.h"
#include "docconv/TextOutput.h"

namespace {

constexpr std::uint16_t kDocument = 1000;
constexpr std::uint16_t kSlide = 1006;
constexpr std::uint16_t kNotes = 1008;
constexpr std::uint16_t kSlidePersistAtom = 1011;
constexpr std::uint16_t kOutlineTextRefAtom = 3998;
constexpr std::uint16_t kTextCharsAtom = 4000;
constexpr std::uint16_t kTextBytesAtom = 4008;
constexpr std::uint16_t kSlideListWithText = 4080;
constexpr std::uint64_t kHeader = 8;
// Deeper nesting than any presentation has is not followed.
constexpr int kMaxDepth = 32;

struct Record {
    std::uint64_t offset;
    std::uint16_t type;
    std::uint64_t length;
    bool container;

    std::uint64_t Body() const { return offset + kHeader; }
    std::uint64_t End() const { return offset + kHeader + length; }
};

// A record is a container when the low four bits of its first word are all set: the bytes 0F 00 E8
// 03 start a container of type 0x03E8 = 1000. The length is taken as stored, so End() may lie past
// the stream.
Record RecordAt(const InputSpan& stream, std::uint64_t offset)
{
    return {offset, stream.U16(offset + 2), stream.U32(offset + 4), (stream.U16(offset) & 0xF) == 0xF};
}

// Inside a text, CR ends a paragraph and VT a line: each ends a line of
// the output.
bool EndsLine(char16_t unit)
{
    return unit == u'\r' || unit == u'\v';
}

void PutTextUnit(TextOutput& out, char16_t unit)
{
    if (EndsLine(unit))
        out.PutLineEnd();
    else
        out.Put(unit);
}

class PowerPointReader {
public:
    // A sound stream is read about once; objects or directories that
    // overlap many times over mean damage, and end the conversion.
    PowerPointReader(ConversionContext& context, InputSpan stream)
        : m_context(context), m_stream(stream), m_visitsLeft(stream.Size() / 8 * 4 + 1024)
    {
    }

    // The offsets of the persist objects: each object as its newest edit
    // left it, in ascending order.
    std::vector<std::uint64_t> PersistOffsets(std::uint64_t currentEdit) const
    {
        std::map<std::uint32_t, std::uint64_t> newest;
        std::set<std::uint64_t> seenEdits, seenDirectories;
        std::uint64_t wordsLeft = m_stream.Size() / 4 + 1;
        // An edit holds the offset of the one before it at 16 and that of its directory at 20.
        // Offset 0 ends the chain, and so does an edit met before, which would otherwise make the
        // walk endless.
        for (std::uint64_t edit = currentEdit; edit != 0 && seenEdits.insert(edit).second;
             edit = m_stream.U32(edit + 16)) {
            const Record directory = RecordAt(m_stream, m_stream.U32(edit + 20));
            if (!seenDirectories.insert(directory.offset).second)
                continue;
            for (std::uint64_t at = directory.Body(); at + 4 <= directory.End(); at += 4) {
                const std::uint32_t word = m_stream.U32(at);
                // A directory word holds the first object number in its low 20 bits and a count in
                // the high 12, and that many offsets follow: after 0x00300005 come the offsets of
                // objects 5, 6 and 7.
                const std::uint32_t first = word & 0xFFFFF, count = word >> 20;
                for (std::uint32_t i = 0; i < count && at + 8 <= directory.End(); ++i) {
                    at += 4;
                    newest.emplace(first + i, m_stream.U32(at));  // a newer edit came first
                    Spend(wordsLeft);
                }
                Spend(wordsLeft);
            }
        }
        std::vector<std::uint64_t> offsets;
        for (const auto& [id, offset] : newest)
            offsets.push_back(offset);
        std::sort(offsets.begin(), offsets.end());
        // Two numbers may share an offset; without this the object's text would be written twice.
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        return offsets;
    }

    // Collects the outline texts of the slide list, stored before the
    // output so that the two never meet.
    void CollectOutlines(const Record& container, int depth)
    {
        // Byte texts count only once a kSlidePersistAtom has been met; the flag then stays set
        // through nested and later lists.
        ForEachChild(container, [&](const Record& child) {
            if (child.type == kSlideListWithText && child.container && depth < kMaxDepth)
                CollectOutlines(child, depth + 1);
            else if (child.type == kSlidePersistAtom)
                m_outlinesStarted = true;
            else if (child.type == kTextBytesAtom && m_outlinesStarted)
                AddOutline(child);
        });
    }

    void WriteSlide(TextOutput& out, const Record& container, int depth)
    {
        ForEachChild(container, [&](const Record& child) {
            if (child.container) {
                if (depth < kMaxDepth && !IsNotesOfNoSlide(child))
                    WriteSlide(out, child, depth + 1);
                return;
            }
            if (child.type == kTextCharsAtom) {
                for (std::uint64_t i = 0; i + 2 <= child.length; i += 2)
                    PutTextUnit(out, m_stream.U16(child.Body() + i));
                out.PutLineEnd();
            } else if (child.type == kTextBytesAtom) {
                std::uint64_t length = child.length;
                // A line end is written after the text anyway, so a closing CR would add an empty
                // line: "Title\r" gives one line end, not two.
                if (length > 0 && m_stream.U8(child.Body() + length - 1) == 13)
                    --length;
                for (std::uint64_t i = 0; i < length; ++i)
                    PutTextUnit(out, m_stream.U8(child.Body() + i));
                out.PutLineEnd();
            } else if (child.type == kOutlineTextRefAtom) {
                WriteNextOutline(out);
            }
        });
    }

private:
    static void Spend(std::uint64_t& budget)
    {
        if (budget == 0)
            RaiseConversionFault();
        --budget;
    }

    // Calls `visit` for each child of `container`.
    template <typename Visit>
    void ForEachChild(const Record& container, Visit visit)
    {
        // Each child moves `at` on by at least the 8 bytes of its header, so even records of
        // length 0 cannot hold up the walk.
        for (std::uint64_t at = container.Body(); at < container.End() && m_stream.Contains(at, kHeader);) {
            Spend(m_visitsLeft);
            const Record child = RecordAt(m_stream, at);
            visit(child);
            at = child.End();
        }
    }

    bool IsNotesOfNoSlide(const Record& record) const
    {
        if (record.type != kNotes || record.length < kHeader + 4)
            return false;
        // This reads the first four bytes in the body of the first child, hence the 8 + 4 bytes
        // required above. A negative value means that no slide goes with the notes.
        return static_cast<std::int32_t>(m_stream.U32(record.Body() + kHeader)) < 0;
    }

    // An outline entry: its unit count, then its units.
    void AddOutline(const Record& atom)
    {
        WorkArea& area = m_context.area;
        std::uint64_t units = 0;
        // A line end is stored as two units, CR and LF, so the units are counted before room is
        // taken: "A\rB" becomes 4 units in an entry of 4 + 8 = 12 bytes.
        for (std::uint64_t i = 0; i < atom.length; ++i)
            units += EndsLine(m_stream.U8(atom.Body() + i)) ? 2 : 1;
        const std::uint64_t entry = area.Allocate(4 + units * 2, 4);
        area.PutU32(entry, static_cast<std::uint32_t>(units));
        std::uint64_t at = entry + 4;
        for (std::uint64_t i = 0; i < atom.length; ++i) {
            const std::uint8_t byte = m_stream.U8(atom.Body() + i);
            if (EndsLine(byte)) {
                area.PutU16(at, u'\r');
                at += 2;
                area.PutU16(at, u'\n');
            } else {
                area.PutU16(at, byte);
            }
            at += 2;
        }
        m_outlines.push_back(entry);
    }

    void WriteNextOutline(TextOutput& out)
    {
        // Each reference takes the next entry; once they have run out, only the line end is
        // written. A zero unit ends a text early.
        if (m_nextOutline < m_outlines.size()) {
            const std::uint64_t entry = m_outlines[m_nextOutline++];
            const InputSpan area = m_context.area.View();
            const std::uint32_t units = area.U32(entry);
            for (std::uint32_t i = 0; i < units && area.U16(entry + 4 + 2 * i) != 0; ++i)
                out.Put(area.U16(entry + 4 + 2 * i));
        }
        out.PutLineEnd();
    }

    ConversionContext& m_context;
    InputSpan m_stream;
    std::vector<std::uint64_t> m_outlines;
    size_t m_nextOutline = 0;
    bool m_outlinesStarted = false;
    // A header takes 8 bytes, so size / 8 is the most records that can lie side by side; four
    // times that and 1024 more are allowed. A stream of 80,000 bytes gets 41,024 visits.
    std::uint64_t m_visitsLeft;
};

void ConvertTextStream(ConversionContext& context)
{
    const std::uint32_t size = context.compound.streams[kStreamText].size;
    const InputSpan text = context.area.View().Sub(ReadWholeStream(context, kStreamText), size);
    TextOutput out(context);
    for (std::uint32_t i = 0; i < size; ++i)
        out.Put(AnsiToUnicode(text.U8(i)));
    out.Finish();
}

// The offset of the newest edit, from the Current User stream.
std::uint64_t CurrentEditOffset(const ConversionContext& context)
{
    const CompoundStream& user = context.compound.streams[kStreamCurrentUser];
    if (user.size < 20)
        RaiseConversionFault();
    // Streams below 4096 bytes lie in 64-byte mini sectors with a chain of their own. The edit's
    // offset is the four bytes at 16, which never straddle two sectors, so one address is enough.
    const std::uint32_t sectorSize = user.size < 4096 ? 64 : 512;
    const AreaArray& chain = sectorSize == 64 ? context.compound.miniFatSectors : context.compound.fatSectors;
    std::uint64_t address = 0;
    if (!StreamByteAddress(context, user.startSector, 16, sectorSize, chain, address))
        RaiseConversionFault();
    return context.input.U32(address);
}

}  // namespace

void ConvertPowerPointBinary(ConversionContext& context)
{
    if (context.compound.streams[kStreamText].size != 0) {
        ConvertTextStream(context);
        return;
    }
    const std::uint32_t size = context.compound.streams[kStreamPowerPoint].size;
    const InputSpan stream = context.area.View().Sub(ReadWholeStream(context, kStreamPowerPoint), size);
    PowerPointReader reader(context, stream);
    const std::vector<std::uint64_t> objects = reader.PersistOffsets(CurrentEditOffset(context));
    // This pass is separate because a document object may lie after its slides in the file.
    for (const std::uint64_t offset : objects) {
        const Record record = RecordAt(stream, offset);
        if (record.type == kDocument)
            reader.CollectOutlines(record, 0);
    }
    TextOutput out(context);
    for (const std::uint64_t offset : objects) {
        const Record record = RecordAt(stream, offset);
        if (record.type == kSlide)
            reader.WriteSlide(out, record, 0);
    }
    out.Finish();
}
