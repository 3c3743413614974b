/*
 * Extracts, renames, removes and replaces entries of plain tar archives. RunArchiveEntryOperation
 * refuses other kinds and sends a request down one of two paths: extraction, which reads the
 * archive into temporary folders, or rewriting, which collects one change per entry name and hands
 * the set to WriteChanges. PutBackEditedCopy joins the second path at that point. ReplaceArchive
 * then writes a new file beside the archive and renames it over the old one as the last step. An
 * opened copy is remembered in m_openCopies, where a later repack finds it until RepackAfterTool
 * drops it; m_openEntries is a separate list filled through AddOpenEntry.
 */
#include "FindWhat/ArchiveTempMap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include <wx/filename.h>
#include <wx/log.h>

#include "FindWhat/TarArchiveReader.h"
#include "FindWhat/TarEntryName.h"
#include "FindWhat/TarRawCopy.h"
#include "platform/PrivateTempFolder.h"
#include "util/ovUtil.h"
#include "platform/FileNameConversion.h"

namespace {

std::filesystem::path NativePath(const wxString& path)
{
    return std::filesystem::path(platform::NativeName(path).data());
}

// The entry name a rename gives: the entry's folder part, "/", newName.
wxString RenamedEntryName(const wxString& name, const wxString& newName)
{
    // "docs/a.txt" renamed to "b.txt" gives "docs/b.txt"; a name without "/" is replaced whole.
    return name.Contains("/") ? name.BeforeLast('/') + "/" + newName : newName;
}

// Whether the archive holds a file or folder of the name that renaming one
// of `entryNames` to `newName` gives: of two entries of one name, extraction
// keeps only the last.
bool HoldsRenamedName(const wxString& archivePath, const wxArrayString& entryNames, const wxString& newName)
{
    std::set<wxString> taken;
    for (const wxString& name : entryNames) {
        const wxString renamed = RenamedEntryName(name, newName);
        // An entry that keeps its name is left out of the set, or it would be found in the archive
        // and count as a clash with itself.
        if (renamed != name) {
            taken.insert(renamed);
            // Folder entries end with "/", so a folder "docs/b.txt/" must also block a file that
            // would become "docs/b.txt".
            taken.insert(renamed + "/");
        }
    }
    TarArchiveReader reader(archivePath);
    while (std::unique_ptr<wxTarEntry> entry = reader.Next())
        if (taken.count(TarEntryRequestName(*entry)) != 0)
            return true;
    return false;
}

}  // namespace

void ArchiveTempMap::SetOpenRoutines(OpenRoutine whenSet, OpenRoutine whenClear)
{
    m_openWhenSet = std::move(whenSet);
    m_openWhenClear = std::move(whenClear);
}

bool ArchiveTempMap::RunArchiveEntryOperation(const wxString& archivePath, const wxArrayString& entryNames,
                                              int operation, const wxString& newName)
{
    wxLogNull quiet;  // failures are returned, never shown from here
    if (!IsPlainTar(archivePath))
        return false;
    switch (operation) {
    case ARCHIVE_OP_OPEN:
    case ARCHIVE_OP_EXTRACT:
    case ARCHIVE_OP_COMPARE:
        return ExtractNamedEntries(archivePath, entryNames, operation);
    case ARCHIVE_OP_RENAME:
    case ARCHIVE_OP_DELETE:
    case ARCHIVE_OP_REPACK:
        return RewriteArchive(archivePath, entryNames, operation, newName);
    default:
        return false;
    }
}

bool ArchiveTempMap::IsPlainTar(const wxString& archivePath)
{
    // Only plain tar archives are read and written; any other kind is refused
    // before anything is touched.
    const wxString name = archivePath.AfterLast('/');
    // Starts from the text after the first dot, so "a.tar.gz" starts as "tar.gz" and cannot pass
    // for a plain tar by its middle part.
    wxString kind = name.Contains(".") ? name.AfterFirst('.') : wxString();
    ovUtil::GetArchiveType(archivePath, kind);
    return kind.CmpNoCase("tar") == 0;
}

