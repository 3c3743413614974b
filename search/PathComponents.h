#pragma once

#include <vector>

#include <wx/string.h>

namespace qor {

// `name` inside `folder`, with one separator between them.
wxString JoinPath(const wxString& folder, const wxString& name);
// `path` without one trailing separator; the root "/" stays as it is.
wxString WithoutTrailingSeparator(const wxString& path);
// The extension of the last name of `path` (or of a bare name), as the file
// name functions of the toolkit read it: what follows the name's last ".",
// none when that "." is the name's first character (a hidden name such as
// ".profile").
wxString ExtensionOf(const wxString& path);

// A local path split at the separator, for the ignored-folder rules of the
// per-item test. An absolute path plays the part of a path with a volume.
class PathComponents {
public:
    // Splits `text`: an empty component between two separators counts, a
    // trailing separator adds none; a text without separator is one component.
    void SetPath(const wxString& text);

    // Whether this path's components lead `other`'s (equal paths only when
    // `allowEqual`).
    bool IsPrefixOf(const PathComponents& other, bool allowEqual) const;

    // When `root` leads `path` (or equals it), appends the components of
    // `path` below `root` to `tail` and returns true.
    static bool TailBelow(const PathComponents& path, const PathComponents& root, std::vector<wxString>& tail);

    std::vector<wxString> Components;
    wxString PathText;
    bool HasVolume = false;
};

}  // namespace qor
