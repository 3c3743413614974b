#pragma once

// The backing file of the duplicates list: one row line per row, in UTF-8
// with CR LF, written once and read back by line index. Only the end offset
// of each line stays in memory, and the lines not written yet: those the
// disk cannot take (it is full) stay here, so no row is lost.

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

class DuplicateRowStore {
public:
    DuplicateRowStore() = default;
    ~DuplicateRowStore();
    DuplicateRowStore(const DuplicateRowStore&) = delete;
    DuplicateRowStore& operator=(const DuplicateRowStore&) = delete;

    // Creates (or empties) the file at `path`; false when it cannot be opened,
    // and the store then keeps no rows: appends are dropped, reads give "".
    bool Open(const wxString& path);
    // Empties the file under the same path and forgets every line.
    bool Reset();
    bool IsOpen() const { return m_fd >= 0; }
    const wxString& GetPath() const { return m_path; }

    // Appends `line` and CR LF; returns the new line's index.
    std::uint64_t AppendRowLine(const wxString& line);
    // The line's text with its CR LF; "" for an index out of range.
    wxString ReadRowLine(std::uint64_t index);
    std::uint64_t GetLineCount() const { return m_lineEnds.size(); }

private:
    void Close();
    bool Flush();

    int m_fd = -1;
    wxString m_path;
    std::vector<std::uint64_t> m_lineEnds;
    // Lines appended and not yet written: a search adds rows far faster than
    // one write each would allow.
    std::string m_pending;
    std::uint64_t m_written = 0;  // bytes of whole lines in the file
    static constexpr std::size_t kFlushSize = 64 * 1024;
    std::size_t m_flushAt = kFlushSize;  // the held bytes that start a write
    bool m_writeFailed = false;          // the last write failed: reads wait for the next
};
