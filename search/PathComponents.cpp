/*
 * Joins and trims path strings, reads extensions, and compares paths by whole components, so "/ab"
 * does not count as lying under "/a". SetPath has to fill both objects before IsPrefixOf or
 * TailBelow can compare them. TailBelow leaves the matching to IsPrefixOf, which compares with
 * case.
 */
#include "search/PathComponents.h"

#include <wx/filename.h>

namespace qor {

wxString JoinPath(const wxString& folder, const wxString& name)
{
    const wxString separator = wxFileName::GetPathSeparator();
    return folder.EndsWith(separator) ? folder + name : folder + separator + name;
}

wxString ExtensionOf(const wxString& path)
{
    const size_t separator = path.find_last_of('/');
    const size_t name = separator == wxString::npos ? 0 : separator + 1;
    const size_t dot = path.find_last_of('.');
    // A dot at or before the name's start gives no extension: in "a.b/c" the dot is at 1 and the
    // name starts at 4.
    return dot == wxString::npos || dot <= name ? wxString() : path.substr(dot + 1);
}

wxString WithoutTrailingSeparator(const wxString& path)
{
    if (path.length() > 1 && path.EndsWith(wxFileName::GetPathSeparator()))
        return path.Left(path.length() - 1);
    return path;
}

void PathComponents::SetPath(const wxString& text)
{
    PathText = text;
    HasVolume = text.StartsWith("/");
    Components.clear();
    const wxString separator = wxFileName::GetPathSeparator();
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == wxString::npos) {
            // Empty text still yields one empty component. "/" yields only the empty one before
            // it, so it leads "/a", which splits into "" and "a".
            if (start < text.length() || Components.empty())
                Components.push_back(text.substr(start));
            return;
        }
        Components.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool PathComponents::IsPrefixOf(const PathComponents& other, bool allowEqual) const
{
    if (Components.size() > other.Components.size())
        return false;
    for (size_t i = 0; i < Components.size(); ++i) {
        if (Components[i] != other.Components[i])
            return false;
    }
    return allowEqual || other.Components.size() > Components.size();
}

bool PathComponents::TailBelow(const PathComponents& path, const PathComponents& root, std::vector<wxString>& tail)
{
    if (path.Components.size() < root.Components.size() || !root.IsPrefixOf(path, true))
        return false;
    // Equal paths add nothing; root "/a" and path "/a/b" add "b".
    tail.insert(tail.end(), path.Components.begin() + static_cast<std::ptrdiff_t>(root.Components.size()),
                path.Components.end());
    return true;
}

}  // namespace qor
