#include "FindWhat/FindThread.h"

namespace qor {

FindThread::FindThread(wxEvtHandler* owner) : qorCommandThread(owner, THREAD_TYPE_FIND, wxTHREAD_DETACHED) {}

FindThread::~FindThread()
{
    delete m_executor;
    m_executor = nullptr;
}

}  // namespace qor
