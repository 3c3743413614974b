#pragma once

// What the duplicates list does to local files on disk: delete to the trash
// or permanently, and rename within the file's folder.

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class DuplicateRowModel;

// Moves the file or folder to the trash, or removes it for good. A permanent
// delete of a folder removes it with everything in it and never follows a
// symbolic link; a link itself is removed as a link.
bool DeleteLocalPath(const wxString& path, bool permanent);

// Deletes the paths of the local rows among `rows` (one path per row;
// removed, archive and remote rows are stepped over) and, with `mark`, marks
// each row whose file went as removed. Returns the success of the last path
// handled, false when none was.
bool DeleteLocalRows(DuplicateRowModel& model, const std::vector<std::uint64_t>& rows, const wxArrayString& paths,
                     bool permanent, bool mark);

// Deletes a whole folder; only when it went are `rows` (those that lay in
// it) marked removed.
bool DeleteFolderOfRows(DuplicateRowModel& model, const std::vector<std::uint64_t>& rows, const wxString& folder,
                        bool permanent);

enum class RenameResult { Renamed, Unchanged, BadName, NameTaken, Failed };

// A new name must stay in the file's folder: not empty, no separator, not
// "." or "..".
bool IsValidRenameLabel(const wxString& label);
// The path `oldPath` gets when renamed to `label`.
wxString RenamedPath(const wxString& oldPath, const wxString& label);
wxString RenameCollisionMessage(const wxString& newPath);
// Renames without overwriting; NameTaken when another file has the new name.
RenameResult RenameLocalFile(const wxString& oldPath, const wxString& label);
