#include "FindWhat/ovFindDuplicate.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <utility>

#include <wx/log.h>
#include <wx/thread.h>
#include <wx/tokenzr.h>

#include "FindWhat/FindBrokerInterface.h"
#include "FindWhat/RemoteCopyOrigin.h"
#include "Net/NetManager.h"
#include "FindWhat/TarArchiveReader.h"
#include "FindWhat/TarEntryName.h"
#include "platform/FileAttributes.h"
#include "search/LocalItem.h"
#include "util/thread.h"
#include "util/RecycleBin.h"
#include "util/ovUtil.h"
#include "platform/FileNameConversion.h"

namespace {

// The attribute word of entries inside archives: the archive bit.
constexpr uint32_t ARCHIVE_ENTRY_ATTRIBUTES = 0x20;
constexpr unsigned STATUS_FIELDS = STATX_BASIC_STATS | STATX_BTIME;
// A batch of files is handed to the pool when it holds this many files or
// this much content to hash; a few batches a thread are handed in ahead.
constexpr std::size_t FILES_PER_BATCH = 64;
constexpr uint64_t BYTES_PER_BATCH = 8 << 20;
constexpr std::size_t BATCHES_AHEAD_PER_THREAD = 4;

wxDateTime ToDateTime(const struct statx_timestamp& time)
{
    return wxDateTime(wxLongLong(time.tv_sec * 1000LL + time.tv_nsec / 1000000));
}

// Whether the path names a plain tar archive, whose entries the search reads
// like the files of a folder. A compressed one of the tar group ("gz",
// "tar.gz", "tgz", "bz2") is never decompressed, so it is compared as a file,
// as other archives are; otherwise its copies would never be found at all.
bool IsReadAsFolder(const wxString& path)
{
    if (!ovUtil::IsTarGroupName(path))
        return false;
    wxString kind;
    ovUtil::GetArchiveType(path, kind);
    for (const char* compressed : {"gz", "tar.gz", "tgz", "bz2"})
        if (kind.CmpNoCase(compressed) == 0)
            return false;
    return true;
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
    m_ftpFolder = RemoteCopyFolder();
    m_findThread = wxThread::This();
    if (m_criteria.CompareContent) {
        m_pool = std::make_unique<ScanPool>(0, BATCHES_AHEAD_PER_THREAD, ScanPool::Commits::ByOwner);
        m_batch = std::make_shared<Batch>();
        const std::function<bool()> isStopped = [this] { return IsHashingStopped(); };
        for (unsigned worker = 0; worker <= m_pool->Threads(); ++worker)
            m_readers.push_back(std::make_unique<Reader>(isStopped));
    }
    BuildMasks();
    for (const wxString& path : m_criteria.Paths) {
        if (ShouldStop())
            break;
        ScanFolder(path, m_criteria.SearchSubfolders);
    }
    if (m_pool) {
        HandInBatch();
        m_pool->Drain();
    }
    m_pool.reset();  // every hashing thread ends here
    m_readers.clear();
    m_batch.reset();
}

bool ovFindDuplicate::ShouldStop()
{
    qor::RestIfPaused();
    return IsStopped();
}

bool ovFindDuplicate::IsHashingStopped() const
{
    if (wxThread::This() == m_findThread)
        qor::RestIfPaused();  // the find thread hashes when every other thread is busy
    else
        qor::RestWhileOwnerPaused(m_findThread, m_stop);
    return m_stop;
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
    FillMasks(m_excludeMasks, m_criteria.ExcludeTypes);
    m_anyType = m_includeMasks.IsEmpty() && m_excludeMasks.IsEmpty();
    if (m_includeMasks.IsEmpty())
        m_includeMasks.AddMask("*.*");
}

void ovFindDuplicate::ScanFolder(const wxString& path, bool recurse)
{
    if (IsReadAsFolder(path)) {
        ScanTarArchive(path, recurse);
        return;
    }
    // Links are never followed (they play the part of junctions).
    struct statx status {};
    if (::statx(AT_FDCWD, platform::NativeName(path), AT_SYMLINK_NOFOLLOW, STATUS_FIELDS, &status) == 0 &&
        S_ISDIR(status.stx_mode))
        WalkFolder(path, status, recurse);
}

void ovFindDuplicate::WalkFolder(const wxString& path, const struct statx& status, bool recurse)
{
    // A folder reached twice through overlapping search paths is walked once.
    if (!IsFirstVisit(makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino))
        return;
    const int descriptor = ::open(platform::NativeName(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    DIR* folder = ::fdopendir(descriptor);
    if (folder == nullptr) {
        ::close(descriptor);
        return;
    }
    const bool listHidden = !m_criteria.IgnoreHiddenFolders;
    while (const dirent* item = ::readdir(folder)) {
        if (ShouldStop())
            break;
        const char* native = item->d_name;
        if (std::strcmp(native, ".") == 0 || std::strcmp(native, "..") == 0 || (!listHidden && native[0] == '.'))
            continue;
        const wxString name(native, *wxConvFileName);
        if (name.empty())
            continue;
        const wxString full = JoinPath(path, name);
        // Queried by its name in the open folder: one call, no path lookup.
        struct statx entry {};
        if (::statx(descriptor, native, AT_SYMLINK_NOFOLLOW, STATUS_FIELDS, &entry) != 0)
            continue;
        if (S_ISDIR(entry.stx_mode)) {
            if (recurse && !IsExcludedFolder(full))
                WalkFolder(full, entry, true);
        } else if (S_ISREG(entry.stx_mode) && IsReadAsFolder(full)) {
            // A plain tar archive is searched like a folder, never compared
            // as a file.
            if (recurse && !IsExcludedFolder(full))
                ScanTarArchive(full, true);
        } else if (S_ISREG(entry.stx_mode)) {
            ScanFile(full, native, entry);
        }
    }
    ::closedir(folder);
}

void ovFindDuplicate::ScanFile(const wxString& path, const char* name, const struct statx& status)
{
    const uint32_t attributes = platform::AttributeWordOf(status.stx_mode, name);
    DuplicateIndex::File* file = nullptr;
    if (!IsIgnoredOnDisk(path, attributes, status.stx_size) && !IsMaskedOut(path)) {
        DuplicateFileEntry entry;
        entry.FullPath = path;
        entry.Size = status.stx_size;
        entry.Modified = ToDateTime(status.stx_mtime);
        // Where the file system keeps no birth time the date stays unknown.
        if (const SearchTime born = qor::BirthTimeOf(status); IsValidTime(born))
            entry.Created = wxDateTime(wxLongLong(born));
        entry.AttributesText = ovUtil::AttributesTextOf(attributes);
        MapRemoteCopy(entry);
        file = Meet(std::move(entry));
    }
    InOrder(path, file);
}

void ovFindDuplicate::MapRemoteCopy(DuplicateFileEntry& entry) const
{
    qor::NetManager* net = m_broker->GetNetManager();
    wxString remotePath, accountId;
    if (net == nullptr || !LookupRemoteOrigin(entry.FullPath, m_ftpFolder, remotePath, accountId))
        return;
    const wxString url = net->GetAccountURL(accountId, remotePath);
    if (url.empty())
        return;
    entry.RemoteDisplayPath = url;
    entry.AccountId = accountId;
    entry.Remote = 1;
}

void ovFindDuplicate::ScanTarArchive(const wxString& archivePath, bool recurse)
{
    struct stat st {};
    if (::lstat(platform::NativeName(archivePath), &st) != 0 || !S_ISREG(st.st_mode) || !IsFirstVisit(archivePath))
        return;
    TarArchiveReader reader(archivePath);
    std::set<wxString> names;
    while (std::unique_ptr<wxTarEntry> tarEntry = reader.Next()) {
        if (ShouldStop())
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
        if (IsExcludedFolder(entryPath) || IsMaskedOut(entryPath))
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
        if (DuplicateIndex::File* file = Meet(std::move(entry)))
            InOrder(wxString(), file);
    }
}

bool ovFindDuplicate::IsIgnoredOnDisk(const wxString& path, uint32_t attributes, uint64_t size) const
{
    // Linux files carry no system attribute and there is no system folder
    // to leave out: hidden, empty and trashed files are what can be skipped.
    if (m_criteria.IgnoreHidden && (attributes & platform::FILE_ATTRIBUTE_HIDDEN))
        return true;
    if (m_criteria.IgnoreZeroByte && size == 0)
        return true;
    return m_criteria.IgnoreRecycleBin && IsInRecycleBin(path);
}

bool ovFindDuplicate::IsMaskedOut(const wxString& path) const
{
    if (m_anyType)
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
    return ::stat(platform::NativeName(path), &st) == 0 && IsFirstVisit(st.st_dev, st.st_ino);
}

bool ovFindDuplicate::IsFirstVisit(dev_t device, ino_t inode)
{
    return m_visited.emplace(device, inode).second;
}

DuplicateIndex::File* ovFindDuplicate::Meet(DuplicateFileEntry entry)
{
    return m_index->Meet(std::move(entry), [this](DuplicateIndex::File& file) {
        m_batch->ToHash.push_back(&file);
        m_batch->BytesToHash += file.Entry.Size;
    });
}

void ovFindDuplicate::InOrder(const wxString& status, DuplicateIndex::File* file)
{
    if (!m_pool) {
        Commit(status, file);
        return;
    }
    m_batch->Lookups.emplace_back(status, file);
    if (m_batch->Lookups.size() >= FILES_PER_BATCH || m_batch->BytesToHash >= BYTES_PER_BATCH)
        HandInBatch();
}

void ovFindDuplicate::HandInBatch()
{
    const std::shared_ptr<Batch> batch = std::exchange(m_batch, std::make_shared<Batch>());
    const ScanPool::Step step = [this, batch] {
        for (const auto& [status, file] : batch->Lookups) {
            if (!Commit(status, file))
                return false;
        }
        return true;
    };
    if (batch->ToHash.empty()) {
        m_pool->Then(step);
        return;
    }
    m_pool->Ahead(
        [this, batch](unsigned worker) {
            Reader& reader = *m_readers[worker];
            for (DuplicateIndex::File* file : batch->ToHash) {
                file->Digest = reader.Hasher.Hash(file->Entry);
                file->Hashed.store(true, std::memory_order_release);
            }
            for (DuplicateIndex::File* file : batch->ToHash)
                DuplicateIndex::FindTwin(*file, reader.Comparer, [this] { return IsHashingStopped(); });
        },
        step);
}

bool ovFindDuplicate::Commit(const wxString& status, DuplicateIndex::File* file)
{
    // Batches are committed after the walk has ended too: a pause must hold
    // them as it holds the walk.
    if (ShouldStop())
        return false;
    if (!status.empty())
        m_broker->SetStatusText(status);
    if (file != nullptr)
        Report(*file);
    return !IsStopped();
}

void ovFindDuplicate::Report(DuplicateIndex::File& file)
{
    wxString label;
    DuplicateFilePair pair;
    if (m_index->Add(file, label, pair) == DuplicateIndex::Result::Duplicate)
        m_broker->PostDuplicateResult(label, pair);
}
