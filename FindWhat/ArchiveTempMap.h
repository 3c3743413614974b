#pragma once

#include <functional>
#include <map>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "FindWhat/ArchiveEditRecord.h"
#include "FindWhat/TarRawCopy.h"

class wxTarEntry;
class TarArchiveReader;

// The operations on entries of plain tar archives.
enum {
    ARCHIVE_OP_OPEN = 5,     // extract to a folder of its own in "OVXFDOpenTar" and open in a program
    ARCHIVE_OP_RENAME = 6,   // give the entry a new file name in place
    ARCHIVE_OP_DELETE = 7,   // leave the entry out of the archive
    ARCHIVE_OP_REPACK = 8,   // put the edited copy from "OVXFDOpenTar" back
    ARCHIVE_OP_EXTRACT = 9,  // extract to "OVXFDOpenTar" for the compare tool
    ARCHIVE_OP_COMPARE = 10  // extract to "OVXFDCmpOpenTar"
};

// Acts on entries of uncompressed tar archives for the duplicates window and
// the process watcher that puts edited entries back. Entry names are given in
// the archive's own "/"-separated form (a folder ends with "/") and match
// exactly, as local names do here.
//
// Extracting operations only read the archive. Operations that change it
// write the new archive to the backup name beside it ("<base>Bak.<ending>",
// created exclusively) and rename that over the archive at the end, so the
// archive is whole at every moment; any failure removes the new file and
// leaves the archive as it was. Extraction folders lie in the user's private
// temporary folder, and names that would climb out of them are refused.
class ArchiveTempMap {
public:
    // Starts the program that shows an extracted entry; it is told the copy,
    // the archive and the entry's name so that it can have the entry put back
    // (ARCHIVE_OP_REPACK) when the program ends. Returns whether it started.
    using OpenRoutine =
        std::function<bool(const wxString& tempFile, const wxString& archivePath, const wxString& entryName)>;

    // The routine used while the open-routine flag is set (the initial value)
    // and the one used while it is clear.
    void SetOpenRoutines(OpenRoutine whenSet, OpenRoutine whenClear);
    void SetOpenRoutineFlag(bool set) { m_openFlag = set; }
    bool GetOpenRoutineFlag() const { return m_openFlag; }

    bool RunArchiveEntryOperation(const wxString& archivePath, const wxArrayString& entryNames, int operation,
                                  const wxString& newName);

    // Puts `record`'s copy back as its entry's data. Only that entry's data,
    // size and time change: every other entry stays as it is, byte for byte.
    // False, with the archive as it was, when the archive is gone or no longer
    // holds the entry.
    bool PutBackEditedCopy(const ArchiveEditRecord& record);

    // Extracts one entry for the compare tool into a fresh folder of its own;
    // `copy` receives the extracted file's path.
    bool ExtractForCompare(const wxString& archivePath, const wxString& entryName, wxString& copy);

    // The temporary folder of `operation` ("OVXFDRenameTar", "OVXFDCmpOpenTar"
    // or "OVXFDOpenTar"). With deleteOnly the folder is removed with its
    // contents and the result is false; otherwise it is made (an existing one
    // is kept with its contents) and `folder` receives its path.
    bool MakeArchiveTempFolder(wxString& folder, int operation, bool deleteOnly);

    // The entries of each archive that are open in a program.
    void AddOpenEntry(const wxString& archivePath, const wxString& entryName);
    void RepackAfterTool(const wxString& archivePath, const wxString& entryName);
    // Removes an opened copy with the folders made for it.
    static void RemoveOpenedCopy(const wxString& copy);
    const std::map<wxString, wxArrayString>& OpenEntries() const { return m_openEntries; }

    // The backup name of an archive: folder, base name, "Bak", ".", ending.
    static wxString BackupPath(const wxString& archivePath);

private:
    bool ExtractNamedEntries(const wxString& archivePath, const wxArrayString& entryNames, int operation,
                             wxArrayString* copies = nullptr);
    static bool IsPlainTar(const wxString& archivePath);
    bool RewriteArchive(const wxString& archivePath, const wxArrayString& entryNames, int operation,
                        const wxString& newName);
    // Writes the archive with `changes` (by entry name) made to its entries.
    static bool WriteChanges(const wxString& archivePath, const std::map<wxString, TarEntryChange>& changes);
    // Writes the new archive through `write` and puts it in the archive's place.
    static bool ReplaceArchive(const wxString& archivePath, const std::function<bool(FILE*)>& write);
    bool OpenExtracted(const wxString& tempFile, const wxString& archivePath, const wxString& entryName);
    static wxString CopyKey(const wxString& archivePath, const wxString& entryName);

    std::map<wxString, wxArrayString> m_openEntries;
    // The latest opened copy of each entry, which a repack by operation puts
    // back.
    std::map<wxString, wxString> m_openCopies;
    bool m_openFlag = true;
    OpenRoutine m_openWhenSet;
    OpenRoutine m_openWhenClear;
};

// Writes the data of the current entry of `reader` to `target` (made with
// its missing folders; an existing file is replaced, a link is never
// followed) and gives it the entry's date at two-second precision.
bool ExtractTarEntry(TarArchiveReader& reader, const wxTarEntry& entry, const wxString& target);
