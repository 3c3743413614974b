#pragma once

#include <mutex>

#include <wx/string.h>
#include <wx/thread.h>

namespace qor {

// A network thread's request for a password or passphrase.
struct PasswordEventData {
    wxString threadId;
    wxString requestId;
    wxString accountId;
    wxString registrantId;  // finds the window that asked
    wxString answer;        // empty when the user cancelled
    bool passphrase = false;
    wxString accountName;   // whom the secret is for, as the prompt names it
    wxString user;
    wxString server;        // host and port
    wxString failure;       // why the last login with a typed secret failed; empty at the first ask
};

// What the prompt of `request` says: the account, user and server the secret
// is for and, after a refused login, that it failed and why.
wxString DescribePasswordRequest(const PasswordEventData& request);

// A network thread's question whether to trust a server it cannot verify:
// a certificate no trusted authority vouches for, a certificate other than
// the one trusted for that server before, or an SSH host key seen for the
// first time.
struct TrustQuestionData {
    wxString threadId;
    wxString requestId;
    wxString accountId;
    wxString registrantId;
    wxString server;       // host and port
    wxString description;  // what was presented: subject, issuer, fingerprint, the reason it failed
    bool changed = false;  // another certificate was trusted for the server before
    bool accepted = false;
};

// The requests whose waiting thread still holds them: an answer that comes
// after its thread gave up (the thread stopped) finds its request gone.
namespace ThreadRequestRegistry {
std::mutex& Lock();
void Add(const void* request);
void Remove(const void* request);
bool Contains(const void* request);  // under Lock()
}  // namespace ThreadRequestRegistry

// Travels with a request event (as client data, not owned) while the
// requesting network thread waits on its condition. It lives on that
// thread's stack and holds the thread's mutex from construction until the
// thread waits, so an answer cannot come before the wait.
template <class Request>
struct ThreadEventData {
    ThreadEventData(Request* request, wxMutex* requestMutex, wxCondition* requestCondition)
        : data(request), condition(requestCondition), mutex(requestMutex)
    {
        ThreadRequestRegistry::Add(this);
        if (mutex != nullptr)
            mutex->Lock();
    }
    ThreadEventData(const ThreadEventData&) = delete;
    ThreadEventData& operator=(const ThreadEventData&) = delete;
    virtual ~ThreadEventData()
    {
        // The mutex first: an answer in progress holds the registry and waits
        // for it, and keeps this holder alive until it is done.
        if (mutex != nullptr)
            mutex->Unlock();
        ThreadRequestRegistry::Remove(this);
    }

    Request* data;
    wxCondition* condition;
    wxMutex* mutex;
    bool answered = false;  // set with the answer, under the mutex
};

// Answers a request on the owner's thread: `fill` writes the answer into the
// record, then the waiting thread is woken. `clientData` is the request
// event's client data; false when its thread no longer waits for it.
template <class Request, class Fill>
bool AnswerThreadRequest(void* clientData, Fill fill)
{
    std::lock_guard registry(ThreadRequestRegistry::Lock());
    if (!ThreadRequestRegistry::Contains(clientData))
        return false;
    auto& holder = *static_cast<ThreadEventData<Request>*>(clientData);
    wxMutexLocker lock(*holder.mutex);
    fill(*holder.data);
    holder.answered = true;
    holder.condition->Broadcast();
    return true;
}

}  // namespace qor
