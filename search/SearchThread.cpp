#include "search/SearchThread.h"

namespace qor {

SearchThread::SearchThread(wxEvtHandler* owner) : qorCommandThread(owner, THREAD_TYPE_SEARCH, wxTHREAD_DETACHED) {}

SearchThread::~SearchThread()
{
    delete m_executor;
    m_executor = nullptr;
}

}  // namespace qor
