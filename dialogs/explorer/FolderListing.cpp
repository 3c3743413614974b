/*
 * Turns a folder into sorted rows in two steps and formats the sizes and times of files.
 * ListFolderNames gathers bare names, with CollectFilteredFiles applying the masks; OrderEntries
 * then reads each name's details from disk and sorts folders and files apart. The functions keep
 * no state between calls except a C locale made once for the time texts. The parent row comes out
 * of OrderEntries as the name "..", and ResolveParentEntryPath turns a path ending in it into a
 * real folder.
 */
#include "dialogs/explorer/FolderListing.h"
#include "platform/FileNameConversion.h"

#include <algorithm>
#include <clocale>
#include <ctime>
#include <cwchar>

#include <locale.h>
#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

namespace {

wxString WithSeparator(const wxString& folder)
{
    return folder.EndsWith("/") ? folder : folder + "/";
}

int DirFlags(bool showHidden)
{
    return showHidden ? wxDIR_HIDDEN : 0;
}

// The toolkit's wildcard match, with the common "*.ext" form answered by a
// plain suffix test. Dot-names only reach it when hidden entries are shown.
bool MatchesMask(const wxString& mask, const wxString& name, bool dotSpecial)
{
    if (mask.empty())
        return true;
    // For "*.txt" no wildcard follows the first character, so "a.txt" only has to end with ".txt".
    // A mask such as "*.t?t" goes to wxMatchWild, and so does a dot-name while dots are special.
    if (mask.length() > 1 && mask[0] == '*' && mask.find_first_of("*?", 1) == wxString::npos &&
        !(dotSpecial && name.StartsWith(".")))
        return name.length() >= mask.length() - 1 && name.EndsWith(mask.substr(1));
    return wxMatchWild(mask, name, dotSpecial);
}

FileListEntry ReadEntry(const wxString& folder, const wxString& name)
{
    // stat follows links, so a link to a folder counts as a folder. When stat fails, as for a link
    // with no target, the entry keeps its defaults: it is listed among the files, without size or
    // time.
    FileListEntry entry;
    entry.name = name;
    struct stat info;
    if (::stat(platform::NativeName(folder + name), &info) != 0)
        return entry;
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.hasModified = true;
    // The cast widens the seconds before the multiplication. 5 s and 250000000 ns give 5250.
    entry.modifiedMs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    if (!entry.isFolder) {
        entry.hasSize = true;
        entry.size = static_cast<uint64_t>(info.st_size);
    }
    return entry;
}

// A strict order, as stable_sort requires: equal entries give false both ways. The descending
// modes swap the operands instead of negating the result, which would break that for ties. Names
// compare without regard to case, so "a" and "A" tie. An entry whose time could not be read counts
// as 0 and comes first by ascending date.
bool ComesBefore(const FileListEntry& a, const FileListEntry& b, FileListSortMode mode)
{
    switch (mode) {
    case NameAscending:
        return ::wcscasecmp(a.name.wc_str(), b.name.wc_str()) < 0;
    case DateAscending:
        return a.modifiedMs < b.modifiedMs;
    case SizeAscending:
        return a.size < b.size;
    case NameDescending:
        return ::wcscasecmp(b.name.wc_str(), a.name.wc_str()) < 0;
    case DateDescending:
        return b.modifiedMs < a.modifiedMs;
    case SizeDescending:
        return b.size < a.size;
    }
    return false;
}

void SortGroup(std::vector<FileListEntry>& group, FileListSortMode mode)
{
    std::stable_sort(group.begin(), group.end(),
                     [mode](const FileListEntry& a, const FileListEntry& b) { return ComesBefore(a, b, mode); });
}

}  // namespace

// The result tells whether the filter applies, not whether the folder could be read: with real
// masks, a folder that does not open gives true and no names.
bool CollectFilteredFiles(const wxString& folder, const wxString& filter, bool showHidden, wxArrayString& names)
{
    if (filter.empty())
        return false;
    const wxArrayString masks = wxStringTokenize(filter, ";");
    if (masks.size() == 1 && (masks[0] == "*" || masks[0] == "*.*"))
        return false;
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return true;
    // One pass over the folder; a file that several masks match is listed once.
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | DirFlags(showHidden)); more;
         more = dir.GetNext(&name)) {
        for (const wxString& mask : masks) {
            if (MatchesMask(mask, name, !showHidden)) {
                names.push_back(name);
                break;
            }
        }
    }
    return true;
}

