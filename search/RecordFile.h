#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "search/RecordEnds.h"

namespace qor {

// A file of text records laid back to back, located only by an in-memory
// index. Records are numbered from 0 in the order of appending; a record
// carries CR LF behind its text when appended with a terminator. Texts are
// UTF-16 units in memory and UTF-8 on disk (a surrogate outside a pair as the
// three bytes of its value), so that every sequence of units reads back as
// it was written. The file is a private working file of one store.
// The file is never reached through a symbolic link. Used by one thread at a
// time; its owner serialises access. A read that fails on the file leaves
// the system's reason in errno (ENODATA: the file ends before the record).
class RecordFile {
public:
    RecordFile(const wxString& path, bool deleteOnClose);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file, emptying it; a missing file is created when `create`.
    bool Open(bool create);
    // Creates the file anew, refusing any file or link already at the path.
    bool OpenNew();

    bool Append(std::u16string_view text, bool terminate);
    // Appends the records in one write; on failure nothing is appended.
    bool AppendMany(const std::vector<std::u16string>& texts, bool terminate);
    // Appends records already in their stored form (each text as StoreUnits
    // writes it, then StoredLineEnd when terminated); record i ends at byte
    // ends[i] of `stored`. In one write; on failure nothing is appended.
    bool AppendStoredRecords(std::string_view stored, std::span<const std::uint64_t> ends);
    bool Read(std::uint64_t record, std::u16string& text) const;
    // Reads `count` records from `first` on in large blocks and hands each
    // record's text to `take`; false when a record is missing or unreadable.
    bool ReadRange(std::uint64_t first, std::uint64_t count,
                   const std::function<void(std::uint64_t, std::u16string_view)>& take) const;
    // The same, handing each record's text in its stored form (ReadUnits
    // makes the units of it), so that a reader may parse only what it needs.
    // The text may lie in the block reads keep: `take` reads nothing else of
    // this file.
    bool ReadStoredRange(std::uint64_t first, std::uint64_t count,
                         const std::function<void(std::uint64_t, std::string_view)>& take) const;
    // Overwrites a record in place; refused unless the new stored form is
    // exactly as many bytes as the old one, so that no other record is
    // touched.
    bool Rewrite(std::uint64_t record, std::u16string_view text, bool terminate);
    bool Clear();
    // Keeps up to `bytes` of appended records in memory and writes them with
    // the append that would pass that amount, in one call; reads and
    // rewrites see the held records. An append whose write fails is refused
    // as without holding, and the records held before it stay indexed and
    // readable and go out with the next write that succeeds. 0 (the default)
    // writes every append at once.
    void HoldWrites(std::size_t bytes) { m_holdBytes = bytes; }
    // Writes the held records; false when that write failed.
    bool Flush();
    // Drops the records from `count` on, held or written; false when the
    // file could not be cut (the records are dropped all the same).
    bool Truncate(std::uint64_t count);
    // From now until the file is emptied, appended records are held in
    // memory however many they are, never written by an append: a file on
    // a full disk keeps this way the few records its owner still takes.
    void KeepInMemory() { m_inMemory = true; }
    void Close();

    std::uint64_t GetCount() const { return m_ends.size(); }
    const wxString& GetPath() const { return m_path; }
    // Memory held by the index.
    std::size_t GetIndexBytes() const { return m_ends.Bytes(); }

    // The text up to its first line break (CR LF, else LF, else CR).
    static std::u16string_view StripLineEnd(std::u16string_view text);
    // Appends the stored form of units that hold no line break.
    static void StoreUnits(std::string& out, std::u16string_view text);
    // The units of a stored text, into `text`.
    static void ReadUnits(std::string_view stored, std::u16string& text);
    static constexpr std::string_view StoredLineEnd = "\r\n";

private:
    bool OpenReader();
    std::uint64_t StartOf(std::uint64_t record) const { return record == 0 ? 0 : m_ends[record - 1]; }
    std::uint64_t EndOfFile() const { return m_ends.empty() ? 0 : m_ends.back(); }
    // Appends `bytes` behind the last record, held or written; on failure
    // nothing of them is kept.
    bool WriteAtEnd(std::string_view bytes);
    // Writes `held` and then `bytes` at the end of what is written; on
    // failure cuts the file back so that it holds only whole records.
    bool WriteOut(std::string_view held, std::string_view bytes);
    void CloseHandles();
    // The stored form of a record from the block last read, reading a new
    // block when the record lies outside it; false when it cannot be read.
    bool ReadStored(std::uint64_t record, std::string_view& stored) const;
    // Bytes `start` to `end` of what is written, from the block last read
    // or, when it lacks them, from a new block read from `start` on: the
    // range or `wanted` bytes, whichever is longer, within what is written;
    // false when they cannot be read.
    bool ReadThroughBlock(std::uint64_t start, std::uint64_t end, std::uint64_t wanted, std::string_view& bytes) const;
    void ForgetBlock() const { m_block.clear(); }

    const wxString m_path;
    const bool m_deleteOnClose;
    bool m_opened = false;  // this object opened the file: it may remove it
    int m_reader = -1;
    int m_writer = -1;
    // End offset of every record; a record starts where the one before ends.
    RecordEnds m_ends;
    // The records from byte `m_written` on are held in `m_tail`, not yet
    // written; a record is either wholly written or wholly held.
    std::size_t m_holdBytes = 0;
    bool m_inMemory = false;  // see KeepInMemory
    std::string m_tail;
    std::uint64_t m_written = 0;
    // The block last read, from byte `m_blockStart`: records read one after
    // the other (the result list's rows, the matches of a file) come from it
    // without a system call each. It never reaches past the bytes written
    // when it was read, so appending leaves it valid; rewriting keeps it in
    // step, and clearing or reopening drops it.
    mutable std::string m_block;
    mutable std::uint64_t m_blockStart = 0;
    mutable std::uint64_t m_lastRead = ~std::uint64_t{0};
};

}  // namespace qor
