// The main frame's services to the find-files panel while it runs a search.

#include <wx/gauge.h>

#include "app/AppEvents.h"
#include "config/ovConfig.h"
#include "dialogs/explorer/ovDirCtrl.h"
#include "app/frame/main.h"
#include "util/thread.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovOutputNotebook.h"

// Chooses which result list a search fills and carries its progress back to the frame. Progress
// and the end of the search go through wxQueueEvent, so their handlers run later from the event
// loop even when a worker thread posts them. The gauge, timer and output pane are changed at once,
// which ties those calls to the GUI thread.
ovListCtrlVirtual* ovMain::GetTargetResultList()
{
    return m_outputSetup->GetFindFilesOutput()->GetResultList(ovConfig::Get()->GetFWSendResults() != 0 ? 1 : 0);
}

int ovMain::GetSelectedResultPage()
{
    // This follows the list now in front, while the target list follows the send-results setting,
    // so the two can differ.
    return m_outputSetup->GetFindFilesOutput()->GetNotebook()->IsSecondListCurrent() ? 1 : 0;
}

void ovMain::QueueProgressEvent(int id)
{
    wxQueueEvent(this, new qor::PayloadEvent(qorEVT_THREAD_COMMAND, id));
}

void ovMain::PostSearchEnded()
{
    auto* event = new qor::PayloadEvent(EVT_SEARCH_STATUS, wxID_ANY);
    event->SetEventObject(this);
    event->SetInt(1);
    // The queue takes ownership of the event, so it must come from the heap and is not deleted
    // here.
    wxQueueEvent(this, event);
}

void ovMain::ShowFindFilesOutput()
{
    const wxAuiPaneInfo& pane = m_manager.GetPane("Find_What");
    if (pane.IsOk() && !pane.IsShown())
        ShowOutputPane(true);
}

void ovMain::ResetProgressCounters()
{
    if (m_gauge != nullptr)
        m_gauge->SetValue(0);
}

void ovMain::StartSearchTimer()
{
    m_searchTimer.Start(400);
}

void ovMain::StopSearchTimer()
{
    m_searchTimer.Stop();
}

wxString ovMain::GetExplorerFolder()
{
    return m_explorerTree != nullptr ? m_explorerTree->GetSelectedFolder() : wxString();
}