bool ArchiveTempMap::ExtractForCompare(const wxString& archivePath, const wxString& entryName, wxString& copy)
{
    wxArrayString copies;
    // Extraction also succeeds when no entry matches, so the count is what reveals a missing
    // entry. An archive that holds the name twice is refused too.
    if (!ExtractNamedEntries(archivePath, wxArrayString(1, &entryName), ARCHIVE_OP_EXTRACT, &copies) ||
        copies.size() != 1)
        return false;
    copy = copies[0];
    return true;
}

bool ArchiveTempMap::ExtractNamedEntries(const wxString& archivePath, const wxArrayString& entryNames, int operation,
                                         wxArrayString* copies)
{
    wxString folder;
    if (!MakeArchiveTempFolder(folder, operation, false))
        return false;
    // Each opened or compared copy gets a folder of its own: extracting an
    // entry again (or one of the same name from another archive) while a
    // program still has the first copy must not overwrite it.
    if (operation == ARCHIVE_OP_OPEN || operation == ARCHIVE_OP_EXTRACT) {
        std::string pattern = std::string(platform::NativeName(folder)) + "/open-XXXXXX";
        // mkdtemp replaces the six X characters in the buffer itself, so the folder's real name is
        // read back from `pattern` below.
        if (::mkdtemp(pattern.data()) == nullptr)
            return false;
        folder = wxString(pattern.c_str(), *wxConvFileName);
    }
    TarArchiveReader reader(archivePath);
    if (!reader.IsOk())
        return false;
    // Entries come in archive order, not in the order of `entryNames`, and each one's data must be
    // read before Next moves on.
    while (std::unique_ptr<wxTarEntry> entry = reader.Next()) {
        const wxString name = TarEntryRequestName(*entry);
        if (entryNames.Index(name, true) == wxNOT_FOUND)
            continue;
        // One refused entry ends the whole pass, even when earlier entries have been extracted.
        // The name is checked here because it becomes part of the target path below.
        if (!IsRegularTarEntry(*entry) || !IsSafeTarEntryName(name))
            return false;
        const wxString target = folder + "/" + name;
        if (!ExtractTarEntry(reader, *entry, target))
            return false;
        if (copies != nullptr)
            copies->Add(target);
        if (operation == ARCHIVE_OP_OPEN) {
            // Stored before the routine runs, so that a repack asked for meanwhile already finds
            // the copy. Opening the entry again replaces the path.
            m_openCopies[CopyKey(archivePath, name)] = target;
            if (!OpenExtracted(target, archivePath, name))
                return false;
        }
    }
    // The loop ends on a null entry; Failed then tells a read error from the plain end of the
    // archive.
    return !reader.Failed();
}

bool ArchiveTempMap::OpenExtracted(const wxString& tempFile, const wxString& archivePath, const wxString& entryName)
{
    const OpenRoutine& open = m_openFlag ? m_openWhenSet : m_openWhenClear;
    // A routine that was not set counts as a program that did not start.
    return open && open(tempFile, archivePath, entryName);
}

bool ArchiveTempMap::RewriteArchive(const wxString& archivePath, const wxArrayString& entryNames, int operation,
                                    const wxString& newName)
{
    // Tested before anything is written. The new name replaces just the last part of the entry's
    // name, so it may not bring folders of its own.
    if (operation == ARCHIVE_OP_RENAME &&
        (!IsBareFileName(newName) || HoldsRenamedName(archivePath, entryNames, newName)))
        return false;
    // Keyed by entry name: a name given twice leads to one change.
    std::map<wxString, TarEntryChange> changes;
    for (const wxString& name : entryNames) {
        if (operation == ARCHIVE_OP_DELETE) {
            changes[name] = {TarEntryChange::Kind::Remove, wxString()};
        } else if (operation == ARCHIVE_OP_RENAME) {
            changes[name] = {TarEntryChange::Kind::Rename, newName};
        } else {
            // The copy opened last is put back. With none recorded, the entry is expected under
            // the fixed folder: a repack of "docs/a.txt" then reads "OVXFDOpenTar/docs/a.txt" in
            // the private temporary base.
            const auto copy = m_openCopies.find(CopyKey(archivePath, name));
            wxString repackFolder;
            if (copy != m_openCopies.end())
                changes[name] = {TarEntryChange::Kind::NewData, copy->second};
            else if (MakeArchiveTempFolder(repackFolder, operation, false))
                changes[name] = {TarEntryChange::Kind::NewData, repackFolder + "/" + name};
            else
                return false;
        }
    }
    return WriteChanges(archivePath, changes);
}

