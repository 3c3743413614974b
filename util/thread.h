#pragma once

// The worker-thread framework: a registered thread knows its owner and tells
// it when it starts and ends; a command thread runs queued commands one at a
// time through an executor and reports each one's begin and end. Every report
// is an event of type qorEVT_THREAD_COMMAND posted to the owner, whose handler
// deletes the payload carried as the event's client object.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include <wx/clntdata.h>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "util/PayloadEvent.h"
#include "util/identifiers.h"

wxDECLARE_EVENT(qorEVT_THREAD_COMMAND, qor::PayloadEvent);

namespace qor {

// Event ids of qorEVT_THREAD_COMMAND.
enum ThreadEventId {
    THREAD_EVENT_EXITED = 10000,       // payload THREAD_EVENT
    THREAD_EVENT_STARTED = 10001,      // payload THREAD_EVENT
    THREAD_COMMAND_BEGIN = 10002,      // payload ThreadCommandEventData
    THREAD_COMMAND_END = 10003,        // payload ThreadCommandEventData
    THREAD_COMMAND_CANCELLED = 10004,  // payload ThreadCommandEventData
};

// Thread-type tags, echoed in the start and exit payloads.
enum ThreadType {
    THREAD_TYPE_NET = -1,
    THREAD_TYPE_SEARCH = 0,
    THREAD_TYPE_RESULT_STORE = 1,
    THREAD_TYPE_FIND = 2,
};

// Command kinds are process-wide int variables numbered from one shared
// counter during static initialisation: define one as
//   int MY_KIND = qor::NewThreadCommandKind();
// Kinds are only compared for equality; a command holds the kind's address.
int NewThreadCommandKind();
extern int THREAD_COMMAND_STOP;  // ends the command loop
extern int THREAD_COMMAND_NONE;  // stands for an empty queue; never queued

// The caller's request of one command, by untyped pointer. Copies of a command
// share the pointer and never own it: the executor that runs the command takes
// it (TakeRequest) and frees it; the thread frees the request of a command that
// never runs (DisposeRequest).
class ThreadCommandInput {
public:
    virtual ~ThreadCommandInput() = default;

    template <class Request>
    void SetRequest(Request* request)
    {
        m_request = request;
        m_dispose = [](void* p) { delete static_cast<Request*>(p); };
    }

    void* GetRequest() const { return m_request; }

    template <class Request>
    std::unique_ptr<Request> TakeRequest()
    {
        auto* request = static_cast<Request*>(m_request);
        m_request = nullptr;
        return std::unique_ptr<Request>(request);
    }

    // Frees a request that nobody took; no effect when there is none.
    void DisposeRequest();

private:
    void* m_request = nullptr;
    void (*m_dispose)(void*) = nullptr;
};

// Carried along with a command; the framework does not interpret it.
class ThreadCommandOutput {
public:
    virtual ~ThreadCommandOutput() = default;

    int result = 0;
    bool resultFlag = false;
};

// One queued command.
class ThreadCommandParams {
public:
    explicit ThreadCommandParams(const int* commandKind = nullptr) : kind(commandKind) {}
    ThreadCommandParams(const ThreadCommandParams&) = default;
    ThreadCommandParams& operator=(const ThreadCommandParams&) = default;
    virtual ~ThreadCommandParams() = default;

    void Swap(ThreadCommandParams& other);

    // The value of the kind variable, THREAD_COMMAND_NONE for an empty command.
    int GetKind() const;

    wxString callerId;
    wxString threadId;
    wxString commandId;
    const int* kind;
    ThreadCommandInput input;
    ThreadCommandOutput output;
};

class qorRegisteredThread;

// Payload of THREAD_EVENT_STARTED and THREAD_EVENT_EXITED. The thread pointer
// identifies the sender only: it may be gone by the time the exit event is
// handled, so receivers compare it at most.
struct THREAD_EVENT : public wxClientData {
    THREAD_EVENT(qorRegisteredThread* sender, const wxString& senderId, int type, int code)
        : thread(sender), threadId(senderId), threadType(type), eventCode(code)
    {
    }

    qorRegisteredThread* thread;
    wxString threadId;
    int threadType;
    int eventCode;
};

// Payload of the command events: a copy of the command as it was when posted.
// Its request pointer belongs to the executor and may be freed: never use it.
class ThreadCommandEventData : public wxClientData {
public:
    explicit ThreadCommandEventData(const ThreadCommandParams& params) : m_params(params) {}

