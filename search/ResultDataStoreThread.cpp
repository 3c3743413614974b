/*
 * Gives a result store's worker thread its executor, which lives as long as the thread object, and
 * queues commands for it under a kind number of their own.
 */
#include "search/ResultDataStoreThread.h"

#include "search/ResultDataStoreExecutor.h"
#include "search/StoreCommand.h"

namespace qor {

// Set while globals are initialised, so another file's global initialiser must not rely on its
// value.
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
    return PostRequestCommand(thread, &THREAD_COMMAND_STORE, command, callerId);
}

}  // namespace qor
