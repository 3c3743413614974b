#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <memory>
#include <set>
#include <utility>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "FindWhat/DuplicateFileEntry.h"
#include "FindWhat/DuplicateIndex.h"
#include "FindWhat/FindComponent.h"
#include "search/DuplicateCriteria.h"
#include "search/FileMaskList.h"

namespace qor {
class FindBrokerInterface;
}

// Finds duplicate files for a find-duplicates request on the find thread.
// It walks the request's folders and the entries of the plain tar archives
// found there, drops files by the request's ignore options and masks, and
// reports each duplicate to the broker as soon as it is found, paired with
// its group's representative. Every option comes from the request's
// DuplicateCriteria, which the setup panel fills from the same controls as
// the settings. Archives are only read, never changed.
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
    void AddFile(const DuplicateFileEntry& entry);
    // A local copy of a remote file shows its remote URL and account; any
    // failure on the way leaves the entry a local file.
    void MapRemoteCopy(DuplicateFileEntry& entry) const;

    qor::FindBrokerInterface* m_broker;
    std::atomic<bool> m_stop{false};
    DuplicateCriteria m_criteria;
    std::unique_ptr<DuplicateIndex> m_index;
    FileMaskList m_includeMasks;
    FileMaskList m_excludeMasks;
    wxArrayString m_excludedFolders;
    std::set<std::pair<dev_t, ino_t>> m_visited;
    wxString m_ftpFolder;  // the run's folder of remote copies
};
