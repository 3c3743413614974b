#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "search/LocalItem.h"

namespace qor {

// An entry of a folder that may become a result: its name and status.
struct ListedEntry {
    std::u16string Name;
    LocalStatus Status;
};

// What a walk reads of one folder before it offers anything from it.
struct FolderListing {
    wxString Path;
    bool Opened = false;
    int OpenError = 0;    // when not opened: the error of the attempt
    bool Exists = false;  // when not opened: whether the path is a folder
    std::vector<ListedEntry> Entries;  // in the order listed
    std::vector<wxString> Subfolders;  // folders to walk, in the order listed
    std::uint64_t TooLong = 0;  // entries left out: the system refuses their paths
};

// Lists, on helper threads, the folders a depth-first walk is about to enter,
// ahead of it. The walk takes the listings in its own order: a folder, then
// each of its subfolders (with all below it) in the order listed. Listed
// subfolders wait in that order too, so helpers take the most urgent first,
// while no more than a window of listings waits to be taken. Take hands a
// listing over, waits for the one a helper is making, or makes it on the
// calling thread when no helper has started it, so the walk never waits for a
// helper that is not working for it. Destroying the lister joins its helpers;
// the list function must return soon after the walk is stopped.
class FolderLister {
public:
    using ListFunction = std::function<void(FolderListing&)>;

    FolderLister(ListFunction list, std::size_t helpers);
    ~FolderLister();

    FolderLister(const FolderLister&) = delete;
    FolderLister& operator=(const FolderLister&) = delete;

    // The listing of the next folder of the walk.
    FolderListing Take(const wxString& path);

private:
    enum class JobState { Queued, Running, Done };
    struct Job {
        FolderListing Listing;
        JobState State = JobState::Queued;
    };

    void HelperLoop();
    bool WindowFull() const;
    // Under m_lock: the subfolders of a folder just listed come next, before
    // everything that waits (all of which comes after that folder).
    void QueueSubfolders(const FolderListing& listing);

    ListFunction m_list;
    std::mutex m_lock;
    // Each side is woken only when it waits and has something to do: a wake
    // costs a system call and a switch, dearer than listing a small folder.
    std::condition_variable m_work;  // helpers wait for a job or for room
    std::condition_variable m_done;  // Take waits for its job
    std::size_t m_idleHelpers = 0;
    const Job* m_awaited = nullptr;
    std::deque<std::shared_ptr<Job>> m_queued;  // front: the most urgent
    std::map<wxString, std::shared_ptr<Job>> m_jobs;  // submitted, not taken
    std::size_t m_aheadFolders = 0;  // running or done, not taken
    std::size_t m_aheadEntries = 0;  // entries of those done
    bool m_quit = false;
    std::vector<std::thread> m_helpers;
};

}  // namespace qor
