/*
 * Gathers the SST record and its CONTINUE records into a list of segments, then parses the strings
 * through one cursor that steps from segment to segment. The characters are appended to m_text and
 * each string's start and length to m_spans, so the order of reading gives the index. Parsing
 * stops quietly at the first string the data cannot complete.
 */
#include "docconv/ExcelSharedStrings.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint8_t kWideCharacters = 0x01;
constexpr std::uint8_t kExtendedData = 0x04;
constexpr std::uint8_t kRichText = 0x08;

// Reads bytes across the data of consecutive records.
class RecordCursor {
public:
    explicit RecordCursor(std::vector<InputSpan> segments) : m_segments(std::move(segments)) {}

    bool Byte(std::uint8_t& byte)
    {
        if (!SkipEnded())
            return false;
        byte = m_segments[m_segment].U8(m_at++);
        return true;
    }

    // Little-endian; the bytes may lie on both sides of a record boundary, with no width byte
    // between them, unlike in Characters.
    bool Number(int bytes, std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            std::uint8_t byte;
            if (!Byte(byte))
                return false;
            value |= std::uint32_t{byte} << (8 * i);
        }
        return true;
    }

    bool Skip(std::uint64_t count)
    {
        while (count > 0) {
            if (!SkipEnded())
                return false;
            const std::uint64_t take = std::min(count, m_segments[m_segment].Size() - m_at);
            m_at += take;
            count -= take;
        }
        return true;
    }

    // Characters that run on into the next record go on in the width that
    // record's first byte gives.
    bool Characters(std::uint32_t count, bool wide, std::u16string& out)
    {
        while (count > 0) {
            if (m_segment >= m_segments.size())
                return false;
            const InputSpan& segment = m_segments[m_segment];
            if (m_at >= segment.Size()) {
                if (++m_segment >= m_segments.size())
                    return false;
                m_at = 0;
                std::uint8_t option;
                if (!Byte(option))
                    return false;
                wide = (option & kWideCharacters) != 0;
                continue;
            }
            const std::uint64_t width = wide ? 2 : 1;
            // One byte left over cannot hold a wide character, so it is dropped and reading goes
            // on in the next record.
            if (segment.Size() - m_at < width) {
                m_at = segment.Size();
                continue;
            }
            out.push_back(static_cast<char16_t>(wide ? segment.U16(m_at) : segment.U8(m_at)));
            m_at += width;
            --count;
        }
        return true;
    }

private:
    // Moves past ended records; false when none is left.
    bool SkipEnded()
    {
        while (m_segment < m_segments.size() && m_at >= m_segments[m_segment].Size()) {
            ++m_segment;
            m_at = 0;
        }
        return m_segment < m_segments.size();
    }

    std::vector<InputSpan> m_segments;
    std::size_t m_segment = 0;
    std::uint64_t m_at = 0;
};

}  // namespace

void ExcelSharedStrings::Read(const InputSpan& stream, std::uint64_t record)
{
    const std::uint64_t length = stream.U16(record + 2);
    // The data begins with two 4-byte counts, of which the second is used; fewer than 8 bytes hold
    // no table.
    if (length < 8 || !stream.Contains(record + 4, length))
        return;
    const std::uint32_t count = stream.U32(record + 4 + 4);
    std::vector<InputSpan> segments{stream.Sub(record + 12, length - 8)};
    for (std::uint64_t at = record + 4 + length; stream.Contains(at, 4) && stream.U16(at) == kContinue;) {
        const std::uint64_t size = stream.U16(at + 2);
        if (!stream.Contains(at + 4, size))
            break;
        segments.push_back(stream.Sub(at + 4, size));
        at += 4 + size;
    }
    RecordCursor cursor(std::move(segments));
    // The count comes from the file and reserves nothing; one that is too large just ends when the
    // cursor runs out of data.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t characters, options, runs = 0, extended = 0;
        if (!cursor.Number(2, characters) || !cursor.Number(1, options))
            return;
        if ((options & kRichText) && !cursor.Number(2, runs))
            return;
        if ((options & kExtendedData) && !cursor.Number(4, extended))
            return;
        const std::size_t start = m_text.size();
        // A cut-off string still gets its span, so the characters read so far stay reachable by
        // index.
        const bool complete = cursor.Characters(characters, (options & kWideCharacters) != 0, m_text);
        m_spans.emplace_back(start, m_text.size() - start);
        // Formatting runs take 4 bytes each and follow the characters together with the extended
        // data: 2 runs and 10 extended bytes skip 18, which puts the cursor at the next string's
        // header.
        if (!complete || !cursor.Skip(std::uint64_t{runs} * 4 + extended))
            return;
    }
}
