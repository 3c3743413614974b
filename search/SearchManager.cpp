/*
 * Runs searches on one worker thread and passes their results on through a bounded queue.
 * StartSearch prepares the item test, cancels what still runs, sorts the paths by search method
 * and posts one command per method; back ends then call TestItem and the Add methods while the
 * consumer pops. A full queue blocks the back end until there is room or a new push generation
 * releases it. Results are dropped while no queue exists, so one must be created first. Shutdown
 * stops the thread and then polls through posted events until the exit event has been handled.
 */
#include "search/SearchManager.h"

#include <chrono>

#include <wx/filefn.h>
#include <wx/intl.h>

#include "search/SearchCommandRequest.h"
#include "search/SearchEvent.h"
#include "search/SearchItemTest.h"
#include "search/SearchResultItem.h"
#include "search/SearchThread.h"
#include "search/WindowsIndexSearchComponent.h"
#include "util/identifiers.h"

namespace qor {

namespace {

// What the queue may hold in memory: the share the memory plan gives it.
constexpr std::uint64_t kQueueBytes = 100ull * 1024 * 1024;
constexpr auto kStatusWait = std::chrono::milliseconds(5);
constexpr auto kFullQueueWait = std::chrono::milliseconds(50);
constexpr unsigned long kShutdownPollMs = 100;

}  // namespace

// The limit counts items, by the size of the structure alone: at 512 bytes each, 100 MiB would
// allow 204800 of them.
SearchManager::SearchManager(int mode, wxEvtHandler* ownerPanel, const wxString& basePath)
    : SearchHandler(basePath), m_pendingLimit(kQueueBytes / sizeof(SearchResultItem)), OwnerPanel(ownerPanel),
      Mode(mode)
{
    CallerId = CreateGuidString();
    // Handlers are bound and the thread pointer is stored before Run, because the worker can post
    // events and call back, for example into SearchFinished, as soon as it starts.
    Bind(qorEVT_THREAD_COMMAND, &SearchManager::OnThreadEvent, this);
    Bind(qorEVT_SEARCH, &SearchManager::OnShutdownPoll, this, SEARCH_EVENT_SHUTDOWN_POLL);
    auto* thread = new SearchThread(this);
    ThreadIdText = thread->GetId();
    Thread = thread;
    thread->Run();
}

SearchManager::~SearchManager() = default;

void SearchManager::StartSearch(SearchCriteria criteria)
{
    std::lock_guard<std::recursive_mutex> start(StartLock);
    Criteria = criteria;
    // Each search gets a test of its own instead of changing the current one. A worker in the
    // middle of Rejects holds its own reference from CurrentTest, so the old test lives until that
    // call returns.
    auto test = std::make_shared<SearchItemTest>();
    const wxString problem = test->Prepare(Criteria);
    {
        std::lock_guard<std::mutex> lock(m_testLock);
        m_test = test;
    }
    if (!problem.empty())
        ReportWarning(problem);
    {
        std::lock_guard<std::recursive_mutex> lock(ThreadLock);
        if (SearchThread* thread = Thread) {
            // A paused worker has to run again, or it could neither notice the cancel nor reach
            // the new commands.
            if (Paused) {
                Paused = false;
                thread->Resume();
            }
            thread->CancelAllCommands();
            // Only now that its back end is stopped: a released result would
            // otherwise be followed by the next one.
            WakeBlockedPush();
            FilesFound = 0;
            FoldersFound = 0;
            PostSearchCommands();
        }
    }
    ElapsedMs = 0;
    Stopwatch.Start();
    UserValue = 0;
}

void SearchManager::PostSearchCommands()
{
    std::lock_guard<std::recursive_mutex> lock(ThreadLock);
    // Results of the cancelled search that are still waiting must not appear among the new ones.
    ClearPending();
    wxArrayString reserved, indexed, walked, walkedRemote;
    for (size_t i = 0; i < Criteria.SearchPaths.size(); ++i) {
        const wxString& path = Criteria.SearchPaths[i];
        const bool remote = i < Criteria.RemotePaths.size() && !Criteria.RemotePaths[i].empty();
        // A path with a remote counterpart is walked whatever method was chosen. The automatic
        // choice uses the index only for a path that is not a file and that CheckFolderIndexed
        // accepts; otherwise the folder is walked.
        int method = remote ? SM_FOLDER_WALK : Criteria.SearchMethod;
        if (method == SM_AUTOMATIC)
            method = !wxFileExists(path) && CheckFolderIndexed(path, true, nullptr) ? SM_WINDOWS_INDEX : SM_FOLDER_WALK;
        if (method == SM_RESERVED) {
            reserved.push_back(path);
        } else if (method == SM_WINDOWS_INDEX) {
            indexed.push_back(path);
        } else if (method == SM_FOLDER_WALK && !path.empty()) {
            walked.push_back(path);
            // Keeps walkedRemote in step with walked: if path 0 goes to the index and path 1 is
            // walked, the remote path of path 1 moves to index 0 beside it.
            if (i < Criteria.RemotePaths.size())
                walkedRemote.push_back(Criteria.RemotePaths[i]);
        }
    }
    Criteria.ReservedMethodPaths = reserved;
    Criteria.IndexPaths = indexed;
    Criteria.WalkPaths = walked;
    // With mixed methods one value has to stand for the whole search, in the memory plan and in
    // GetCriteria; each command gets its own method below.
    if (!reserved.empty())
        Criteria.SearchMethod = SM_RESERVED;
    else if (!walked.empty())
        Criteria.SearchMethod = SM_FOLDER_WALK;
    else if (!indexed.empty())
        Criteria.SearchMethod = SM_WINDOWS_INDEX;
    PlanStoreMemory(Criteria);

    const struct {
        int method;
        const wxArrayString& paths;
    } commands[] = {{SM_RESERVED, reserved}, {SM_WINDOWS_INDEX, indexed}, {SM_FOLDER_WALK, walked}};
    // Two indexed folders and one walked folder give two commands, the index first and then the
    // walk, each with only its own paths.
    for (const auto& command : commands) {
        if (command.paths.empty())
            continue;
        SearchCommandRequest request;
        request.Handler = this;
        request.Criteria = Criteria;
        request.Criteria.SearchMethod = command.method;
        request.Criteria.SearchPaths = command.paths;
        if (command.method == SM_FOLDER_WALK)
            request.Criteria.RemotePaths = walkedRemote;
        // Set before the post, as the worker may finish the command at once and SearchFinished
        // would then clear the flag too early.
        Searching = true;
        PostSearchCommand(Thread, request, CallerId);
    }
}

void SearchManager::Stop()
{
    std::lock_guard<std::recursive_mutex> lock(ThreadLock);
    SearchThread* thread = Thread;
    if (thread == nullptr)
        return;
    if (Paused) {
        Paused = false;
        thread->Resume();
    }
    // The same order as in StartSearch: cancel the back end first, then release a push that is
    // blocked on the full queue.
    thread->CancelAllCommands();
    WakeBlockedPush();
}

void SearchManager::Pause()
{
    std::lock_guard<std::recursive_mutex> lock(ThreadLock);
    SearchThread* thread = Thread;
    if (thread != nullptr && !Paused) {
        Paused = true;
        thread->Pause();
    }
}

void SearchManager::Resume()
{
    std::lock_guard<std::recursive_mutex> lock(ThreadLock);
    SearchThread* thread = Thread;
    if (thread != nullptr && Paused) {
        Paused = false;
        thread->Resume();
    }
}

std::uint64_t SearchManager::GetPendingCount()
{
    std::lock_guard<std::mutex> lock(QueueLock);
    return Queue ? Queue->Count() : 0;
}

bool SearchManager::PopResult(SearchResultItem& item)
{
    std::lock_guard<std::mutex> lock(QueueLock);
    const bool popped = Queue && Queue->PopFront(item);
    // Wakes a back end in WaitForRoom, which tests the count again itself, so a wake-up without
    // new room does no harm.
    QueueSpace.notify_all();
    return popped;
}

bool SearchManager::PopResults(std::uint64_t max, std::vector<SearchResultItem>& items)
{
    std::lock_guard<std::mutex> lock(QueueLock);
    const bool popped = Queue && Queue->PopMany(max, items);
    QueueSpace.notify_all();
    return popped;
}

void SearchManager::ClearPending()
{
    std::lock_guard<std::mutex> lock(QueueLock);
    if (Queue)
        Queue->Clear();
    QueueSpace.notify_all();
}

void SearchManager::SetPendingLimit(std::uint64_t items)
{
    std::lock_guard<std::mutex> lock(QueueLock);
    m_pendingLimit = items;
    // A blocked push compares the count with the new limit at once.
    QueueSpace.notify_all();
}

void SearchManager::WakeBlockedPush()
{
    std::lock_guard<std::mutex> lock(QueueLock);
    // A push that began waiting at generation 4 sees 5, gives up its item and returns. A push that
    // begins later takes 5 as its own and waits normally, so nothing has to be reset.
    ++m_pushGeneration;
    QueueSpace.notify_all();
}

std::shared_ptr<const SearchItemTest> SearchManager::CurrentTest()
{
    std::lock_guard<std::mutex> lock(m_testLock);
    return m_test;
}

bool SearchManager::RejectsFileName(const wxString& name)
{
    const std::shared_ptr<const SearchItemTest> test = CurrentTest();
    // Before the first StartSearch there is no test, and every name is refused.
    return !test || test->RejectsFileName(name);
}

bool SearchManager::TestItem(SearchResultItem& item)
{
    const std::shared_ptr<const SearchItemTest> test = CurrentTest();
    if (!test || test->Rejects(item))
        return true;
    // Accepted items are counted here, so a back end has to test each item just once or the totals
    // grow too large.
    if (item.Kind == IK_LOCAL_FILE || item.Kind == IK_REMOTE_FILE)
        ++FilesFound;
    else
        ++FoldersFound;
    return false;
}

// The caller holds QueueLock through `lock`; the wait gives it up, which lets the consumer pop. On
// return it is held again, so after true the caller can push before anyone else takes the room.
// False means that the item is to be dropped: there is no queue or the push was released.
bool SearchManager::WaitForRoom(std::unique_lock<std::mutex>& lock)
{
    const std::uint64_t generation = m_pushGeneration;
    while (Queue && Queue->Count() >= m_pendingLimit && generation == m_pushGeneration)
        QueueSpace.wait_for(lock, kFullQueueWait);
    return Queue && generation == m_pushGeneration;
}

void SearchManager::AddResult(const SearchResultItem& item)
{
    std::unique_lock<std::mutex> lock(QueueLock);
    if (WaitForRoom(lock))
        Queue->Push(item);
}

void SearchManager::AddResultBatch(std::vector<SearchResultItem>& items)
{
    std::unique_lock<std::mutex> lock(QueueLock);
    // The whole batch goes in at once only when it cannot pass the limit. This way returns without
    // a clear, so PushAll itself has to leave the list empty.
    if (Queue && Queue->Count() == 0 && items.size() <= m_pendingLimit) {
        Queue->PushAll(items);
        return;
    }
    // One by one, as AddResult: the queue never holds more than its limit.
    for (const SearchResultItem& item : items) {
        // The lock stays held between items, so a release can only come during a wait, where
        // WaitForRoom sees it. The rest of the batch belongs to the stopped search and is dropped.
        if (!WaitForRoom(lock))
            break;
        Queue->Push(item);
    }
    items.clear();
}

void SearchManager::AddResults(const std::vector<SearchResultItem>& items)
{
    for (const SearchResultItem& item : items)
        AddResult(item);
}

bool SearchManager::TryAddResultBatch(std::vector<SearchResultItem>& items)
{
    std::lock_guard<std::mutex> lock(QueueLock);
    // Never waits for room: on false the items stay with the caller, who can go on gathering and
    // offer them again.
    if (!Queue || Queue->Count() > 0 || items.size() > m_pendingLimit)
        return false;
    Queue->PushAll(items);
    return true;
}

void SearchManager::SetStatusText(const wxString& text)
{
    // Waits 5 ms at most and then drops the text, so that a status line cannot hold up the search.
    // Clone makes a copy that shares no buffer between the threads.
    std::unique_lock<std::timed_mutex> lock(StatusLock, kStatusWait);
    if (lock.owns_lock())
        StatusText = text.Clone();
}

wxString SearchManager::GetStatusText()
{
    std::unique_lock<std::timed_mutex> lock(StatusLock, kStatusWait);
    return lock.owns_lock() ? StatusText.Clone() : wxString();
}

void SearchManager::ReportWarning(const wxString& text)
{
    // StartSearch calls this with StartLock already held, which works because the lock is
    // recursive.
    std::lock_guard<std::recursive_mutex> start(StartLock);
    auto event = std::make_unique<PayloadEvent>(qorEVT_SEARCH, SEARCH_EVENT_WARNING);
    event->SetString(text);
    // wxQueueEvent takes ownership of the event; without a panel the unique_ptr frees it.
    if (OwnerPanel != nullptr)
        wxQueueEvent(OwnerPanel, event.release());
}

void SearchManager::SearchFinished()
{
    // A worker that ends during StartSearch waits here until the new commands are posted, so the
    // count below includes them and the old search does not report the new one as finished.
    std::lock_guard<std::recursive_mutex> start(StartLock);
    SearchThread* thread = Thread;
    ElapsedMs = static_cast<std::uint32_t>(Stopwatch.Time());
    // Only the last queued command ends the search: an earlier one leaves
    // the rest of the results still to come.
    if (thread == nullptr || thread->GetCommandCount() == 0) {
        Searching = false;
        if (OwnerPanel != nullptr)
            PostPayloadEvent(OwnerPanel, qorEVT_SEARCH, SEARCH_EVENT_FINISHED, nullptr);
    }
}

void SearchManager::GetSummaryItem(SearchResultItem& item, std::uint32_t& elapsedMs)
{
    elapsedMs = ElapsedMs;
    item.Summary = item.Checked = item.Marked = 1;
    item.SetName(_("Summary"));
    item.Size = 0;
    item.MatchCount = 0;
}

SearchCriteria SearchManager::GetCriteria()
{
    std::lock_guard<std::recursive_mutex> start(StartLock);
    return Criteria;
}

void SearchManager::AttachStore(SearchResultDataStore* store)
{
    Planner.AttachStore(store);
}

bool SearchManager::PlanStoreMemory(SearchCriteria criteria)
{
    return Planner.PlanStoreMemory(criteria);
}

void SearchManager::CreateQueue(int /*level*/, std::uint64_t /*a*/, std::uint64_t /*b*/)
{
    CreateDefaultQueue();
}

void SearchManager::CreateDefaultQueue()
{
    std::lock_guard<std::mutex> lock(QueueLock);
    // Replaces the queue, and results still in the old one go with it.
    Queue = std::make_unique<SearchDataStoreQueue>();
    QueueSpace.notify_all();
}

void SearchManager::Shutdown()
{
    if (ThreadEnded || ShutdownStarted)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(ThreadLock);
        // Taking the pointer out under ThreadLock keeps StartSearch, Stop, Pause and Resume from
        // using the thread once it has been told to stop.
        if (SearchThread* thread = Thread.exchange(nullptr)) {
            // Stop resumes a paused thread and cancels every command; the
            // thread may be gone as soon as it returns.
            Paused = false;
            thread->Stop();
        }
        WakeBlockedPush();
    }
    ShutdownStarted = true;
    PostPayloadEvent(this, qorEVT_SEARCH, SEARCH_EVENT_SHUTDOWN_POLL, nullptr);
}

