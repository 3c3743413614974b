#include "FindWhat/ovFindDuplicate.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include <wx/log.h>
#include <wx/tokenzr.h>

#include "FindWhat/FindBrokerInterface.h"
#include "FindWhat/TarArchiveReader.h"
#include "FindWhat/TarEntryName.h"
#include "platform/FileAttributes.h"
#include "util/RecycleBin.h"
#include "util/ovUtil.h"

namespace {

// The attribute word of entries inside archives: the archive bit.
constexpr uint32_t ARCHIVE_ENTRY_ATTRIBUTES = 0x20;

wxDateTime ToDateTime(const struct statx_timestamp& time)
{
    return wxDateTime(wxLongLong(time.tv_sec * 1000LL + time.tv_nsec / 1000000));
}

// Whether the path names an archive of the tar group ("tar", "gz", "bz2",
// "tar.gz", "tgz"), which the search treats as a folder, never as a file.
bool IsTarGroupArchive(const wxString& path)
{
    return ovUtil::IsArchiveFile(path) == OV_ARCHIVE_TAR;
}

wxString JoinPath(const wxString& folder, const wxString& name)
{
    return folder.EndsWith("/") ? folder + name : folder + "/" + name;
}

// A mask as the lists keep it: lower case, without a leading "*.", nothing
// for an empty or blank mask.
wxString NormalisedMask(const wxString& mask)
{
    wxString lower = mask.Lower();
    if (lower.empty() || lower == " ")
        return wxString();
    if (lower.StartsWith("*."))
        lower.Remove(0, 2);
    return lower;
}

void FillMasks(FileMaskList& list, const wxArrayString& masks)
{
    list.Clear();
    for (const wxString& mask : masks) {
        const wxString normalised = NormalisedMask(mask);
        if (!normalised.empty())
            list.AddMask(normalised);
    }
}

}  // namespace

ovFindDuplicate::ovFindDuplicate(qor::FindBrokerInterface* broker) : m_broker(broker) {}

void ovFindDuplicate::Run(SearchRequest& request, qor::FindBrokerInterface* broker)
{
    wxLogNull quiet;  // unreadable folders and broken archives are skipped silently
    if (broker != nullptr)
        m_broker = broker;
    m_criteria = request.Duplicates;
    m_index = std::make_unique<DuplicateIndex>(m_criteria, m_stop);
    m_visited.clear();
    BuildMasks();
    for (const wxString& path : m_criteria.Paths) {
        if (IsStopped())
            break;
        ScanFolder(path, m_criteria.SearchSubfolders);
    }
}

void ovFindDuplicate::BuildMasks()
{
    m_excludedFolders.clear();
    for (const wxString& text : m_criteria.ExcludeFolders) {
        wxStringTokenizer parts(text, ";");
        while (parts.HasMoreTokens()) {
            const wxString pattern = parts.GetNextToken().Trim(false).Trim(true);
            if (!pattern.empty())
                m_excludedFolders.Add(pattern);
        }
    }
    FillMasks(m_includeMasks, m_criteria.IncludeTypes);
    if (m_includeMasks.IsEmpty())
        m_includeMasks.AddMask("*.*");
    FillMasks(m_excludeMasks, m_criteria.ExcludeTypes);
}

