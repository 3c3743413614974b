/*
 * Decides whether an item lies in a folder the search should ignore, comparing paths by their
 * components. IsUnderIgnoredFolder combines the other functions: an absolute entry goes through
 * IsPathUnder, a relative one is sought as a component name below the root.
 */
#include "search/IgnoredFolders.h"

#include <vector>

#include <sys/stat.h>

#include <wx/filename.h>

#include "search/PathComponents.h"
#include "platform/FileNameConversion.h"

namespace {

const wxUniChar kSeparator = wxFileName::GetPathSeparator();

qor::PathComponents Split(const wxString& path)
{
    qor::PathComponents parts;
    parts.SetPath(path);
    return parts;
}

bool IsRegularFile(const wxString& path)
{
    struct stat st {};
    return ::stat(platform::NativeName(path), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool IsPathUnder(const wxString& parent, const wxString& child, bool directOnly)
{
    const qor::PathComponents parentParts = Split(parent);
    // A regular file is judged by the folder that holds it. This asks the file system, so a path
    // that cannot be examined is treated as a folder.
    const qor::PathComponents childParts = Split(IsRegularFile(child) ? child.BeforeLast(kSeparator) : child);
    if (parentParts.HasVolume != childParts.HasVolume)
        return false;
    // Comes before the directOnly test, so a folder equal to `parent` passes either way.
    if (parent == childParts.PathText)
        return true;
    if (!parentParts.IsPrefixOf(childParts, true))
        return false;
    // For parent /a, /a/b is one component longer and passes, while /a/b/c is two longer and
    // fails.
    return !directOnly || childParts.Components.size() - parentParts.Components.size() == 1;
}

bool RelativePathComponents(const wxString& root, const wxString& path, wxString& relative)
{
    relative.clear();
    const qor::PathComponents rootParts = Split(root);
    const qor::PathComponents pathParts = Split(path);
    if (rootParts.HasVolume != pathParts.HasVolume)
        return false;
    // Equal paths succeed with an empty `relative`, so a caller that needs something below the
    // root must test for that too.
    if (root == path)
        return true;
    std::vector<wxString> tail;
    if (!qor::PathComponents::TailBelow(pathParts, rootParts, tail))
        return false;
    for (const wxString& part : tail)
        relative << part << kSeparator;
    return !relative.empty();
}

bool HasPathComponent(const wxString& text, const wxString& name)
{
    for (const wxString& part : Split(text).Components) {
        // Whole components are compared, case included: "build" is not found in "src/rebuild/".
        if (part == name)
            return true;
    }
    return false;
}

bool IsUnderIgnoredFolder(const wxString& path, const wxString& root, const wxArrayString& ignoredFolders)
{
    const wxString item = qor::WithoutTrailingSeparator(path);
    const wxString base = qor::WithoutTrailingSeparator(root);
    for (const wxString& ignored : ignoredFolders) {
        const wxString folder = qor::WithoutTrailingSeparator(ignored);
        // Without this skip, an entry equal to the root would ignore whatever lies below it.
        if (folder == base)
            continue;
        if (!folder.StartsWith(kSeparator)) {
            wxString relative;
            // Only the part below the root is searched: with root /a/tmp, the entry "tmp" leaves
            // /a/tmp/x alone but ignores /a/tmp/b/tmp/x.
            if (RelativePathComponents(base, item, relative) && !relative.empty() && HasPathComponent(relative, folder))
                return true;
        } else if (IsPathUnder(base, folder, false) && IsPathUnder(folder, item, false)) {
            // The entry must itself lie within the root, so a folder above the root ignores
            // nothing.
            return true;
        }
    }
    return false;
}
