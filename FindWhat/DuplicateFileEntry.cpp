/*
 * Recovers the archive's path by length: "/a/b.tar/c.txt" without "/c.txt" gives "/a/b.tar".
 */
#include "FindWhat/DuplicateFileEntry.h"

wxString DuplicateFileEntry::ArchivePath() const
{
    if (!InArchive || FullPath.length() <= InnerPath.length())
        return wxString();
    return FullPath.Left(FullPath.length() - InnerPath.length() - 1);
}