void ovFindDuplicate::ScanFolder(const wxString& path, bool recurse)
{
    if (IsTarGroupArchive(path)) {
        ScanTarArchive(path, recurse);
        return;
    }
    struct stat st {};
    // Links are never followed (they play the part of junctions), and a
    // folder reached twice through overlapping search paths is walked once.
    if (::lstat(path.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !IsFirstVisit(path))
        return;
    DIR* folder = ::opendir(path.fn_str());
    if (folder == nullptr)
        return;
    const bool listHidden = !m_criteria.IgnoreHiddenFolders;
    while (const dirent* item = ::readdir(folder)) {
        if (IsStopped())
            break;
        const wxString name(item->d_name, *wxConvFileName);
        if (name == "." || name == ".." || name.empty() || (!listHidden && name.StartsWith(".")))
            continue;
        const wxString full = JoinPath(path, name);
        if (::lstat(full.fn_str(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;
        if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsTarGroupArchive(full))) {
            // An archive of the tar group is searched like a folder, never
            // compared as a file.
            if (recurse && !IsExcludedFolder(full))
                ScanFolder(full, true);
        } else if (S_ISREG(st.st_mode)) {
            ScanFile(full);
        }
    }
    ::closedir(folder);
}

void ovFindDuplicate::ScanFile(const wxString& path)
{
    m_broker->SetStatusText(path);
    if (IsIgnored(path, true))
        return;
    struct statx sx {};
    if (::statx(AT_FDCWD, path.fn_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return;
    DuplicateFileEntry entry;
    entry.FullPath = path;
    entry.Size = sx.stx_size;
    entry.Modified = ToDateTime(sx.stx_mtime);
    entry.Created = (sx.stx_mask & STATX_BTIME) ? ToDateTime(sx.stx_btime) : entry.Modified;
    entry.AttributesText = ovUtil::GetAttributesText(path);
    AddFile(entry);
}

void ovFindDuplicate::ScanTarArchive(const wxString& archivePath, bool recurse)
{
    wxString kind;
    ovUtil::GetArchiveType(archivePath, kind);
    if (kind.CmpNoCase("gz") == 0 || kind.CmpNoCase("tar.gz") == 0 || kind.CmpNoCase("tgz") == 0)
        return;  // compressed archives are not searched
    struct stat st {};
    if (::lstat(archivePath.fn_str(), &st) != 0 || !S_ISREG(st.st_mode) || !IsFirstVisit(archivePath))
        return;
    // No decompression: a bzip2 file reads as a broken tar and gives nothing.
    TarArchiveReader reader(archivePath);
    std::set<wxString> names;
    while (std::unique_ptr<wxTarEntry> tarEntry = reader.Next()) {
        if (IsStopped())
            break;
        const int type = tarEntry->GetTypeFlag();
        if (tarEntry->IsDir() || (type != '0' && type != '\0' && type != '7'))
            continue;
        const wxString name = TarEntryRequestName(*tarEntry);
        // A name that climbs out of the archive is never offered for opening,
        // and a name the archive repeats is offered once: every operation on
        // it would act on all its entries.
        if (!IsSafeTarEntryName(name) || !names.insert(name).second)
            continue;
        const wxString entryPath = archivePath + "/" + name;
        if (IsExcludedFolder(entryPath) || IsIgnored(entryPath, false))
            continue;
        if (m_criteria.IgnoreZeroByte && tarEntry->GetSize() == 0)
            continue;
        // Without subfolders only the entries at the archive's top level.
        if (!recurse && name.Contains("/"))
            continue;
        if (m_criteria.IgnoreHidden && name.AfterLast('/').StartsWith("."))
            continue;
        DuplicateFileEntry entry;
        entry.FullPath = entryPath;
        entry.InnerPath = name;
        entry.Size = static_cast<uint64_t>(tarEntry->GetSize());
        entry.Modified = tarEntry->GetDateTime();
        entry.Created = tarEntry->GetCreateTime();
        entry.InArchive = 1;
        entry.Attributes = ARCHIVE_ENTRY_ATTRIBUTES;
        AddFile(entry);
    }
}

bool ovFindDuplicate::IsIgnored(const wxString& path, bool onDisk) const
{
    if (onDisk) {
        // No file here carries the system attribute, and there is no system
        // folder of the original platform to leave out.
        const uint32_t word = platform::GetFileAttributeWord(path);
        if (m_criteria.IgnoreHidden && word != platform::INVALID_FILE_ATTRIBUTES &&
            (word & platform::FILE_ATTRIBUTE_HIDDEN))
            return true;
        struct stat st {};
        if (m_criteria.IgnoreZeroByte && ::stat(path.fn_str(), &st) == 0 && st.st_size == 0)
            return true;
        if (m_criteria.IgnoreRecycleBin && IsInRecycleBin(path))
            return true;
    }
    if (m_includeMasks.IsEmpty() && m_excludeMasks.IsEmpty())
        return false;
    const wxString name = path.AfterLast('/');
    const wxString extension = name.Contains(".") ? name.AfterLast('.').Lower() : wxString();
    if (!m_excludeMasks.IsEmpty())
        return m_excludeMasks.Matches(extension);
    return !m_includeMasks.Matches(extension);
}

bool ovFindDuplicate::IsExcludedFolder(const wxString& path) const
{
    if (m_excludedFolders.empty())
        return false;
    const wxString tested = m_excludedFolders[0].Contains("/") ? path : path.AfterLast('/');
    return ovUtil::MatchesAnyMask(m_excludedFolders, tested, 1);
}

bool ovFindDuplicate::IsFirstVisit(const wxString& path)
{
    struct stat st {};
    return ::stat(path.fn_str(), &st) == 0 && m_visited.emplace(st.st_dev, st.st_ino).second;
}

void ovFindDuplicate::AddFile(const DuplicateFileEntry& entry)
{
    wxString label;
    DuplicateFilePair pair;
    if (m_index->Add(entry, label, pair) == DuplicateIndex::Result::Duplicate)
        m_broker->PostDuplicateResult(label, pair);
}
