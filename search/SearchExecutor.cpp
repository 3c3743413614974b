/*
 * Carries out search commands on the search thread. Execute takes the request out of the command
 * and Run waits for the remote listings, creates the back end for the search method and runs it to
 * its end. Cancel comes from another thread and meets this path in the flag and the locked
 * component pointer.
 */
#include "search/SearchExecutor.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include "search/SearchCommandRequest.h"
#include "search/SearchHandler.h"
#include "search/WindowsIndexSearchComponent.h"
#include "search/wxWidgetsAPISearchComponent.h"

namespace qor {

namespace {

constexpr unsigned long kRemoteWaitStepMs = 50;

}  // namespace

SearchExecutor::~SearchExecutor() = default;

void SearchExecutor::Cancel()
{
    // SetComponent takes the same lock, so the back end cannot be deleted while Stop runs on it,
    // and whichever of the two comes second stops it.
    std::lock_guard<std::mutex> lock(m_componentLock);
    CancelRequested = true;
    if (Component)
        Component->Stop();
}

bool SearchExecutor::CanExecute(const ThreadCommandParams* params) const
{
    return params != nullptr && params->GetKind() == THREAD_COMMAND_SEARCH;
}

bool SearchExecutor::Execute(ThreadCommandParams* params)
{
    if (!CanExecute(params) || params->input.GetRequest() == nullptr)
        return false;
    const std::unique_ptr<SearchCommandRequest> request = params->input.TakeRequest<SearchCommandRequest>();
    Run(*request);
    return true;
}

void SearchExecutor::SetComponent(SearchComponent* component)
{
    std::lock_guard<std::mutex> lock(m_componentLock);
    Component.reset(component);
    // A cancel that came before the back end existed stops it at its start.
    if (Component && CancelRequested)
        Component->Stop();
}

void SearchExecutor::Run(const SearchCommandRequest& request)
{
    const SearchCriteria criteria = request.Criteria;
    SearchHandler* handler = request.Handler;
    if (criteria.SearchMethod != SM_RESERVED && !handler->AreRemotePathsReady()) {
        while (!CancelRequested) {
            handler->SetStatusText(_("Downloading FTP paths..."));
            wxMilliSleep(kRemoteWaitStepMs);
            if (handler->AreRemotePathsReady())
                break;
        }
    }
    // Drops the previous command's back end, so that a method without one here finds no component
    // to run below.
    SetComponent(nullptr);
    // A search cancelled while it waited ends here instead of running anyway.
    if (!CancelRequested) {
        if (criteria.SearchMethod == SM_FOLDER_WALK)
            SetComponent(new wxWidgetsAPISearchComponent());
        else if (criteria.SearchMethod == SM_WINDOWS_INDEX)
            SetComponent(new WindowsIndexSearchComponent());
        if (Component)
            Component->Run(criteria, handler);
    }
    // Also reached after a cancel, because the handler counts on one call per command.
    handler->SearchFinished();
}

}  // namespace qor
