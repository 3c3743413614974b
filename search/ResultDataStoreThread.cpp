#include "search/ResultDataStoreThread.h"

namespace qor {

ResultDataStoreThread::ResultDataStoreThread(wxEvtHandler* owner) : qorCommandThread(owner, THREAD_TYPE_RESULT_STORE, wxTHREAD_DETACHED) {}

ResultDataStoreThread::~ResultDataStoreThread()
{
    delete m_executor;
    m_executor = nullptr;
}

}  // namespace qor
