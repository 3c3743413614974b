/*
 * Stores message text as UTF-8 lines in a file and reads single lines back by their end offsets.
 * Add splits and encodes the text, then WriteLine appends each line; after the first failure new
 * lines go to memory, and GetLine joins both parts under one index. Writing and reading use
 * separate handles, so a seek for a read never moves the place of the next write.
 */
#include "views/MessageLineStore.h"

#include <unistd.h>

#include <wx/log.h>

namespace {

const wxString kLineEnd = "\r\n";

// Expects a valid scalar value; ToUtf8 sees to that. U+20AC takes the three-byte branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool MessageLineStore::Open(const wxString& path)
{
    m_path = path;
    m_lineEnds.clear();
    m_heldLines.clear();
    return OpenHandles();
}

bool MessageLineStore::OpenHandles()
{
    // The list reports a failure in its own words.
    const wxLogNull quiet;
    m_writer.Close();
    m_reader.Close();
    // Creating with overwrite empties the file, so the offsets of old lines have to be cleared
    // before this, as both callers do.
    if (!m_writer.Create(m_path, true, wxS_IRUSR | wxS_IWUSR))
        return false;
    return m_reader.Open(m_path, wxFile::read);
}

std::vector<wxString> MessageLineStore::SplitLines(const wxString& text)
{
    std::vector<wxString> pieces;
    wxString piece;
    for (const wxUniChar c : text) {
        // Either character ends a piece, and the empty piece between CR and LF is dropped: "a",
        // CR, LF, "b" gives two lines.
        if (c == '\r' || c == '\n') {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else if (c == '\t') {
            piece += "    ";
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

std::string MessageLineStore::ToUtf8(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        const std::uint32_t value = c.GetValue();
        const bool scalar = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        AppendUtf8(out, scalar ? value : 0xFFFD);
    }
    return out;
}

std::uint64_t MessageLineStore::Add(const wxString& text)
{
    // A store whose file could never be opened keeps nothing (the list says
    // so); one whose file failed later holds its lines.
    if (!IsOpen() && m_heldLines.empty())
        return 0;
    std::uint64_t added = 0;
    for (const wxString& piece : SplitLines(text)) {
        std::string bytes = ToUtf8(piece);
        // Once a line is held, the later ones are too: the file keeps the
        // lines before it, in their order.
        if (m_heldLines.empty() && WriteLine(bytes))
            m_lineEnds.push_back(GetTotalBytes() + bytes.size());
        else
            m_heldLines.push_back(std::move(bytes));
        ++added;
    }
    return added;
}

bool MessageLineStore::WriteLine(const std::string& bytes)
{
    // A line the file cannot take is held: no error box of the toolkit's log.
    const wxLogNull quiet;
    if (m_writer.Write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    // A short write may leave part of a line behind. Cutting the file does not move the write
    // position, so the seek is needed too. If either fails the writer is closed, and the lines
    // already in the file stay readable.
    const auto whole = static_cast<wxFileOffset>(GetTotalBytes());
    if (::ftruncate(m_writer.fd(), whole) != 0 || m_writer.Seek(whole) != whole)
        m_writer.Close();
    return false;
}

bool MessageLineStore::Clear()
{
    m_lineEnds.clear();
    m_heldLines.clear();
    return OpenHandles();
}

wxString MessageLineStore::GetLine(std::int64_t index) const
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= GetLineCount())
        return wxString();
    // Held lines follow those in the file, so their index is counted from the number of lines
    // there.
    if (static_cast<std::uint64_t>(index) >= m_lineEnds.size()) {
        const std::string& held = m_heldLines[static_cast<std::size_t>(index) - m_lineEnds.size()];
        return wxString::FromUTF8(held.data(), held.size());
    }
    if (!m_reader.IsOpened())
        return wxString();
    // A line starts where the one before it ends: with ends 2 and 5, index 1 reads 3 bytes from
    // offset 2.
    const std::uint64_t start = index == 0 ? 0 : m_lineEnds[static_cast<std::size_t>(index) - 1];
    std::string bytes(m_lineEnds[static_cast<std::size_t>(index)] - start, '\0');
    if (m_reader.Seek(static_cast<wxFileOffset>(start)) == wxInvalidOffset ||
        m_reader.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return wxString();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

void MessageLineStore::AppendAllText(wxString& text) const
{
    for (std::uint64_t i = 0; i < GetLineCount(); ++i)
        text << GetLine(static_cast<std::int64_t>(i)) << kLineEnd;
}

bool MessageLineStore::WriteAll(wxFile& file) const
{
    for (std::uint64_t i = 0; i < GetLineCount(); ++i) {
        // The file holds no line ends, so they are added here. The first failed write stops the
        // loop, and what was written before stays in the target.
        const std::string bytes = ToUtf8(GetLine(static_cast<std::int64_t>(i)) + kLineEnd);
        if (file.Write(bytes.data(), bytes.size()) != bytes.size())
            return false;
    }
    return true;
}
