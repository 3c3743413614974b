#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "search/RecordFile.h"

namespace qor {

// The store side of one record file: where it lives, how its unique name is
// made, and the number of records the store counts. The record formats of the
// result stores derive from it.
//
// While a file is present the count follows the file's index, so that record
// numbers stay the rows they were appended as; without a file (creation
// failed, or released) appends are refused but still counted, and every such
// row reads back empty.
class RecordStoreFile {
public:
    RecordStoreFile() = default;
    virtual ~RecordStoreFile();
    RecordStoreFile(const RecordStoreFile&) = delete;
    RecordStoreFile& operator=(const RecordStoreFile&) = delete;

    // Makes a new, uniquely named record file ending in `suffix` in the
    // folder (created private when missing), removed again when released.
    bool CreateTemporary(const wxString& suffix);

    // Appended records are held in memory and written several at a time (see
    // RecordFile::HoldWrites), in this file and every one made after it.
    void HoldWrites();
    void Clear();
    void Flush();
    // For a full disk: keeps the first `count` records only, and holds the
    // records appended from now on in memory (RecordFile::KeepInMemory)
    // until the file is emptied.
    void KeepInMemoryFrom(std::uint64_t count);
    // Drops the file; a temporary one is removed.
    void Release();
    std::uint64_t GetCount() const { return m_count; }
    bool HasFile() const { return m_file != nullptr; }
    // The record file's path, empty without a file.
    wxString GetFilePath() const;
    // Memory held by the record index.
    std::size_t GetIndexBytes() const;

protected:
    // Releases any file, then makes a new temporary one in `folder`.
    bool CreateIn(const wxString& folder, const wxString& suffix);
    bool AppendRecord(std::u16string_view text, bool terminate);
    // Appends the records in one write: all of them or, on failure, none.
    bool AppendRecords(const std::vector<std::u16string>& texts, bool terminate);
    // The same for records already in their stored form (as
    // RecordFile::AppendStoredRecords takes them).
    bool AppendStoredRecords(std::string_view stored, std::span<const std::uint64_t> ends);
    // The text of a record below the count, or an empty text.
    std::u16string ReadRecord(std::uint64_t record) const;
    // The same, false when the record is there but cannot be read (the
    // system's reason in errno).
    bool ReadRecord(std::uint64_t record, std::u16string& text) const;
    // Call after a batch append: the count follows the file again.
    void SyncCount() { m_count = m_file ? m_file->GetCount() : m_count; }

    wxString m_folder;
    wxString m_explicitPath;
    bool m_useExplicitPath = false;
    std::unique_ptr<RecordFile> m_file;
    std::uint64_t m_count = 0;
    std::size_t m_holdBytes = 0;
};

}  // namespace qor
