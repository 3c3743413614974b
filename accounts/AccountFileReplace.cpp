/*
 * Replaces an account file by writing the new content to a staged file and committing that over
 * the old one. The caller holds the lock on the file throughout and makes the folder beforehand.
 * Each failing step returns false after removing the file if the lock had created it.
 */
#include "accounts/AccountFileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "platform/StagedFile.h"
#include "platform/FileNameConversion.h"

bool MakeAccountFolder(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    // A bare file name has no folder part and needs none made.
    return folder.empty() || wxFileName::DirExists(folder) || wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
}

bool ReplaceAccountFile(platform::SharedFile& locked, const wxString& path, const std::string& bytes)
{
    // The new content takes the mode of the file it replaces.
    ::fchmod(locked.Descriptor(), 0600);
    platform::StagedFile staged(path);
    if (!staged.IsOk()) {
        DropCreatedAccountFile(locked, path);
        return false;
    }
    staged.Stream().Write(bytes.data(), bytes.size());
    // The order matters: a short write stops the chain before Finish and Commit, so incomplete
    // content does not replace the old file.
    if (staged.Stream().LastWrite() != bytes.size() || !staged.Finish() || !staged.Commit()) {
        DropCreatedAccountFile(locked, path);
        return false;
    }
    return true;
}

void DropCreatedAccountFile(platform::SharedFile& locked, const wxString& path)
{
    // A file that was there before the lock is kept.
    if (locked.Created())
        ::unlink(platform::NativeName(path));
}
