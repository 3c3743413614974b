#include "search/ResultDataStoreThread.h"

#include "search/ResultDataStoreExecutor.h"
#include "search/StoreCommand.h"
#include "util/identifiers.h"

namespace qor {

int THREAD_COMMAND_STORE = NewThreadCommandKind();

ResultDataStoreThread::ResultDataStoreThread(wxEvtHandler* owner)
    : qorCommandThread(owner, THREAD_TYPE_RESULT_STORE, wxTHREAD_JOINABLE)
{
    m_executor = new ResultDataStoreExecutor();
}

ResultDataStoreThread::~ResultDataStoreThread()
{
    delete m_executor;
    m_executor = nullptr;
}

wxString ResultDataStoreThread::PostCommand(ResultDataStoreThread* thread, const StoreCommand& command,
                                            const wxString& callerId)
{
    auto* params = new ThreadCommandParams(&THREAD_COMMAND_STORE);
    params->input.SetRequest(new StoreCommand(command));
    params->callerId = callerId;
    params->commandId = CreateGuidString();
    params->threadId = thread->GetId();
    const wxString commandId = params->commandId;
    thread->AddCommand(params);
    return commandId;
}

}  // namespace qor
