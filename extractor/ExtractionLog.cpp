/*
 * Keeps an optional log in memory and writes the whole file back after each added line.
 */
#include "extractor/ExtractionLog.h"

#include <wx/filename.h>

ExtractionLog::ExtractionLog(const wxString& path)
{
    m_open = !path.empty() && wxFileName::FileExists(path) && m_file.Open(path);
}

void ExtractionLog::Add(const wxString& line)
{
    if (!m_open)
        return;
    m_file.AddLine(line);
    m_file.Write(wxTextFileType_None, wxConvUTF8);
}
