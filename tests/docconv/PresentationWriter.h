#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace olvex::test {

// Builds the records of a PowerPoint binary stream.
struct PresentationRecord {
    std::uint16_t type;
    std::string body;         // an atom's body
    std::vector<PresentationRecord> children;  // a container's records
    bool container = false;
};

PresentationRecord Atom(std::uint16_t type, std::string body);
PresentationRecord Container(std::uint16_t type, std::vector<PresentationRecord> children);
PresentationRecord TextChars(const std::u16string& text);
PresentationRecord TextBytes(const std::string& text);
// The bytes of a record, header and all.
std::string RecordBytes(const PresentationRecord& record);

// A presentation saved in several edits. Each edit appends its objects, a
// persist directory giving their ids, and a user-edit atom that points back
// at the edit before.
class PresentationStream {
public:
    // Appends `record` and returns its offset.
    std::uint32_t Append(const PresentationRecord& record);
    // Ends an edit in which the objects with these ids were written at these
    // offsets; returns the offset of its user-edit atom.
    std::uint32_t EndEdit(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& idsAndOffsets);
    // Points the user-edit atom at `edit` back at `previous`.
    void SetPreviousEdit(std::uint32_t edit, std::uint32_t previous);

    const std::string& Bytes() const { return m_bytes; }
    // The Current User stream naming the last edit.
    std::string CurrentUser() const;

private:
    std::string m_bytes;
    std::uint32_t m_lastEdit = 0;
};

}  // namespace olvex::test
