#include "util/thread.h"

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

#include "util/identifiers.h"

wxDEFINE_EVENT(qorEVT_THREAD_COMMAND, qor::PayloadEvent);

namespace qor {

int NewThreadCommandKind()
{
    // A function-local counter, so kinds defined in any translation unit are
    // numbered whatever the order of static initialisation.
    static std::atomic<int> counter{0};
    return counter++;
}

int THREAD_COMMAND_STOP = NewThreadCommandKind();
int THREAD_COMMAND_NONE = NewThreadCommandKind();

void ThreadCommandInput::DisposeRequest()
{
    if (m_request != nullptr && m_dispose != nullptr)
        m_dispose(m_request);
    m_request = nullptr;
}

void ThreadCommandParams::Swap(ThreadCommandParams& other)
{
    std::swap(*this, other);
}

int ThreadCommandParams::GetKind() const
{
    return kind != nullptr ? *kind : THREAD_COMMAND_NONE;
}

// --- qorRegisteredThread -------------------------------------------------

namespace {

// Kernel thread ids of the registered threads that have started; an id is
// dropped once its thread has left /proc/self/task.
std::mutex startedThreadsLock;
std::vector<pid_t> startedThreads;

bool ThreadIsGone(pid_t tid)
{
    return ::access(("/proc/self/task/" + std::to_string(tid)).c_str(), F_OK) != 0;
}

}  // namespace

bool qorRegisteredThread::WaitUntilAllEnded(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard lock(startedThreadsLock);
            std::erase_if(startedThreads, ThreadIsGone);
            if (startedThreads.empty())
                return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

qorRegisteredThread::qorRegisteredThread(wxEvtHandler* owner, int threadType, wxThreadKind kind)
    : wxThread(kind), m_owner(owner), m_id(CreateGuidString()), m_threadType(threadType)
{
}

void qorRegisteredThread::PostToOwner(int id, wxClientData* payload)
{
    PostPayloadEvent(m_owner, qorEVT_THREAD_COMMAND, id, payload);
}

wxThread::ExitCode qorRegisteredThread::Entry()
{
    {
        std::lock_guard lock(startedThreadsLock);
        startedThreads.push_back(::gettid());
    }
    PostToOwner(THREAD_EVENT_STARTED, new THREAD_EVENT(this, m_id, m_threadType, THREAD_EVENT_STARTED));
    return 0;
}

void qorRegisteredThread::OnExit()
{
    PostToOwner(THREAD_EVENT_EXITED, new THREAD_EVENT(this, m_id, m_threadType, THREAD_EVENT_EXITED));
}

// --- qorCommandThread ----------------------------------------------------

qorCommandThread::qorCommandThread(wxEvtHandler* owner, int threadType, wxThreadKind kind)
    : qorRegisteredThread(owner, threadType, kind)
{
    Create();
}

qorCommandThread::~qorCommandThread()
{
    // Commands added after the stop command, or left when the thread never
    // ran, are freed with their requests.
    Lock lock(m_lock);
    for (ThreadCommandParams* command : m_queue) {
        command->input.DisposeRequest();
        delete command;
    }
    m_queue.clear();
}

void qorCommandThread::PostCommandEvent(int id, const ThreadCommandParams& params)
{
    PostToOwner(id, new ThreadCommandEventData(params));
}

void qorCommandThread::ResumeIfPaused()
{
    // A command or a stop ends an owner's pause; Resume on a thread that is
    // not paused is an error in the toolkit, so ask first.
    if (IsPaused())
        Resume();
}

void qorCommandThread::WaitForWork()
{
    // Deciding to sleep and falling asleep are one step under the lock, so a
    // command added at any moment is seen.
    Lock lock(m_lock);
    m_wakeUp.wait(lock, [this] { return m_wakePending || m_deleteRequested || !m_queue.empty(); });
    m_wakePending = false;
}

void qorCommandThread::AddCommand(ThreadCommandParams* params)
{
    Enqueue(params);
    ResumeIfPaused();
}

void qorCommandThread::Stop()
{
    ResumeIfPaused();
    CancelAllCommands();
    // Nothing of this object may be touched once the stop command is queued:
    // the worker may end, and the toolkit delete the thread, as soon as the
    // lock is released.
    Enqueue(new ThreadCommandParams(&THREAD_COMMAND_STOP));
}

void qorCommandThread::Enqueue(ThreadCommandParams* params)
{
    Lock lock(m_lock);
    m_queue.push_back(params);
    m_wakePending = true;
    m_wakeUp.notify_all();
}

void qorCommandThread::CancelCommand(const wxString& commandId)
{
    Lock lock(m_lock);
    if (m_current != nullptr && m_current->commandId == commandId) {
        m_currentCancelled = true;
        if (m_executor != nullptr)
            m_executor->Cancel();
        return;
    }
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        ThreadCommandParams* command = *it;
        if (command->commandId == commandId) {
            PostCommandEvent(THREAD_COMMAND_CANCELLED, *command);
            m_queue.erase(it);
            command->input.DisposeRequest();
            delete command;
            return;
        }
    }
}

void qorCommandThread::CancelAllCommands()
{
    Lock lock(m_lock);
    for (ThreadCommandParams* command : m_queue) {
        PostCommandEvent(THREAD_COMMAND_CANCELLED, *command);
        command->input.DisposeRequest();
        delete command;
    }
    std::deque<ThreadCommandParams*>().swap(m_queue);
    if (m_busy)
        CancelCommand(m_current->commandId);
}

void qorCommandThread::ExecuteCommand(ThreadCommandParams* params)
{
    if (params != nullptr && m_executor != nullptr)
        m_executor->Execute(params);
}

int qorCommandThread::GetCommandCount() const
{
    Lock lock(m_lock);
    return static_cast<int>(m_queue.size());
}

ThreadCommandParams qorCommandThread::GetCurrentCommand() const
{
    Lock lock(m_lock);
    return m_current != nullptr ? *m_current : ThreadCommandParams();
}

bool qorCommandThread::IsBusy() const
{
    Lock lock(m_lock);
    return m_busy;
}

bool qorCommandThread::IsIdle() const
{
    Lock lock(m_lock);
    return !m_busy && m_queue.empty();
}

void RestIfPaused()
{
    if (wxThread::IsMain())
        return;
    if (wxThread* thread = wxThread::This())
        thread->TestDestroy();
}

void RestWhileOwnerPaused(const wxThread* owner, const std::atomic<bool>& stop)
{
    using namespace std::chrono_literals;
    while (owner != nullptr && owner->IsPaused() && !stop)
        std::this_thread::sleep_for(10ms);
}

void qorCommandThread::OnDelete()
{
    {
        Lock lock(m_lock);
        m_deleteRequested = true;
    }
    m_wakeUp.notify_all();
}

wxThread::ExitCode qorCommandThread::Entry()
{
    qorRegisteredThread::Entry();
    for (;;) {
        if (TestDestroy())
            return 0;
        ThreadCommandParams* command = nullptr;
        bool cancelledBeforeStart = false;
        {
            Lock lock(m_lock);
            if (m_deleteRequested)
                return 0;
            if (!m_queue.empty()) {
                command = m_queue.front();
                m_queue.pop_front();
            }
            if (command != nullptr && command->GetKind() != THREAD_COMMAND_STOP) {
                m_current = command;
                m_currentCancelled = false;
                if (m_executor != nullptr)
                    m_executor->ClearCancel();
                m_busy = true;
                PostCommandEvent(THREAD_COMMAND_BEGIN, *command);
            }
        }
        if (command == nullptr) {
            WaitForWork();
            continue;
        }
        if (command->GetKind() == THREAD_COMMAND_STOP) {
            delete command;
            return 0;
        }
        {
            Lock lock(m_lock);
            cancelledBeforeStart = m_currentCancelled;
        }
        if (!cancelledBeforeStart)
            ExecuteCommand(command);
        // A request that no executor took (none, refused, or cancelled before
        // it started) is freed here rather than leaked.
        command->input.DisposeRequest();
        {
            Lock lock(m_lock);
            m_busy = false;
            PostCommandEvent(THREAD_COMMAND_END, *command);
            m_current = nullptr;
            m_wakePending = false;
        }
        delete command;
    }
}

}  // namespace qor
