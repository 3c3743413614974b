/*
 * Turns trees of records into the bytes of a PowerPoint stream, with numbers written
 * little-endian. PresentationStream only appends, so an offset it has returned stays valid.
 * EndEdit links each save to the one before through m_lastEdit, and CurrentUser names the newest,
 * so it must be called after the last EndEdit.
 */
#include "tests/docconv/PresentationWriter.h"

namespace olvex::test {

namespace {

void Append32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
}

void Append16(std::string& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<char>(value));
    bytes.push_back(static_cast<char>(value >> 8));
}

constexpr std::uint16_t kPersistDirectoryAtom = 6002;
constexpr std::uint16_t kUserEditAtom = 4085;
constexpr std::uint16_t kCurrentUserAtom = 4086;

}  // namespace

PresentationRecord Atom(std::uint16_t type, std::string body)
{
    return {type, std::move(body), {}, false};
}

PresentationRecord Container(std::uint16_t type, std::vector<PresentationRecord> children)
{
    return {type, {}, std::move(children), true};
}

PresentationRecord TextChars(const std::u16string& text)
{
    std::string body;
    for (const char16_t unit : text)
        Append16(body, unit);
    return Atom(4000, body);
}

PresentationRecord TextBytes(const std::string& text)
{
    return Atom(4008, text);
}

// Children are written first because the header needs their total size. The length leaves out the
// 8-byte header itself: an atom of 12 bytes takes up 20.
std::string RecordBytes(const PresentationRecord& record)
{
    std::string body = record.body;
    for (const PresentationRecord& child : record.children)
        body += RecordBytes(child);
    std::string bytes;
    Append16(bytes, record.container ? 0x000F : 0x0000);
    Append16(bytes, record.type);
    Append32(bytes, static_cast<std::uint32_t>(body.size()));
    return bytes + body;
}

std::uint32_t PresentationStream::Append(const PresentationRecord& record)
{
    const auto offset = static_cast<std::uint32_t>(m_bytes.size());
    m_bytes += RecordBytes(record);
    return offset;
}

std::uint32_t PresentationStream::EndEdit(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& idsAndOffsets)
{
    std::string directory;
    for (const auto& [id, offset] : idsAndOffsets) {
        // The upper 12 bits count the offsets that follow and the lower 20 give the first id, so
        // id 2 is written as 0x00100002. Ids must stay below 1 << 20 or they would spill into the
        // count.
        Append32(directory, 1u << 20 | id);
        Append32(directory, offset);
    }
    const std::uint32_t directoryOffset = Append(Atom(kPersistDirectoryAtom, directory));
    std::string edit;
    Append32(edit, 0);                // lastSlideIdRef
    Append32(edit, 0x03000000);       // version and release
    // Still the edit before this one, as m_lastEdit changes only after the atom is appended; 0 in
    // the first edit.
    Append32(edit, m_lastEdit);       // offsetLastEdit
    Append32(edit, directoryOffset);  // offsetPersistDirectory
    Append32(edit, 1);                // docPersistIdRef
    Append32(edit, 8);                // persistIdSeed
    Append32(edit, 0);                // lastView
    m_lastEdit = Append(Atom(kUserEditAtom, edit));
    return m_lastEdit;
}

void PresentationStream::SetPreviousEdit(std::uint32_t edit, std::uint32_t previous)
{
    // The link follows the 8-byte record header and two 4-byte fields, hence 16. `edit` must be an
    // offset that EndEdit returned, or other bytes are overwritten.
    for (int i = 0; i < 4; ++i)
        m_bytes[edit + 16 + i] = static_cast<char>(previous >> (8 * i));
}

std::string PresentationStream::CurrentUser() const
{
    std::string body;
    Append32(body, 20);          // size
    Append32(body, 0xE391C05F);  // header token
    Append32(body, m_lastEdit);  // offsetToCurrentEdit
    Append16(body, 4);
    body += "user";
    return RecordBytes(Atom(kCurrentUserAtom, body));
}

}  // namespace olvex::test
