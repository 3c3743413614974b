/*
 * Splits, joins and resolves remote path texts by the path form of the server type.
 * SplitRemotePath unescapes the text and hands it to the splitter for that type; SplitRemoteUrl
 * first takes the path out of a URL and then goes the same way. Not every branch writes every
 * output, so callers must set folder, name and noFolder to sensible values beforehand.
 */
#include "accounts/RemotePath.h"

#include <vector>

#include <wx/tokenzr.h>
#include <wx/uri.h>

#include "accounts/RemoteUrl.h"

namespace {

// A path of slashes alone becomes empty; slashes inside the path stay.
wxString StripOuterSlashes(wxString path)
{
    while (path.EndsWith("/"))
        path.RemoveLast();
    while (path.StartsWith("/"))
        path.Remove(0, 1);
    return path;
}

void SplitBs2000(const wxString& p, wxString& folder, wxString& name, bool& noFolder)
{
    folder.clear();
    name = p;
    noFolder = true;
    // The first dot divides, so "A.B.C" gives folder "A" and name "B.C". With no dot, or only one
    // at the very end, the whole text stays the name.
    const size_t dot = p.find('.');
    if (dot != wxString::npos && dot + 1 != p.length()) {
        folder = p.substr(0, dot);
        name = p.substr(dot + 1);
        noFolder = false;
    }
}

void SplitOpenVms(const wxString& path, wxString& folder, wxString& name)
{
    const wxString p = StripOuterSlashes(path);
    const size_t bracket = p.rfind(']');
    const size_t dot = p.rfind('.');
    // Text after the bracket is a file: "DISK:[A.B]F.TXT" gives "DISK:[A.B]" and "F.TXT".
    if (bracket != wxString::npos && bracket + 1 != p.length()) {
        folder = p.substr(0, bracket + 1);
        name = p.substr(bracket + 1);
    } else if (bracket != wxString::npos) {
        // DISK:[A.B.C] names the folder C of DISK:[A.B].
        if (dot != wxString::npos) {
            folder = p.substr(0, dot) + "]";
            // The 2 takes off the dot and the closing bracket: "DISK:[A.B.C]" has length 12 and
            // its last dot at 9, so one character, "C", is left.
            name = p.substr(dot + 1, p.length() - dot - 2);
        } else {
            // "DISK:[A]" has no parent to split off, so it is all folder and the name is empty.
            folder = p;
            name.clear();
        }
    } else if (dot != wxString::npos) {
        folder = p.substr(0, dot);
        name = p.substr(dot + 1);
    } else {
        folder.clear();
        name = p;
    }
}

void SplitStratusVos(const wxString& path, wxString& folder, wxString& name, bool& noFolder)
{
    const wxString p = StripOuterSlashes(path);
    const size_t mark = p.rfind('>');
    // The last ">" divides, unless it ends the path. This branch leaves noFolder as the caller set
    // it.
    if (mark != wxString::npos && mark + 1 != p.length()) {
        folder = p.substr(0, mark);
        name = p.substr(mark + 1);
        return;
    }
    folder.clear();
    name = p;
    noFolder = true;
}

void SplitTandemGuardian(const wxString& path, wxString& folder, wxString& name)
{
    const wxString p = StripOuterSlashes(path);
    wxString system, volume, subvolume, file;
    SplitGuardianPath(p, system, volume, subvolume, file);
    if (!system.empty())
        folder = system + ".";
    const bool volumeAndSubvolume = !volume.empty() && !subvolume.empty();
    // "\SYS.$VOL.SUB.FILE" gives folder "\SYS.$VOL.SUB" and name "FILE"; without the file, the
    // subvolume becomes the name and "\SYS.$VOL" the folder.
    if (!file.empty() && volumeAndSubvolume) {
        folder += volume + "." + subvolume;
        name = file;
    } else if (file.empty() && volumeAndSubvolume) {
        folder += volume;
        name = subvolume;
    } else {
        // Drops the system prefix set above, since the whole path is now the name.
        folder.clear();
        name = p;
    }
}

void SplitSlashed(const wxString& p, wxString& folder, wxString& name)
{
    if (p == "/") {
        // The name is left as the caller gave it.
        folder = "/";
        return;
    }
    const size_t slash = p.rfind('/');
    // A path ending in a slash is not split: "/a/" comes back whole as the name, with an empty
    // folder.
    if (slash == wxString::npos || slash + 1 == p.length()) {
        folder.clear();
        name = p;
        return;
    }
    // For "/a" the part before the slash is empty, so the root is named outright.
    folder = slash == 0 ? wxString("/") : p.substr(0, slash);
    name = p.substr(slash + 1);
}

}  // namespace

wxString EnsureLeadingSeparator(const wxString& separator, const wxString& path)
{
    if (path.empty())
        return separator.empty() ? wxString("/") : separator;
    if (separator.empty())
        return path;
    const wxUniChar mark = separator[0];
    if (path[0] != mark)
        return separator + path;
    // A run of leading marks shrinks to one separator: "///a" with "/" gives "/a".
    size_t run = 0;
    while (run < path.length() && path[run] == mark)
        ++run;
    return separator + path.substr(run);
}

