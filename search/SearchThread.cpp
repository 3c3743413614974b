/*
 * Ties a detached command thread to the search executor it owns, from construction until the
 * thread object's destruction.
 */
#include "search/SearchThread.h"

#include "search/SearchExecutor.h"

namespace qor {

SearchThread::SearchThread(wxEvtHandler* owner) : qorCommandThread(owner, THREAD_TYPE_SEARCH, wxTHREAD_DETACHED)
{
    m_executor = new SearchExecutor();
}

SearchThread::~SearchThread()
{
    delete m_executor;
    m_executor = nullptr;
}

}  // namespace qor
