#include "platform/TextFileWriter.h"

#include <wx/log.h>
#include <wx/translation.h>

namespace platform {

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

}  // namespace

bool TextFileWriter::Open(const wxString& path)
{
    m_file = std::make_unique<StagedFile>(path);
    m_ok = m_file->IsOk();
    return m_ok;
}

void TextFileWriter::Write(const wxString& text)
{
    if (!m_ok || text.empty())
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    WriteBytes(std::string_view(utf8.data(), utf8.length()));
}

void TextFileWriter::WriteBytes(std::string_view utf8)
{
    if (!m_ok)
        return;
    m_buffer.append(utf8);
    if (m_buffer.size() >= kBufferBytes)
        FlushBuffer();
}

void TextFileWriter::FlushBuffer()
{
    // Written straight to the file, not through its stream: the stream would
    // log a failure as a window of its own and lose the system's reason.
    if (m_ok && !m_buffer.empty())
        m_ok = m_file->Write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

WriteOutcome TextFileWriter::Commit(bool durable)
{
    // An unfinished temporary file is removed when the writer goes.
    FlushBuffer();
    m_ok = m_ok && m_file->Finish(durable) && m_file->Commit();
    return WriteOutcome{m_ok, Error()};
}

int TextFileWriter::Error() const
{
    return m_file ? m_file->Error() : 0;
}

WriteOutcome WriteTextFile(const wxString& path, const wxString& text, bool durable)
{
    TextFileWriter writer;
    if (!writer.Open(path))
        return writer.NotWritten();
    writer.Write(text);
    return writer.Commit(durable);
}

wxString WriteFailureText(const wxString& firstLine, const wxString& path, int error)
{
    return WriteFailureText(firstLine, path, error != 0 ? wxSysErrorMsgStr(error) : wxString());
}

wxString WriteFailureText(const wxString& firstLine, const wxString& path, const wxString& reason)
{
    wxString text = firstLine + "\n" + path;
    if (!reason.empty())
        text << "\n" << reason;
    return text;
}

wxString WriteFailureText(const wxString& firstLine, const wxString& path, const WriteOutcome& outcome)
{
    wxString text = WriteFailureText(outcome.readFailed ? _("Not able to read the results") : firstLine, path,
                                     outcome.error);
    if (outcome.partial)
        text << "\n" << _("The file may now hold only part of the text.");
    return text;
}

}  // namespace platform
