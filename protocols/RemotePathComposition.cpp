/*
 * Joins a remote folder and an entry name into one path in the notation of the server type.
 * ComposeRemotePathByServerType picks one of four composers, and these share the small helpers for
 * leading and trailing separators. The work is on text alone, without asking the server. When
 * `asFolder` is set, the result ends in "/" whatever the notation.
 */
#include "protocols/RemotePathComposition.h"

#include "protocols/NetAccountRecord.h"

namespace qor {

namespace {

wxString StripSlashes(wxString text)
{
    while (text.StartsWith("/"))
        text.Remove(0, 1);
    while (text.EndsWith("/"))
        text.RemoveLast();
    return text;
}

// `separator` followed by `path` without its own leading separators.
wxString WithLeading(const wxString& separator, const wxString& path)
{
    // The separator must not be empty, since its first character is what gets skipped. "%" with
    // "%%s" gives "%s".
    size_t start = 0;
    while (start < path.length() && path[start] == separator[0])
        ++start;
    return separator + path.Mid(start);
}

// `path` with `separator` appended unless it already ends with it.
wxString WithTrailing(const wxString& separator, const wxString& path)
{
    return path.EndsWith(separator) ? path : path + separator;
}

// Folder "d" and name "/x/" give "/d/x", or "/d/x/" as a folder. An empty folder stands for the
// root, so the name lands directly below "/".
wxString ComposeUnix(const wxString& folder, const wxString& name, bool asFolder)
{
    wxString result = WithTrailing("/", WithLeading("/", folder)) + StripSlashes(name);
    return asFolder ? WithTrailing("/", result) : result;
}

// A subfolder goes inside the brackets, a file behind them: "/D:[A]/" with "B.DIR;1" as a folder
// gives "D:[A.B]/", and with "x.txt" as a file "D:[A]x.txt".
wxString ComposeOpenVms(const wxString& folder, wxString name, bool asFolder)
{
    wxString result = StripSlashes(folder);
    const int dirMark = name.Find(".DIR;");
    if (dirMark != wxNOT_FOUND)
        name.Truncate(dirMark);
    // An empty name or "." means the folder itself, so nothing is added for it.
    const bool named = !name.empty() && name != ".";
    const int open = result.Find('[');
    const int close = result.Find(']', true);
    if (open != wxNOT_FOUND && close != wxNOT_FOUND) {
        if (!asFolder)
            return result + name;
        if (named)
            result.insert(close, "." + name);
    } else if (named) {
        // Without a bracket pair the name is joined by a dot, for files and folders alike.
        result << "." << name;
    }
    return asFolder ? result + "/" : result;
}

// "/%s>a/" and "b" give "%s>a>b". The outer slashes go first, so that an existing "%" is seen and
// not doubled.
wxString ComposeStratusVos(const wxString& folder, const wxString& name, bool asFolder)
{
    wxString result = WithTrailing(">", WithLeading("%", StripSlashes(folder))) + name;
    // With an empty name the added ">" would be left at the end.
    while (result.EndsWith(">"))
        result.RemoveLast();
    return asFolder ? WithTrailing("/", result) : result;
}

// The parts of a dotted Guardian name: "\"system, "$"volume, the first plain
// token after a volume is the subvolume, any other plain token the file.
struct GuardianName {
    wxString system;
    wxString volume;
    wxString subvolume;
};

// "\S.$V.A.F" gives system "\S", volume "$V" and subvolume "A"; "F" is dropped because the
// subvolume is already set. The markers "\" and "$" stay in the parts, so they can be joined again
// as they are.
GuardianName SplitGuardian(const wxString& path)
{
    GuardianName parts;
    size_t start = 0;
    // The "<=" admits an empty last token; after the final token, start is length + 1 and the loop
    // ends.
    while (start <= path.length()) {
        size_t end = path.find('.', start);
        if (end == wxString::npos)
            end = path.length();
        const wxString token = path.Mid(start, end - start);
        if (token.StartsWith("\\"))
            parts.system = token;
        else if (token.StartsWith("$"))
            parts.volume = token;
        else if (!token.empty() && !parts.volume.empty() && parts.subvolume.empty())
            parts.subvolume = token;
        start = end + 1;
    }
    return parts;
}

wxString ComposeTandemGuardian(const wxString& folder, const wxString& name, bool asFolder)
{
    if (name.empty())
        return asFolder ? WithTrailing("/", folder) : folder;
    const GuardianName parts = SplitGuardian(StripSlashes(folder));
    const wxString prefix = parts.system.empty() ? wxString() : parts.system + ".";
    if (!asFolder) {
        // A file needs both volume and subvolume; if either is missing, the bare name is returned.
        if (!parts.volume.empty() && !parts.subvolume.empty())
            return prefix + parts.volume + "." + parts.subvolume + "." + name;
        return name;
    }
    // A folder name takes the place of the subvolume: "\S.$V.A" with "B" gives "\S.$V.B/". Without
    // a volume the name stands alone and the system is left out as well.
    const wxString result = parts.volume.empty() ? name : prefix + parts.volume + "." + name;
    return WithTrailing("/", result);
}

}  // namespace

wxString ComposeRemotePathByServerType(int serverType, const wxString& folder, const wxString& name, bool asFolder)
{
    switch (serverType) {
    case NET_SERVER_OPENVMS:
        return ComposeOpenVms(folder, name, asFolder);
    case NET_SERVER_STRATUS_VOS:
        return ComposeStratusVos(folder, name, asFolder);
    case NET_SERVER_TANDEM_GUARDIAN:
        return ComposeTandemGuardian(folder, name, asFolder);
    // Server types without a case of their own use slash-separated paths.
    default:
        return ComposeUnix(folder, name, asFolder);
    }
}

}  // namespace qor
