/*
 * Words the prompt for a secret and keeps the set of request holders whose threads still wait. A
 * ThreadEventData enters the set when constructed and leaves it when destroyed, and
 * AnswerThreadRequest checks its pointer against the set before using it. One mutex guards the set
 * across threads.
 */
#include "Net/NetThreadRequest.h"

#include <set>

#include <wx/intl.h>

namespace qor {

wxString DescribePasswordRequest(const PasswordEventData& request)
{
    wxString text;
    if (!request.failure.empty())
        text << wxString::Format(_("The login to the account \"%s\" failed: %s"), request.accountName,
                                 request.failure)
             << "\n\n";
    const wxString whom = request.user.empty() ? request.server : request.user + "@" + request.server;
    text << wxString::Format(request.passphrase ? _("Passphrase of the key of %s (account \"%s\"):")
                                                : _("Password of %s (account \"%s\"):"),
                             whom, request.accountName);
    return text;
}

}  // namespace qor

namespace qor::ThreadRequestRegistry {

namespace {

std::set<const void*>& Requests()
{
    static std::set<const void*> requests;
    return requests;
}

}  // namespace

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

void Add(const void* request)
{
    std::lock_guard lock(Lock());
    Requests().insert(request);
}

void Remove(const void* request)
{
    std::lock_guard lock(Lock());
    Requests().erase(request);
}

bool Contains(const void* request)
{
    // Takes no lock: the mutex is not recursive, and the answering caller already holds it so that
    // the holder stays alive past this check.
    return Requests().count(request) != 0;
}

}  // namespace qor::ThreadRequestRegistry
