/*
 * Fills both drag formats from m_paths on the source side and, on the target side, where m_paths
 * stays empty, decodes whichever format arrived.
 */
#include "netui/RemotePathsDataObject.h"

#include <string>

const char* const RemotePathsDataObject::kFormatName = "application/x-olvex-remote-paths";

RemotePathsDataObject::RemotePathsDataObject()
    : m_files(new wxFileDataObject), m_remote(new wxCustomDataObject(wxDataFormat(kFormatName)))
{
    // The composite owns both added objects, so the raw pointers need no delete.
    Add(m_remote, true);
    Add(m_files);
}

void RemotePathsDataObject::AddPath(const wxString& path)
{
    m_paths.Add(path);
    m_files->AddFile(path);
    std::string text;
    for (const wxString& each : m_paths)
        text += each.utf8_string() + "\n";
    // SetData replaces the held block, so the text is rebuilt from the whole list each time.
    m_remote->SetData(text.size(), text.data());
}

wxArrayString RemotePathsDataObject::GetPaths() const
{
    if (!m_paths.empty())
        return m_paths;
    if (GetReceivedFormat() != m_remote->GetFormat())
        return m_files->GetFilenames();
    const std::string text(static_cast<const char*>(m_remote->GetData()), m_remote->GetSize());
    wxArrayString paths;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts.
        if (end == std::string::npos)
            end = text.size();
        const wxString path = wxString::FromUTF8(text.data() + start, end - start);
        if (!path.empty())
            paths.Add(path);
        start = end + 1;
    }
    return paths;
}
