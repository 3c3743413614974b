#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "FindWhat/ContentHasher.h"
#include "FindWhat/DuplicateFileEntry.h"
#include "FindWhat/DuplicateIndex.h"
#include "FindWhat/FindComponent.h"
#include "FindWhat/ScanPool.h"
#include "search/DuplicateCriteria.h"
#include "search/FileMaskList.h"

namespace qor {
class FindBrokerInterface;
}
class wxThread;

// Finds duplicate files for a find-duplicates request on the find thread.
// It walks the request's folders and the entries of the plain tar archives
// found there, drops files by the request's ignore options and masks, and
// reports each duplicate to the broker as soon as it is found, paired with
// its group's representative. Every option comes from the request's
// DuplicateCriteria, which the setup panel fills from the same controls as
// the settings. Archives are only read, never changed.
//
// With content compared, the contents of files that share a size are hashed
// by a pool of threads ahead of the walk, while the find thread walks and
// reports every status text and duplicate in the order of the walk.
class ovFindDuplicate : public qor::FindComponent {
public:
    explicit ovFindDuplicate(qor::FindBrokerInterface* broker);

    void Stop() override { m_stop = true; }
    bool IsStopped() const override { return m_stop; }
    void Run(SearchRequest& request, qor::FindBrokerInterface* broker) override;

private:
    void BuildMasks();
    void ScanFolder(const wxString& path, bool recurse);
    // Walks a folder whose status is known; each entry is queried once.
    void WalkFolder(const wxString& path, const struct statx& status, bool recurse);
    void ScanTarArchive(const wxString& archivePath, bool recurse);
    void ScanFile(const wxString& path, const char* name, const struct statx& status);
    bool IsIgnoredOnDisk(const wxString& path, uint32_t attributes, uint64_t size) const;
    bool IsMaskedOut(const wxString& path) const;
    bool IsExcludedFolder(const wxString& path) const;
    // Whether the folder or archive at `path` is met for the first time.
    bool IsFirstVisit(const wxString& path);
    bool IsFirstVisit(dev_t device, ino_t inode);
    // The stop flag, asked by the walk, which rests here while paused.
    bool ShouldStop();
    // A local copy of a remote file shows its remote URL and account; any
    // failure on the way leaves the entry a local file.
    void MapRemoteCopy(DuplicateFileEntry& entry) const;
    // Records a file for its lookup; its content, and that of the first
    // file of its bucket, are hashed ahead when the lookup needs them.
    DuplicateIndex::File* Meet(DuplicateFileEntry entry);
    // Sets the status text of a file met on disk (none for an archive entry)
    // and looks up `file` (null when left out): now, or with its batch once
    // the pool has hashed what the batch needs, so that statuses and reports
    // go out in the order of the walk.
    void InOrder(const wxString& status, DuplicateIndex::File* file);
    void HandInBatch();
    // False once stopped: what follows is dropped.
    bool Commit(const wxString& status, DuplicateIndex::File* file);
    void Report(DuplicateIndex::File& file);
    // The stop flag, asked by a hashing thread, which rests here while the
    // search is paused.
    bool IsHashingStopped() const;

    // Files met and not yet handed to the pool, in walk order, and the
    // contents their lookups need. One job hashes a batch: handing in a
    // file at a time would cost more than hashing a small file.
    struct Batch {
        std::vector<DuplicateIndex::File*> ToHash;
        uint64_t BytesToHash = 0;
        std::vector<std::pair<wxString, DuplicateIndex::File*>> Lookups;
    };

    qor::FindBrokerInterface* m_broker;
    std::atomic<bool> m_stop{false};
    DuplicateCriteria m_criteria;
    std::unique_ptr<DuplicateIndex> m_index;
    FileMaskList m_includeMasks;
    FileMaskList m_excludeMasks;
    bool m_anyType = true;  // no mask given: nothing is masked out
    wxArrayString m_excludedFolders;
    std::set<std::pair<dev_t, ino_t>> m_visited;
    wxString m_ftpFolder;  // the run's folder of remote copies
    wxThread* m_findThread = nullptr;
    std::unique_ptr<ScanPool> m_pool;  // with content compared
    std::shared_ptr<Batch> m_batch;
    // What each hashing thread reads with; the last is the find thread's.
    struct Reader {
        explicit Reader(const std::function<bool()>& isStopped) : Hasher(isStopped), Comparer(isStopped) {}
        ContentHasher Hasher;
        ContentComparer Comparer;
    };
    std::vector<std::unique_ptr<Reader>> m_readers;
};
