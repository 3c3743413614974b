/*
 * Deletes and renames local files and passes the outcome of a deletion on to the row model. Both
 * row functions go through DeleteLocalPath, which picks the trash or permanent removal, and they
 * mark rows as removed only after it has succeeded. Renaming checks the label first, builds the
 * new path in the same folder and reports the outcome as a RenameResult.
 */
#include "views/DuplicateFileOperations.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/intl.h>

#include "platform/FolderDeletion.h"
#include "platform/Trash.h"
#include "views/DuplicateRowLine.h"
#include "views/DuplicateRowModel.h"
#include "platform/FileNameConversion.h"

bool DeleteLocalPath(const wxString& path, bool permanent)
{
    // Without its trailing separator, so that a link to a folder is looked
    // at, and removed, as the link.
    wxString target = path;
    // "/a/b//" becomes "/a/b"; the length test keeps a lone "/" from being reduced to an empty
    // path.
    while (target.length() > 1 && target.EndsWith("/"))
        target.RemoveLast();
    if (target.empty())
        return false;
    if (!permanent)
        return platform::MoveToTrash(target);
    struct stat info;
    if (::lstat(platform::NativeName(target), &info) != 0)
        return false;
    // The contents go first because rmdir removes only an empty directory. Since lstat describes a
    // link itself, a link to a folder is no directory here and goes to unlink below.
    if (S_ISDIR(info.st_mode))
        return platform::DeleteFolderContents(target) && ::rmdir(platform::NativeName(target)) == 0;
    return ::unlink(platform::NativeName(target)) == 0;
}

bool DeleteLocalRows(DuplicateRowModel& model, const std::vector<std::uint64_t>& rows, const wxArrayString& paths,
                     bool permanent, bool mark)
{
    bool success = false;
    // Row i belongs to path i, and the loop ends with the shorter of the two lists.
    for (std::size_t i = 0; i < rows.size() && i < paths.size(); ++i) {
        const DuplicateRowRecord* record = model.GetRecord(rows[i]);
        if (record == nullptr || (record->Flags & (RowRemoved | RowInArchive | RowRemote)))
            continue;
        success = DeleteLocalPath(paths[i], permanent);
        if (success && mark)
            model.MarkRowRemoved(rows[i]);
    }
    return success;
}

bool DeleteFolderOfRows(DuplicateRowModel& model, const std::vector<std::uint64_t>& rows, const wxString& folder,
                        bool permanent)
{
    if (!DeleteLocalPath(folder, permanent))
        return false;
    for (const std::uint64_t row : rows)
        model.MarkRowRemoved(row);
    return true;
}

bool IsValidRenameLabel(const wxString& label)
{
    return !label.empty() && label != "." && label != ".." && !label.Contains("/");
}

wxString RenamedPath(const wxString& oldPath, const wxString& label)
{
    return FolderOfPath(oldPath) + label;
}

wxString RenameCollisionMessage(const wxString& newPath)
{
    return _("The name ") + newPath + _(" is already used in this folder. Please use a different name.");
}

RenameResult RenameLocalFile(const wxString& oldPath, const wxString& label)
{
    if (!IsValidRenameLabel(label))
        return RenameResult::BadName;
    const wxString newPath = RenamedPath(oldPath, label);
    // Tested before the rename, since the no-replace call would find the file's own name and
    // report it as taken.
    if (newPath == oldPath)
        return RenameResult::Unchanged;
    // renameat2 with RENAME_NOREPLACE settles "exists" and "rename" in one
    // step, so a file that appears in between is never overwritten.
    if (::renameat2(AT_FDCWD, platform::NativeName(oldPath), AT_FDCWD, platform::NativeName(newPath), RENAME_NOREPLACE) == 0)
        return RenameResult::Renamed;
    if (errno == EEXIST)
        return RenameResult::NameTaken;
    // EINVAL is how a file system refuses the flag; other errors, such as a missing permission,
    // end the rename here.
    if (errno != EINVAL)
        return RenameResult::Failed;
    // A file system without the no-replace flag: check, then rename.
    struct stat info;
    if (::lstat(platform::NativeName(newPath), &info) == 0)
        return RenameResult::NameTaken;
    return std::rename(platform::NativeName(oldPath), platform::NativeName(newPath)) == 0 ? RenameResult::Renamed : RenameResult::Failed;
}
