/*
 * Builds the executor that a detached find thread runs its requests with, and deletes it with the
 * thread.
 */
#include "FindWhat/FindThread.h"

#include <utility>

#include "FindWhat/FindExecutor.h"

namespace qor {

FindThread::FindThread(wxEvtHandler* owner, FindComponentFactory factory)
    : qorCommandThread(owner, THREAD_TYPE_FIND, wxTHREAD_DETACHED)
{
    m_executor = new FindExecutor(std::move(factory));
}

FindThread::~FindThread()
{
    delete m_executor;
    m_executor = nullptr;
}

}  // namespace qor
