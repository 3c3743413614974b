/*
 * Carries one search command to its end on the find thread. Execute takes the request out of the
 * command, and Run waits for the remote paths, has the factory build a component, runs it and
 * notifies the broker. The stop flag and the component are shared with Cancel, which may come from
 * another thread: the flag ends the waiting, and the lock keeps the component from being replaced
 * while Cancel uses it.
 */
#include "FindWhat/FindExecutor.h"

#include <utility>

#include <wx/utils.h>

#include "FindWhat/FindBrokerInterface.h"
#include "search/SearchCommandRequest.h"

namespace qor {

namespace {

constexpr unsigned long kRemoteWaitStepMs = 50;

}  // namespace

FindExecutor::FindExecutor(FindComponentFactory factory) : m_factory(std::move(factory)) {}

FindExecutor::~FindExecutor() = default;

void FindExecutor::Cancel()
{
    std::lock_guard<std::mutex> lock(m_componentLock);
    // Set under the lock that SetComponent takes too, so a cancel either finds the component here
    // or is noticed when the component is stored.
    m_stop = true;
    if (m_component)
        m_component->Stop();
}

bool FindExecutor::CanExecute(const ThreadCommandParams* params) const
{
    return params != nullptr && params->GetKind() == THREAD_COMMAND_SEARCH;
}

bool FindExecutor::Execute(ThreadCommandParams* params)
{
    if (!CanExecute(params) || params->input.GetRequest() == nullptr)
        return false;
    const std::unique_ptr<FindBrokerRequest> request = params->input.TakeRequest<FindBrokerRequest>();
    Run(request.get());
    return true;
}

void FindExecutor::SetComponent(std::unique_ptr<FindComponent> component)
{
    std::lock_guard<std::mutex> lock(m_componentLock);
    m_component = std::move(component);
    // A cancel that came before the component existed stops it at its start.
    if (m_component && m_stop)
        m_component->Stop();
}

bool FindExecutor::Run(FindBrokerRequest* request)
{
    FindBrokerInterface* broker = request->broker;
    if (!broker->ArePathsReady()) {
        while (!m_stop) {
            wxMilliSleep(kRemoteWaitStepMs);
            if (broker->ArePathsReady())
                break;
        }
    }
    SearchRequest search = request->request;
    SetComponent(nullptr);
    // A request cancelled while it waited ends here instead of running anyway.
    if (!m_stop && m_factory) {
        SetComponent(m_factory(search, broker));
        // Runs without holding the lock, as Cancel needs it to reach the component during the
        // search.
        if (m_component)
            m_component->Run(search, broker);
    }
    // Also reached after a cancel or when the factory gave no component; otherwise the broker
    // would go on counting as searching.
    broker->NotifyFinished();
    return true;
}

}  // namespace qor
