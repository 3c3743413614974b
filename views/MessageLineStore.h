#pragma once

// The lines of the message list, kept in a file rather than in memory: the
// UTF-8 bytes of every line back to back, with only the offset where each
// line ends held here (8 bytes a line, however long the messages grow).
// Lines the file cannot take (a full disk, the very thing a message may be
// telling) are kept in memory from the first such line on: none is lost.

#include <cstdint>
#include <vector>

#include <wx/file.h>
#include <wx/string.h>

class MessageLineStore {
public:
    // Creates or empties the backing file at `path`; false (and an unusable
    // store) when it cannot be opened for writing and reading.
    bool Open(const wxString& path);
    bool IsOpen() const { return m_writer.IsOpened() && m_reader.IsOpened(); }
    const wxString& GetPath() const { return m_path; }

    // Appends the lines of `text`: split at every CR and LF, empty pieces
    // dropped, each tab four blanks. Answers the number of lines added.
    std::uint64_t Add(const wxString& text);
    // Forgets every line and empties the file; false when it cannot be
    // opened again.
    bool Clear();

    std::uint64_t GetLineCount() const { return m_lineEnds.size() + m_heldLines.size(); }
    // The bytes of the lines in the file.
    std::uint64_t GetTotalBytes() const { return m_lineEnds.empty() ? 0 : m_lineEnds.back(); }
    // The empty text for an index out of range or a failed read.
    wxString GetLine(std::int64_t index) const;
    // Every line followed by CR LF.
    void AppendAllText(wxString& text) const;
    bool WriteAll(wxFile& file) const;

    // The pieces `Add` stores, for `text`.
    static std::vector<wxString> SplitLines(const wxString& text);
    // UTF-8 of `text`; a character that is no Unicode scalar value (a lone
    // surrogate, a value past U+10FFFF) becomes U+FFFD, so no line is lost.
    static std::string ToUtf8(const wxString& text);

private:
    bool OpenHandles();
    // Writes a line behind the others; on failure the file is cut back to
    // its whole lines and false comes back.
    bool WriteLine(const std::string& bytes);

    wxString m_path;
    wxFile m_writer;
    mutable wxFile m_reader;
    std::vector<std::uint64_t> m_lineEnds;  // of the lines in the file
    std::vector<std::string> m_heldLines;   // the lines after them, in memory
};
