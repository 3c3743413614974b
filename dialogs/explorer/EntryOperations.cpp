/*
 * Carries out the explorer's work on files and folders and the checks around it, without a window
 * of its own. Creating an entry first searches for a free name and then makes the folder or file,
 * reporting the name only on success. Deletion handles the paths one by one and gathers the
 * reasons for failures, so one stubborn path does not stop the rest.
 */
#include "dialogs/explorer/EntryOperations.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "dialogs/SearchLocationList.h"
#include "platform/FolderDeletion.h"
#include "platform/FileNameConversion.h"

namespace {

wxString MakeUniqueName(const wxString& folder, const wxString& base, bool (*exists)(const wxString&),
                        wxString& name)
{
    // An empty folder has to be refused here: JoinEntryPath would turn it and "New" into "/New", a
    // path in the root folder.
    if (folder.empty())
        return wxString();
    wxString candidateName = base;
    wxString candidate = JoinEntryPath(folder, candidateName);
    // Each round tests the current candidate and then forms the next: if "New" and "New0" exist,
    // the result is "New1". The last round tests "New99" and forms "New100", which is returned
    // untested, so a caller must still cope with a name that is taken.
    for (int i = 0; i <= 100 && exists(candidate); ++i) {
        candidateName = wxString::Format("%s%d", base, i);
        candidate = JoinEntryPath(folder, candidateName);
    }
    name = candidateName;
    return candidate;
}

bool FolderExists(const wxString& path)
{
    return wxDirExists(path);
}

bool FileExists(const wxString& path)
{
    return wxFileExists(path);
}

// Removes one path without following a link; false with the reason in `error`.
bool DeleteOnePath(const wxString& path, wxString& error)
{
    struct stat info;
    const wxCharBuffer native = platform::NativeName(path);
    // lstat describes a link itself, so a link to a folder is no directory here and goes to unlink
    // below. With stat, the contents of the folder it points to would be deleted.
    if (::lstat(native, &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        // rmdir removes only an empty folder, so the contents go first. Its result alone decides
        // success; the flag from emptying only selects the message, since the error code of rmdir
        // would not explain why something was left inside.
        const bool emptied = platform::DeleteFolderContents(path);
        if (::rmdir(native) == 0)
            return true;
        error = emptied ? wxString(std::strerror(errno)) : wxString(_("some of its contents could not be deleted"));
        return false;
    }
    if (::unlink(native) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

}  // namespace

wxString JoinEntryPath(const wxString& folder, const wxString& name)
{
    // Both "/" and "/home" work as folders: with "a" they give "/a" and "/home/a".
    return folder.EndsWith("/") ? folder + name : folder + "/" + name;
}

wxString MakeUniqueFolderName(const wxString& folder, const wxString& base, wxString& name)
{
    return MakeUniqueName(folder, base, FolderExists, name);
}

wxString MakeUniqueFileName(const wxString& folder, const wxString& base, wxString& name)
{
    return MakeUniqueName(folder, base, FileExists, name);
}

bool CreateNewEntry(const wxString& folder, const wxString& base, bool asFolder, wxString& name)
{
    wxString candidateName;
    const wxString path = asFolder ? MakeUniqueFolderName(folder, base, candidateName)
                                   : MakeUniqueFileName(folder, base, candidateName);
    if (path.empty())
        return false;
    if (asFolder) {
        // Mkdir without flags fails on an existing path, as does Create below with overwriting
        // off. This covers a name that was taken after the search or returned untested by it.
        if (!wxFileName::Mkdir(path, 0755, 0))
            return false;
    } else {
        wxFile file;
        if (!file.Create(path, false, wxS_DEFAULT))
            return false;
    }
    name = candidateName;
    return true;
}

bool IsPlainEntryName(const wxString& label)
{
    // A NUL character is refused too, because it would cut the name short once passed to the
    // system as a C string.
    return !label.empty() && label != "." && label != ".." && label.find('/') == wxString::npos &&
           label.find(wxUniChar(0)) == wxString::npos;
}

wxString StripOneTrailingSeparator(const wxString& path)
{
    if (path.length() > 1 && path.EndsWith("/"))
        return path.Left(path.length() - 1);
    return path;
}

wxArrayString SelectDragPaths(const wxArrayString& paths, bool findFilesMode)
{
    wxArrayString carried;
    for (const wxString& path : paths) {
        if (wxDirExists(path) || (findFilesMode && wxFileExists(path)))
            carried.push_back(path);
    }
    return carried;
}

bool DeletePathsPermanently(const wxArrayString& paths, wxString& errors)
{
    bool allGone = true;
    for (const wxString& path : paths) {
        wxString error;
        if (!DeleteOnePath(path, error)) {
            allGone = false;
            // Lines are appended and the text is never cleared here, so the caller should pass in
            // an empty string unless it wants to collect several runs.
            errors += path + ": " + error + "\n";
        }
    }
    return allGone;
}

bool AddToFindLocations(SearchLocationList& list, const wxString& path)
{
    if (!list.CheckPath(path, true))
        return false;
    list.AddPath(path);
    return true;
}