    ThreadCommandParams GetParams() const { return m_params; }

private:
    ThreadCommandParams m_params;
};

// The executor of a command thread.
class ThreadCommandTarget {
public:
    // Asks the running command to finish early. Called from the owner's thread
    // under the thread's lock: only sets a stop flag and passes the request on.
    virtual void Cancel() = 0;
    // Clears the stop flag. Called under the thread's lock as a command
    // becomes the current one, before any Cancel meant for it: a cancel that
    // comes between then and Execute is kept, never wiped.
    virtual void ClearCancel() {}
    virtual ~ThreadCommandTarget() = default;
    // Runs one command on the worker thread: returns false when the command is
    // null or refused, else takes the request, runs it, frees it and returns
    // true.
    virtual bool Execute(ThreadCommandParams* params) = 0;
    virtual bool CanExecute(const ThreadCommandParams* params) const = 0;
};

class qorRegisteredThread : public wxThread {
public:
    qorRegisteredThread(wxEvtHandler* owner, int threadType, wxThreadKind kind = wxTHREAD_DETACHED);

    wxString GetId() const { return m_id; }
    int GetThreadType() const { return m_threadType; }

    // Waits until the operating-system threads of every registered thread that
    // has started are gone, at most `timeout`; true when they are. The toolkit
    // still runs on a detached thread for a moment after its exit event, so a
    // process waits here before it tears the toolkit down.
    static bool WaitUntilAllEnded(std::chrono::milliseconds timeout);

protected:
    // Posts THREAD_EVENT_STARTED; every derived Entry calls it first.
    ExitCode Entry() override;
    // Posts THREAD_EVENT_EXITED, on the worker thread, after Entry returned.
    void OnExit() override;

    // Posts `payload` with event id `id` to the owner, who deletes it.
    void PostToOwner(int id, wxClientData* payload);

private:
    wxEvtHandler* const m_owner;
    const wxString m_id;
    const int m_threadType;
};

// Lets a paused worker thread rest here until it is resumed (a thread pauses
// only where it looks). Long work calls it between its steps; on the main
// thread it does nothing.
void RestIfPaused();

// Lets a helper thread that is not the toolkit's (a pool thread working for
// `owner`) rest while `owner` is paused, until it is resumed or `stop` is set.
void RestWhileOwnerPaused(const wxThread* owner, const std::atomic<bool>& stop);

// A registered thread with a first-in-first-out command queue. It sleeps
// while the queue is empty and wakes when a command is added or it is stopped.
// Owners create a subclass, call Run, queue commands with AddCommand and, to
// shut down, resume it if paused, CancelAllCommands and Stop, then wait for
// THREAD_EVENT_EXITED. The thread is detached: the toolkit deletes it.
class qorCommandThread : public qorRegisteredThread {
public:
    qorCommandThread(wxEvtHandler* owner, int threadType, wxThreadKind kind = wxTHREAD_DETACHED);
    ~qorCommandThread() override = 0;

    // Appends a heap command, which now belongs to the thread, and wakes it.
    void AddCommand(ThreadCommandParams* params);
    // Cancels every queued command and the running one, then ends the loop
    // after it; commands added later never run. The thread may be deleted as
    // soon as Stop returns: owners do not call it again.
    virtual void Stop();
    // Cancels the running command (its executor's Cancel; it still ends with
    // THREAD_COMMAND_END) or removes the queued one with this id.
    virtual void CancelCommand(const wxString& commandId);
    virtual void CancelAllCommands();
    virtual void ExecuteCommand(ThreadCommandParams* params);

    // Queued commands, the running one not counted.
    int GetCommandCount() const;
    // A copy of the running command, or an empty command.
    ThreadCommandParams GetCurrentCommand() const;
    bool IsBusy() const;
    // Nothing queued and nothing running, read at one moment: asked as two
    // questions, a command taken from the queue between them reads as none.
    bool IsIdle() const;

protected:
    ExitCode Entry() override;
    // A toolkit Delete must end an idle thread too.
    void OnDelete() override;

    // Created by the subclass constructor, deleted by its destructor.
    ThreadCommandTarget* m_executor = nullptr;

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    void Enqueue(ThreadCommandParams* params);
    void WaitForWork();
    void PostCommandEvent(int id, const ThreadCommandParams& params);
    void ResumeIfPaused();

    mutable std::recursive_mutex m_lock;
    std::condition_variable_any m_wakeUp;
    ThreadCommandParams* m_current = nullptr;
    bool m_currentCancelled = false;
    std::deque<ThreadCommandParams*> m_queue;
    bool m_busy = false;
    bool m_wakePending = false;
    bool m_deleteRequested = false;
};

// Queues on `thread` a command of `kind` that carries a copy of `request`,
// for the caller `callerId`; returns the command's id.
template <class Request>
wxString PostRequestCommand(qorCommandThread* thread, const int* kind, const Request& request,
                            const wxString& callerId)
{
    auto* params = new ThreadCommandParams(kind);
    params->input.SetRequest(new Request(request));
    params->callerId = callerId;
    params->commandId = CreateGuidString();
    params->threadId = thread->GetId();
    const wxString commandId = params->commandId;
    thread->AddCommand(params);
    return commandId;
}

}  // namespace qor
