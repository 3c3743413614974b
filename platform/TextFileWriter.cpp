#include "platform/TextFileWriter.h"
#include "platform/FileNameConversion.h"

#include <cerrno>
#include <sys/stat.h>

#include <wx/log.h>
#include <wx/translation.h>

namespace platform {

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

}  // namespace

bool TextFileWriter::Open(const wxString& path)
{
    m_staged.reset();
    m_inPlace.reset();
    m_buffer.clear();
    m_givenUp = false;
    StagedFile::RemoveStaleCopies();
    // What the links of the path end at. A loop of links is told as the
    // system tells it, never replaced.
    struct stat status {};
    const bool exists = ::stat(NativeName(path), &status) == 0;
    const bool looped = !exists && errno == ELOOP;
    if (looped || (exists && (!S_ISREG(status.st_mode) || status.st_nlink > 1)))
        return OpenInPlace(path);
    m_staged = std::make_unique<StagedFile>(path);
    if (m_staged->IsOk() && m_staged->KeepsAttributes())
        return m_ok = true;
    // A folder that takes no new files, or a copy that could not keep the
    // file's owner or group: the file itself may still take the text.
    const bool refused = m_staged->Error() == EACCES || m_staged->Error() == EPERM;
    if (exists && (m_staged->IsOk() || refused)) {
        m_staged.reset();
        return OpenInPlace(path);
    }
    return m_ok = false;
}

bool TextFileWriter::OpenInPlace(const wxString& path)
{
    m_inPlace = std::make_unique<InPlaceFile>(path, m_stallLimit);
    return m_ok = m_inPlace->IsOk();
}

bool TextFileWriter::Reserve(std::uint64_t bytes)
{
    if (m_ok && m_inPlace)
        m_ok = m_inPlace->Reserve(bytes);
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
    StopIfAsked();
    if (!m_ok)
        return;
    m_buffer.append(utf8);
    if (m_buffer.size() >= kBufferBytes)
        FlushBuffer();
}

void TextFileWriter::StopIfAsked()
{
    if (m_ok && m_stop != nullptr && m_stop->load(std::memory_order_relaxed) && !Partial()) {
        m_ok = false;
        m_givenUp = true;
    }
}

void TextFileWriter::FlushBuffer()
{
    if (m_ok && !m_buffer.empty())
        m_ok = m_staged ? m_staged->Write(m_buffer.data(), m_buffer.size())
                        : m_inPlace->Write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

WriteOutcome TextFileWriter::Commit(bool durable)
{
    // An unfinished staged copy is removed when the writer goes.
    StopIfAsked();
    FlushBuffer();
    if (m_ok)
        m_ok = m_staged ? m_staged->Finish(durable) && m_staged->Commit() : m_inPlace->Finish(durable);
    return m_ok ? WriteOutcome{true} : NotWritten();
}

WriteOutcome TextFileWriter::NotWritten() const
{
    WriteOutcome outcome{false, Error(), Partial()};
    outcome.givenUp = m_givenUp;
    return outcome;
}

WriteOutcome TextFileWriter::NotRead(int error) const
{
    return WriteOutcome{false, error, Partial(), true};
}

WriteOutcome TextFileWriter::NotMade(int error) const
{
    return WriteOutcome{false, error, Partial()};
}

int TextFileWriter::Error() const
{
    if (m_inPlace)
        return m_inPlace->Error();
    return m_staged ? m_staged->Error() : 0;
}

bool TextFileWriter::Partial() const
{
    return m_inPlace && m_inPlace->Touched();
}

WriteOutcome WriteTextFile(const wxString& path, const wxString& text, bool durable)
{
    TextFileWriter writer;
    if (!writer.Open(path))
        return writer.NotWritten();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    writer.Reserve(utf8.length());
    writer.WriteBytes(std::string_view(utf8.data(), utf8.length()));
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

wxString WriteFailureText(const wxString& firstLine, const wxString& path, const WriteOutcome& outcome,
                          WrittenContent content)
{
    wxString text = WriteFailureText(outcome.readFailed ? _("Not able to read the results") : firstLine, path,
                                     outcome.error);
    if (outcome.partial)
        text << "\n"
             << (content == WrittenContent::Print ? _("The file may now hold only part of the print.")
                                                  : _("The file may now hold only part of the text."));
    return text;
}

}  // namespace platform