void SearchManager::OnShutdownPoll(PayloadEvent& /*event*/)
{
    // Ends the chain of polls: once the exit event has been handled, the poll still in the queue
    // posts no other.
    if (ThreadEnded)
        return;
    {
        // At most one poll interval, less once the exit event waits in the
        // queue: it is handled before the poll posted next.
        std::unique_lock<std::mutex> lock(m_exitLock);
        m_exitQueued.wait_for(lock, std::chrono::milliseconds(kShutdownPollMs), [this] { return m_exitEventQueued; });
    }
    PostPayloadEvent(this, qorEVT_SEARCH, SEARCH_EVENT_SHUTDOWN_POLL, nullptr);
}

// The exit event lets the owner delete the manager, so the worker queues it
// last and touches nothing of the manager after it. A poll woken a moment
// before the event is queued merely posts the next poll.
void SearchManager::QueueEvent(wxEvent* event)
{
    if (event->GetEventType() == qorEVT_THREAD_COMMAND && event->GetId() == THREAD_EVENT_EXITED) {
        std::lock_guard<std::mutex> lock(m_exitLock);
        m_exitEventQueued = true;
        m_exitQueued.notify_all();
    }
    // The lock's scope has ended by now, so m_exitLock is no longer held when the owner may delete
    // the manager.
    wxEvtHandler::QueueEvent(event);
}

void SearchManager::OnThreadEvent(PayloadEvent& event)
{
    // The handler owns the event's client object and frees it for every event id; deleting a null
    // pointer does nothing.
    delete event.GetClientObject();
    if (event.GetId() == THREAD_EVENT_EXITED) {
        ThreadEnded = true;
        ShutdownComplete = true;
        Thread = nullptr;
        return;
    }
    // A command stopped before its back end ran reports nothing itself:
    // when it was the last one, the search ends here for the panel.
    const bool commandOver = event.GetId() == THREAD_COMMAND_CANCELLED || event.GetId() == THREAD_COMMAND_END;
    SearchThread* thread = Thread;
    // Searching is already false when the executor reported the last command itself, so the panel
    // does not get a second finished event.
    if (commandOver && Searching && thread != nullptr && thread->IsIdle())
        SearchFinished();
}

}  // namespace qor