bool ArchiveTempMap::PutBackEditedCopy(const ArchiveEditRecord& record)
{
    wxLogNull quiet;
    // The path comes from the record and not from m_openCopies, so opening the same entry again
    // does not change which copy is put back.
    return IsPlainTar(record.archivePath) &&
           WriteChanges(record.archivePath, {{record.entryName, {TarEntryChange::Kind::NewData, record.tempPath}}});
}

bool ArchiveTempMap::WriteChanges(const wxString& archivePath, const std::map<wxString, TarEntryChange>& changes)
{
    // Checked before the new archive is created. Removals and renames are not held to this, so an
    // entry whose name extraction refuses can still be taken out or renamed.
    for (const auto& [name, change] : changes)
        if (change.kind == TarEntryChange::Kind::NewData && !IsSafeTarEntryName(name))
            return false;
    // New data must find their entry: one the archive no longer holds
    // (renamed or left out meanwhile) fails the whole write.
    return ReplaceArchive(archivePath, [&](FILE* out) {
        // Receives the names of the entries that were changed. The loop below asks for new data
        // alone, so a removal or rename that met no entry does not fail there.
        std::set<wxString> changed;
        if (!CopyTarWithChanges(archivePath, changes, out, changed))
            return false;
        for (const auto& [name, change] : changes)
            if (change.kind == TarEntryChange::Kind::NewData && changed.count(name) == 0)
                return false;
        return true;
    });
}

bool ArchiveTempMap::ReplaceArchive(const wxString& archivePath, const std::function<bool(FILE*)>& write)
{
    struct stat archiveStat {};
    // lstat looks at the path itself: for a symbolic link, the final rename would replace the link
    // and leave its target unchanged, so links are refused along with folders and devices.
    if (::lstat(platform::NativeName(archivePath), &archiveStat) != 0 || !S_ISREG(archiveStat.st_mode))
        return false;

    // The new archive is written beside the old one under the backup name; an
    // existing file of that name makes the operation fail untouched.
    const wxString newArchive = BackupPath(archivePath);
    const int fd = platform::CreateExclusiveFile(newArchive);
    if (fd < 0)
        return false;
    FILE* stream = ::fdopen(fd, "wb");
    // Until fdopen succeeds the descriptor still belongs to this function and must be closed here;
    // afterwards fclose closes it with the stream.
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(platform::NativeName(newArchive));
        return false;
    }

    // The order matters: fflush hands the stream's buffer to the system, fsync then brings it to
    // disk, and only a file complete in this way may take the archive's place. The mask 07777
    // keeps the old permission bits and drops the file type from st_mode.
    bool ok = write(stream) && std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0 &&
              ::fchmod(::fileno(stream), archiveStat.st_mode & 07777) == 0;
    // fclose stands first so that it runs after a failed write too; its own failure also counts,
    // as it can report a late write error.
    ok = std::fclose(stream) == 0 && ok;
    // Both names lie in one folder, so the rename swaps the files in a single step and a reader
    // sees either the old archive or the new one.
    if (ok && ::rename(platform::NativeName(newArchive), platform::NativeName(archivePath)) == 0)
        return true;
    ::unlink(platform::NativeName(newArchive));
    return false;
}

bool ArchiveTempMap::MakeArchiveTempFolder(wxString& folder, int operation, bool deleteOnly)
{
    const wxString base = platform::GetPrivateTempBase();
    if (base.empty())
        return false;
    // Open, extract and repack share the last name, which lets a repack look where extraction puts
    // its files.
    const char* leaf = operation == ARCHIVE_OP_RENAME    ? "OVXFDRenameTar"
                       : operation == ARCHIVE_OP_COMPARE ? "OVXFDCmpOpenTar"
                                                         : "OVXFDOpenTar";
    const wxString path = base + "/" + leaf;
    if (deleteOnly) {
        ovUtil::DeleteFolder(path, true);
        return false;
    }
    if (!platform::EnsurePrivateFolder(path)) {
        // Something that is not our folder is in the way: remove it (a link
        // itself, never what it points to) and retry.
        std::error_code ignored;
        std::filesystem::remove_all(NativePath(path), ignored);
        if (!platform::EnsurePrivateFolder(path))
            return false;
    }
    folder = path;
    return true;
}

