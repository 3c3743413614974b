#include "search/SearchCommandRequest.h"

#include "thread.h"
#include "util/identifiers.h"

namespace qor {

int THREAD_COMMAND_SEARCH = NewThreadCommandKind();

wxString PostSearchCommand(qorCommandThread* thread, const SearchCommandRequest& request, const wxString& callerId)
{
    auto* params = new ThreadCommandParams(&THREAD_COMMAND_SEARCH);
    params->input.SetRequest(new SearchCommandRequest(request));
    params->callerId = callerId;
    params->commandId = CreateGuidString();
    params->threadId = thread->GetId();
    const wxString commandId = params->commandId;
    thread->AddCommand(params);
    return commandId;
}

}  // namespace qor