bool ListFolderNames(const wxString& folder, const wxString& filter, bool showHidden, wxArrayString& names)
{
    wxDir dir;
    if (folder.empty() || !wxDir::Exists(folder) || !dir.Open(folder))
        return false;
    wxArrayString files;
    // Runs before the main pass because its answer decides what that pass asks for: folders alone
    // when the masks have picked the files, else folders and files together. The masks are not
    // applied to folders.
    const bool filtered = CollectFilteredFiles(folder, filter, showHidden, files);
    const int kinds = filtered ? wxDIR_DIRS : wxDIR_DIRS | wxDIR_FILES;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, kinds | wxDIR_DOTDOT | DirFlags(showHidden)); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    for (const wxString& file : files)
        names.push_back(file);
    return true;
}

std::vector<FileListEntry> OrderEntries(const wxArrayString& names, const wxString& folder, FileListSortMode mode)
{
    // ReadEntry joins folder and name as they are, so the separator must be there.
    const wxString base = WithSeparator(folder);
    bool hasParent = false;
    std::vector<FileListEntry> folders;
    std::vector<FileListEntry> files;
    for (const wxString& name : names) {
        if (name == ".")
            continue;
        if (name == "..") {
            hasParent = true;
            continue;
        }
        FileListEntry entry = ReadEntry(base, name);
        (entry.isFolder ? folders : files).push_back(std::move(entry));
    }
    SortGroup(files, mode);
    // Folders have no size: by size they keep the order they came in.
    SortGroup(folders, mode);
    std::vector<FileListEntry> ordered;
    ordered.reserve(folders.size() + files.size() + 1);
    if (hasParent) {
        // The parent row is built by hand, without a stat, so it has no time. Names ".", "b",
        // "..", "Src", "a", with Src a folder, come out by ascending name as "..", "Src", "a",
        // "b".
        FileListEntry parent;
        parent.name = "..";
        parent.isFolder = true;
        ordered.push_back(parent);
    }
    std::move(folders.begin(), folders.end(), std::back_inserter(ordered));
    std::move(files.begin(), files.end(), std::back_inserter(ordered));
    return ordered;
}

bool SortModeAfterColumnClick(FileListSortMode& mode, int column)
{
    int key = -1;
    if (column == 0 || column == 1)
        key = column;
    else if (column == 3)
        key = SizeAscending;
    if (key < 0)
        return false;
    // Relies on the enum: each descending mode is its ascending one plus 3, and columns 0 and 1
    // equal their ascending modes. A click on column 3 in SizeAscending (2) gives 5; the next
    // click finds 2 different from 5 and gives 2 again.
    mode = static_cast<FileListSortMode>(key == mode ? key + 3 : key);
    return true;
}

wxString FileSizeText(uint64_t size)
{
    if (size < 1024)
        return wxString::Format("%llu %s", static_cast<unsigned long long>(size), _("bytes"));
    // With units of 1024 and one decimal, 1536 becomes "1.5 KB".
    return wxFileName::GetHumanReadableSize(wxULongLong(size), _("Not available"), 1, wxSIZE_CONV_TRADITIONAL);
}

wxString FileSizeText(const FileListEntry& entry)
{
    return entry.hasSize ? FileSizeText(entry.size) : _("Not available");
}

wxString ModifiedTimeText(int64_t modifiedMs)
{
    // Made on the first call and kept for the program's life. With it, %p gives AM or PM even
    // where the user's locale has no such text.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const time_t seconds = static_cast<time_t>(modifiedMs / 1000);
    struct tm local;
    if (::localtime_r(&seconds, &local) == nullptr)
        return wxString();
    char text[64];
    const size_t length = ::strftime_l(text, sizeof text, "%d/%m/%Y %I:%M:%S %p", &local, cLocale);
    return wxString::FromAscii(text, length);
}

bool GetModifiedTimeText(const wxString& path, wxString& text)
{
    struct stat info;
    if (::stat(platform::NativeName(path), &info) != 0)
        return false;
    text = ModifiedTimeText(static_cast<int64_t>(info.st_mtim.tv_sec) * 1000);
    return true;
}

bool IsParentEntryPath(const wxString& path)
{
    return path == ".." || path.EndsWith("/..");
}

wxString ResolveParentEntryPath(const wxString& path)
{
    if (!IsParentEntryPath(path))
        return path;
    wxString parent = path.BeforeLast('/');
    // Drops doubled separators, which would otherwise make the next step remove an empty
    // component. "/home/user//.." becomes "/home/user/", then "/home/user", and finally "/home".
    while (parent.EndsWith("/"))
        parent.RemoveLast();
    parent = parent.BeforeLast('/');
    return parent.empty() ? wxString("/") : parent;
}