wxString EnsureTrailingSeparator(const wxString& separator, const wxString& path)
{
    if (path.empty())
        return separator.empty() ? wxString("/") : separator;
    // The empty path has already returned, so there is a last character to look at. Only the
    // separator's first character is compared.
    if (separator.empty() || path.Last() == separator[0])
        return path;
    return path + separator;
}

// Looks for the marks of a full path and does not check its form. OpenVMS needs both:
// "DISK:[A]F.TXT" is absolute, "[A]F.TXT" is not. The types that return false outright have their
// names taken whole by SplitRemotePath too.
bool IsAbsoluteRemotePath(ServerType serverType, const wxString& path)
{
    switch (serverType) {
    case ServerTypeBS2000: return path.Contains(":");
    case ServerTypeOpenVMS: return path.Contains("]") && path.Contains(":");
    case ServerTypeStratusVOS: return path.Contains("%");
    case ServerTypeTandemGuardian: return path.StartsWith("\\");
    case ServerTypeAS400:
    case ServerTypeFileNameOnly:
    case ServerTypeHP3000VeSoft:
    case ServerTypeMVS:
    case ServerTypeOS9000: return false;
    default: return path.StartsWith("/");
    }
}

void SplitRemotePath(const wxString& path, ServerType serverType, wxString& folder, wxString& name, bool& noFolder)
{
    // The splitters see unescaped text, so folder and name come out unescaped.
    const wxString p = UnescapeUrlText(path);
    switch (serverType) {
    case ServerTypeBS2000: SplitBs2000(p, folder, name, noFolder); break;
    case ServerTypeOpenVMS: SplitOpenVms(p, folder, name); break;
    case ServerTypeStratusVOS: SplitStratusVos(p, folder, name, noFolder); break;
    case ServerTypeTandemGuardian: SplitTandemGuardian(p, folder, name); break;
    case ServerTypeAS400:
    case ServerTypeFileNameOnly:
    case ServerTypeHP3000VeSoft:
    case ServerTypeMVS:
    // Folder and noFolder keep the caller's values.
    case ServerTypeOS9000: name = p; break;
    default: SplitSlashed(p, folder, name); break;
    }
}

// Sorts the items by their first character, and those without a mark by place: the first after the
// volume is the subvolume, others are the file. In "SUB.FILE" no volume is seen, so both go to the
// file and "FILE" stands. Outputs without an item are not cleared.
void SplitGuardianPath(const wxString& path, wxString& system, wxString& volume, wxString& subvolume,
                       wxString& file)
{
    bool volumeSeen = false;
    bool subvolumeSeen = false;
    wxStringTokenizer items(path, ".");
    while (items.HasMoreTokens()) {
        const wxString item = items.GetNextToken();
        if (item.StartsWith("\\")) {
            system = item;
        } else if (item.StartsWith("$")) {
            volume = item;
            volumeSeen = true;
        } else if (!volumeSeen || subvolumeSeen) {
            file = item;
        } else {
            subvolume = item;
            subvolumeSeen = true;
        }
    }
}

void SplitRemoteUrl(const wxString& url, ServerType serverType, wxString& folder, wxString& name, bool& noFolder)
{
    // Only the path part is split; scheme, server and query play no part.
    const wxURI uri(url);
    SplitRemotePath(uri.GetPath(), serverType, folder, name, noFolder);
}

// Walks both paths onto one stack of segments: "/home/a" with "../b/" pops "a", pushes "b" and
// gives "/home/b/". A relative path with a leading slash is still added below the base.
wxString ResolveRelativeRemotePath(const wxString& base, const wxString& relative)
{
    std::vector<wxString> segments;
    const auto walk = [&segments](const wxString& path) {
        wxStringTokenizer parts(path, "/");
        while (parts.HasMoreTokens()) {
            const wxString part = parts.GetNextToken();
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                // A ".." with nothing left to pop is ignored, so the result cannot climb above its
                // start.
                if (!segments.empty())
                    segments.pop_back();
            } else {
                segments.push_back(part);
            }
        }
    };
    walk(base);
    walk(relative);
    const bool absolute = base.empty() || base.StartsWith("/");
    wxString result = absolute ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i)
        result += (i == 0 ? "" : "/") + segments[i];
    // Keeps the trailing slash of the relative path. An empty result stays empty, as a slash would
    // turn it into the root.
    if (relative.EndsWith("/") && !result.empty() && !result.EndsWith("/"))
        result += "/";
    return result;
}

wxString MakeValidFileName(const wxString& name)
{
    wxString valid;
    for (const wxUniChar c : name) {
        if (c < 0x20 || c == 0x7F)
            continue;
        // "a:b?.txt" becomes "a_b_.txt".
        valid += wxString("?|<>:\\/\"*").Find(c) == wxNOT_FOUND ? c : wxUniChar('_');
    }
    // Tested after the loop, since dropping control characters can leave nothing, "." or "..", and
    // the dot names mean folders.
    if (valid.empty() || valid == ".")
        return "_";
    if (valid == "..")
        return "__";
    return valid;
}