void ArchiveTempMap::AddOpenEntry(const wxString& archivePath, const wxString& entryName)
{
    // An entry added twice is listed twice; RepackAfterTool takes out one of them per call.
    m_openEntries[archivePath].Add(entryName);
}

void ArchiveTempMap::RemoveOpenedCopy(const wxString& copy)
{
    if (::unlink(platform::NativeName(copy)) != 0)
        return;
    // The entry's folders, up to the copy's own "open-" folder, go when empty.
    wxFileName folder(copy);
    // For ".../open-ab12cd/docs/a.txt" this removes "docs", then "open-ab12cd", and stops. rmdir
    // fails on a folder that still holds something, which ends the climb early.
    while (folder.GetDirCount() > 0) {
        const wxString path = folder.GetPath();
        // Without this stop the climb would go on into the folder shared by the other copies.
        const bool own = folder.GetDirs().Last().StartsWith("open-");
        if (::rmdir(platform::NativeName(path)) != 0 || own)
            return;
        folder.RemoveLastDir();
    }
}

wxString ArchiveTempMap::CopyKey(const wxString& archivePath, const wxString& entryName)
{
    // A zero character cannot occur in a path, so two different pairs of archive and entry cannot
    // join to the same key.
    return archivePath + '\0' + entryName;
}

void ArchiveTempMap::RepackAfterTool(const wxString& archivePath, const wxString& entryName)
{
    // This call drops records and writes no archive. A repack by operation has to come before it,
    // since that looks the copy up under this key.
    m_openCopies.erase(CopyKey(archivePath, entryName));
    auto it = m_openEntries.find(archivePath);
    if (it == m_openEntries.end())
        return;
    const int index = it->second.Index(entryName, true);
    if (index != wxNOT_FOUND)
        it->second.RemoveAt(index);
    // An archive without open entries leaves the map, so OpenEntries does not list it with an
    // empty array.
    if (it->second.empty())
        m_openEntries.erase(it);
}

wxString ArchiveTempMap::BackupPath(const wxString& archivePath)
{
    const wxString folder = archivePath.Contains("/") ? archivePath.BeforeLast('/') + "/" : wxString();
    const wxString name = archivePath.AfterLast('/');
    wxString ending;
    ovUtil::GetArchiveType(name, ending);
    if (ending != "tar.gz" && ending != "tar.bz2" && ending != "tar" && ending != "gz" && ending != "bz2")
        ending = name.Contains(".") ? name.AfterLast('.') : wxString();
    // The extra 1 is the dot: "old.tar" with the ending "tar" keeps 7 - 3 - 1 = 3 characters and
    // becomes "oldBak.tar". A name without a dot or known ending is kept whole, so "data" gives
    // "dataBak.".
    const wxString base = ending.empty() ? name : name.Left(name.length() - ending.length() - 1);
    return folder + base + "Bak." + ending;
}

bool ExtractTarEntry(TarArchiveReader& reader, const wxTarEntry& entry, const wxString& target)
{
    std::error_code error;
    std::filesystem::create_directories(NativePath(target).parent_path(), error);
    if (error)
        return false;
    const int fd = ::open(platform::NativeName(target), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    char buffer[65536];
    wxFileOffset written = 0;
    bool ok = true;
    size_t got;
    while (ok && (got = reader.Read(buffer, sizeof buffer)) > 0) {
        // A write that takes fewer bytes than asked counts as a failure and is not continued.
        ok = ::write(fd, buffer, got) == static_cast<ssize_t>(got);
        written += static_cast<wxFileOffset>(got);
    }
    // Data that end before the size in the entry's header make the extraction fail, which catches
    // an archive cut short.
    ok = ok && written == entry.GetSize();
    if (ok && entry.GetDateTime().IsValid()) {
        // The copy gets the entry's date at the two-second precision that
        // archive dates have: an odd second goes down to the even one.
        const time_t seconds = entry.GetDateTime().GetTicks() & ~static_cast<time_t>(1);
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        // Set after the last write, since a later write would move the modification time again.
        ok = ::futimens(fd, times) == 0;
    }
    // close stands first so that the descriptor is released on failure as well.
    return ::close(fd) == 0 && ok;
}
