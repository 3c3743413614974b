#include "search/FolderLister.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace qor {

namespace {

// The window: listings made ahead and not yet taken. It bounds the memory
// (an entry keeps its name and what the item shows, about 100 bytes)
// whatever the tree.
constexpr std::size_t kMaxAheadFolders = 64;
constexpr std::size_t kMaxAheadEntries = 16384;
// Helpers leave the walk's very next folder to the walk itself and work
// further ahead: waiting for a helper to finish the folder it needs now costs
// the walk a sleep and a wake-up, dearer than listing a small folder.
constexpr std::size_t kLeftToTheWalk = 1;

}  // namespace

FolderLister::FolderLister(ListFunction list, std::size_t helpers) : m_list(std::move(list))
{
    try {
        while (m_helpers.size() < helpers)
            m_helpers.emplace_back([this] { HelperLoop(); });
    } catch (const std::system_error&) {
        // Fewer helpers list the same folders; with none, Take lists them all.
    }
}

FolderLister::~FolderLister()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
    }
    m_work.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void FolderLister::QueueSubfolders(const FolderListing& listing)
{
    if (m_helpers.empty())
        return;
    for (auto path = listing.Subfolders.rbegin(); path != listing.Subfolders.rend(); ++path) {
        auto job = std::make_shared<Job>();
        job->Listing.Path = *path;
        m_jobs[*path] = job;
        m_queued.push_front(std::move(job));
    }
    if (m_queued.size() > kLeftToTheWalk && m_idleHelpers > 0 && !WindowFull())
        m_work.notify_one();
}

bool FolderLister::WindowFull() const
{
    return m_aheadFolders >= kMaxAheadFolders || m_aheadEntries >= kMaxAheadEntries;
}

void FolderLister::HelperLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_quit) {
        if (m_queued.size() <= kLeftToTheWalk || WindowFull()) {
            ++m_idleHelpers;
            m_work.wait(lock);
            --m_idleHelpers;
            continue;
        }
        const auto next = m_queued.begin() + kLeftToTheWalk;
        const std::shared_ptr<Job> job = *next;
        m_queued.erase(next);
        job->State = JobState::Running;
        ++m_aheadFolders;
        // Wakes are passed on one by one while there is more to do.
        if (m_queued.size() > kLeftToTheWalk && m_idleHelpers > 0 && !WindowFull())
            m_work.notify_one();
        lock.unlock();
        m_list(job->Listing);
        lock.lock();
        job->State = JobState::Done;
        m_aheadEntries += job->Listing.Entries.size();
        QueueSubfolders(job->Listing);
        if (m_awaited == job.get())
            m_done.notify_one();
    }
}

FolderListing FolderLister::Take(const wxString& path)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const auto found = m_jobs.find(path);
    if (found == m_jobs.end() || found->second->State == JobState::Queued) {
        if (found != m_jobs.end()) {
            m_queued.erase(std::find(m_queued.begin(), m_queued.end(), found->second));
            m_jobs.erase(found);
        }
        lock.unlock();
        FolderListing listing;
        listing.Path = path;
        m_list(listing);
        lock.lock();
        QueueSubfolders(listing);
        return listing;
    }
    const std::shared_ptr<Job> job = found->second;
    m_jobs.erase(found);
    m_awaited = job.get();
    m_done.wait(lock, [&job] { return job->State == JobState::Done; });
    m_awaited = nullptr;
    const bool wasFull = WindowFull();
    --m_aheadFolders;
    m_aheadEntries -= job->Listing.Entries.size();
    if (wasFull && m_idleHelpers > 0 && m_queued.size() > kLeftToTheWalk)
        m_work.notify_one();
    return std::move(job->Listing);
}

}  // namespace qor
