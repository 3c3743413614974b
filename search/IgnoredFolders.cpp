#include "search/IgnoredFolders.h"

#include <algorithm>
#include <vector>

#include <sys/stat.h>

#include <wx/filename.h>

namespace {

const wxUniChar kSeparator = wxFileName::GetPathSeparator();

bool IsAbsolute(const wxString& path)
{
    return path.StartsWith(kSeparator);
}

// The components after the leading separator; an empty component between two
// separators counts, a trailing separator yields none.
std::vector<wxString> Components(const wxString& path)
{
    std::vector<wxString> parts;
    wxString rest = IsAbsolute(path) ? path.Mid(1) : path;
    if (rest.empty())
        return parts;
    if (rest.EndsWith(kSeparator))
        rest.RemoveLast();
    size_t start = 0;
    for (;;) {
        const size_t end = rest.find(kSeparator, start);
        parts.push_back(rest.substr(start, end == wxString::npos ? wxString::npos : end - start));
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return parts;
}

wxString WithoutTrailingSeparator(const wxString& path)
{
    if (path.length() > 1 && path.EndsWith(kSeparator))
        return path.Left(path.length() - 1);
    return path;
}

// Whether `parts` begins with every component of `prefix`.
bool HasLeadingComponents(const std::vector<wxString>& parts, const std::vector<wxString>& prefix)
{
    return prefix.size() <= parts.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

bool IsRegularFile(const wxString& path)
{
    struct stat st {};
    return ::stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool IsPathUnder(const wxString& parent, const wxString& child, bool directOnly)
{
    if (IsAbsolute(parent) != IsAbsolute(child))
        return false;
    wxString folder = child;
    if (IsRegularFile(child))
        folder = child.BeforeLast(kSeparator);
    if (parent == folder)
        return true;
    const std::vector<wxString> parentParts = Components(parent);
    const std::vector<wxString> childParts = Components(folder);
    if (!HasLeadingComponents(childParts, parentParts))
        return false;
    return !directOnly || childParts.size() - parentParts.size() == 1;
}

bool RelativePathComponents(const wxString& root, const wxString& path, wxString& relative)
{
    relative.clear();
    if (IsAbsolute(root) != IsAbsolute(path))
        return false;
    if (root == path)
        return true;
    const std::vector<wxString> rootParts = Components(root);
    const std::vector<wxString> pathParts = Components(path);
    if (!HasLeadingComponents(pathParts, rootParts))
        return false;
    for (size_t i = rootParts.size(); i < pathParts.size(); ++i)
        relative << pathParts[i] << kSeparator;
    return !relative.empty();
}

bool HasPathComponent(const wxString& text, const wxString& name)
{
    for (const wxString& part : Components(text)) {
        if (part == name)
            return true;
    }
    return false;
}

bool IsUnderIgnoredFolder(const wxString& path, const wxString& root, const wxArrayString& ignoredFolders)
{
    const wxString item = WithoutTrailingSeparator(path);
    const wxString base = WithoutTrailingSeparator(root);
    for (const wxString& ignored : ignoredFolders) {
        const wxString folder = WithoutTrailingSeparator(ignored);
        if (folder == base)
            continue;
        if (!IsAbsolute(folder)) {
            wxString relative;
            if (RelativePathComponents(base, item, relative) && !relative.empty() && HasPathComponent(relative, folder))
                return true;
        } else if (IsPathUnder(base, folder, false) && IsPathUnder(folder, item, false)) {
            return true;
        }
    }
    return false;
}
