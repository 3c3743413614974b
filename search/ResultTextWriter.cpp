/*
 * Collects text as UTF-8 in memory and passes it to a staged file in blocks of at least 1 MiB, the
 * rest at Commit. Open must come first; m_ok then carries any failure forward, so later steps do
 * nothing.
 */
#include "search/ResultTextWriter.h"

namespace qor {

bool ResultTextWriter::Open(const wxString& path)
{
    m_file = std::make_unique<platform::StagedFile>(path);
    m_ok = m_file->IsOk();
    return m_ok;
}

namespace {
constexpr std::size_t kBufferBytes = 1 << 20;
}

void ResultTextWriter::Write(const wxString& text)
{
    if (!m_ok || text.empty())
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    m_buffer.append(utf8.data(), utf8.length());
    if (m_buffer.size() >= kBufferBytes)
        FlushBuffer();
}

void ResultTextWriter::FlushBuffer()
{
    if (m_ok && !m_buffer.empty())
        m_ok = m_file->Stream().WriteAll(m_buffer.data(), m_buffer.size());
    // Emptied after a failed write too: m_ok already rules out a commit.
    m_buffer.clear();
}

bool ResultTextWriter::Commit()
{
    // An unfinished temporary file is removed when the writer goes.
    FlushBuffer();
    if (!m_ok)
        return false;
    // Finish comes first, and when it fails the target is not replaced.
    m_ok = m_file->Finish() && m_file->Commit();
    return m_ok;
}

}  // namespace qor
