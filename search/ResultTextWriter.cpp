#include "search/ResultTextWriter.h"

namespace qor {

bool ResultTextWriter::Open(const wxString& path)
{
    m_ok = m_file.Open(path);
    return m_ok;
}

void ResultTextWriter::Write(const wxString& text)
{
    if (m_ok && !text.empty())
        m_ok = m_file.Write(text, wxConvUTF8);
}

bool ResultTextWriter::Commit()
{
    // An unfinished temporary file is removed when the writer goes.
    if (!m_ok)
        return false;
    m_ok = m_file.Commit();
    return m_ok;
}

}  // namespace qor
