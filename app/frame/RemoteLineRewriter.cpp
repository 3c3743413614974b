#include "app/frame/RemoteLineRewriter.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "FindWhat/RemoteCopyOrigin.h"

RemoteLineRewriter::RemoteLineRewriter(const wxString& copyFolder, UrlLookup lookup)
    : m_copyFolder(NormalisePath(copyFolder, true)), m_lookup(std::move(lookup))
{
}

wxString RemoteLineRewriter::NormalisePath(const wxString& path, bool folder)
{
    const wxUniChar separator = wxFileName::GetPathSeparator();
    wxArrayString parts;
    for (const wxString& part : wxStringTokenize(path, separator, wxTOKEN_STRTOK)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    wxString result = path.StartsWith(separator) ? wxString(separator) : wxString();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += separator;
        result += parts[i];
    }
    if (folder && !parts.empty())
        result += separator;
    return result;
}

const RemoteLineRewriter::Origin& RemoteLineRewriter::FindOrigin(const wxString& account, const wxString& folder)
{
    const auto key = std::make_pair(account, folder);
    const auto known = m_origins.find(key);
    if (known != m_origins.end())
        return known->second;
    Origin origin;
    const wxUniChar separator = wxFileName::GetPathSeparator();
    origin.found = LookupRemoteOrigin(m_copyFolder + account + separator + folder + separator, m_copyFolder,
                                      origin.remotePath, origin.accountId);
    return m_origins.emplace(key, origin).first->second;
}

void RemoteLineRewriter::Rewrite(OUTWINSTRUCT& line)
{
    if (m_copyFolder.empty() || !m_lookup)
        return;
    wxString relative;
    if (!NormalisePath(line.groupText, false).StartsWith(m_copyFolder, &relative))
        return;
    const wxUniChar separator = wxFileName::GetPathSeparator();
    const size_t first = relative.find(separator);
    if (first == wxString::npos || first == 0)
        return;
    const size_t second = relative.find(separator, first + 1);
    const wxString account = relative.Left(first);
    const wxString folder = relative.Mid(first + 1, second == wxString::npos ? wxString::npos : second - first - 1);
    if (folder.empty())
        return;
    // The text is cut right after the copied folder as it stands in the
    // text, whatever form the line's own path has.
    const wxString copied = m_copyFolder + account + separator + folder;
    const size_t at = line.text.find(copied);
    if (at == wxString::npos)
        return;
    const Origin& origin = FindOrigin(account, folder);
    if (!origin.found)
        return;
    const wxString url = m_lookup(origin.accountId, origin.remotePath);
    line.text = line.text.Left(at) + url + line.text.Mid(at + copied.length());
    line.remoteText1 = url;
    line.remoteText2 = origin.accountId;
    line.sourceKind = kSourceRemoteCopy;
}
