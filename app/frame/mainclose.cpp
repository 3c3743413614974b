// How the main frame ends: the close sequence over the frame's workers and
// settings, run again on a timer until every worker thread has ended.

#include <wx/msgdlg.h>

#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindBroker.h"
#include "Net/manager/NetworkManager.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/explorer/ovDirCtrl.h"
#include "app/frame/ModalWindows.h"
#include "app/frame/main.h"
#include "app/ovx.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "util/LogRecord.h"

namespace {

// How long a close waits before it looks at the workers again.
constexpr int kCloseRetryMs = 50;

}  // namespace

void ovMain::OnClose(wxCloseEvent& event)
{
    const bool sessionEnd =
        event.GetEventType() == wxEVT_QUERY_END_SESSION || event.GetEventType() == wxEVT_END_SESSION;
    const CloseOutcome outcome = RunClosePass(*this, m_closeState, sessionEnd);
    // A close kept from going waits for nothing: the status bar is free again.
    if (outcome == CloseOutcome::Kept)
        m_closeStatus.clear();
    if (outcome != CloseOutcome::Closed && event.CanVeto())
        event.Veto();
}

void ovMain::CloseFromOutside()
{
    OVLOG(true) << "Closing at a request from outside." << std::endl;
    // The request is the answer: asking whether to stop the remote
    // connections would only hold the close until the request gives up
    // waiting and ends the program without it.
    m_closeState.confirmed = true;
    Close(false);
}

void ovMain::Present()
{
    Restore();
    Raise();
}

bool ovMain::AbortStoreOperations()
{
    // The answer to a save that ended (its message, its print) comes first.
    bool idle = m_answersDue == 0;
    for (qor::SearchResultDataStore* store : {m_firstStore, m_secondStore}) {
        if (store == nullptr || (!store->IsOperationRunning() && !store->IsSaving()))
            continue;
        store->AbortOperation();
        idle = false;
        // A save that cannot be given up without cutting its file is
        // written to its end; the person sees what the close waits for.
        if (store->IsSaving()) {
            m_closeStatus = wxString::Format(_("Closing once the results are saved in %s"), store->GetSavePath());
            UpdateStatusText(m_closeStatus, 0);
        }
    }
    return idle;
}

bool ovMain::AskStopRemote()
{
    return m_dialogs->MessageBox(
               _("There are active remote connections. Do you want to stop all connections and close the application?"),
               _("Active Remote Connections"), wxYES_NO | wxICON_QUESTION) == wxYES;
}

bool ovMain::IsRemoteBusy()
{
    // A connected account asks as a running transfer does: closing ends it.
    return m_netManager != nullptr && m_netManager->HasActiveConnections();
}

void ovMain::StopRemoteWork()
{
    if (m_downloader != nullptr)
        m_downloader->Shutdown();
    if (m_netManager != nullptr)
        m_netManager->SaveStateAndCloseWindows();
}

bool ovMain::AllRemoteWorkDone()
{
    return (m_downloader == nullptr || m_downloader->GetPendingCount() == 0) &&
           (m_netManager == nullptr || m_netManager->HasNoThreads());
}

void ovMain::SaveRemoteSettings()
{
    if (m_netManager == nullptr)
        return;
    const qor::NetManagerConfig net = m_netManager->GetConfig();
    ovConfig* config = ovConfig::Get();
    config->SetDialogCloseAfterTransfer(net.dialogCloseAfterTransfer);
    config->SetDialogLastAccount(net.dialogLastAccount);
    config->SetDialogHideRemoteDirectories(net.dialogHideRemoteFolders);
    config->SetDialogSortType(net.dialogSortType);
    config->SetBrowserLastAccount(net.browserLastAccount);
    config->SetBrowserHideRemoteDirectories(net.browserHideRemoteFolders);
    config->SetBrowserRemoteSortType(net.browserRemoteSortType);
    config->SetCollapseRemoteTree(net.collapseRemoteTree);
}

void ovMain::SaveSettings()
{
    SaveRemoteSettings();
    ovConfig* config = ovConfig::Get();
    if (m_explorerTree != nullptr) {
        config->SetExplorerFolder(m_explorerTree->GetPath());
        config->SetExplorerFilter(m_explorerTree->GetFilter());
        config->SetDefaultExplorerPath(m_explorerTree->GetDefaultPath());
        config->SetDefaultExplorerFilter(m_explorerTree->GetFilterIndex());
    }
    config->SetActiveWorkspacePanel(m_fileView->GetSelection());
    config->SetStartMaximized(IsMaximized());
    KeepFrameRect();
    SavePaneStates();
    config->SetFramesPerspective(m_manager.SaveLayout());
    config->SetLastToolbarConfig(m_toolbarConfig.GetConfigName());
}

void ovMain::ShutdownWorkers()
{
    if (FWSetup* findFiles = m_finderSetup != nullptr ? m_finderSetup->GetFWSetup() : nullptr;
        findFiles != nullptr && findFiles->IsIdle())
        findFiles->StopProgressTimers();
    if (m_findBroker != nullptr)
        m_findBroker->Shutdown();
    if (m_searchManager != nullptr && !m_searchManager->IsThreadEnded())
        m_searchManager->Shutdown();
    // A store that still saves keeps running: its file is read from it.
    for (qor::SearchResultDataStore* store : {m_firstStore, m_secondStore})
        if (store != nullptr && !store->IsShutdownComplete() && !store->IsSaving())
            store->Shutdown();
}

bool ovMain::AllWorkersEnded()
{
    return (m_findBroker == nullptr || m_findBroker->IsThreadEnded()) &&
           (m_searchManager == nullptr || m_searchManager->IsThreadEnded()) &&
           (m_firstStore == nullptr || m_firstStore->IsShutdownComplete()) &&
           (m_secondStore == nullptr || m_secondStore->IsShutdownComplete());
}

bool ovMain::IsModalWindowOpen()
{
    if (!ModalWindows::AnyOpen())
        return false;
    // Asked once everything else has ended: only the dialog holds the
    // program now, which the log tells once.
    if (!m_closeHeldByDialogLogged)
        OVLOG(true) << "The program ends once its open dialog is closed." << std::endl;
    m_closeHeldByDialogLogged = true;
    return true;
}

void ovMain::CloseWindow()
{
    m_closeTimer.Stop();
    // Edits saved since the last look go back, and the copies the archives
    // hold as they are go.
    m_copyWatcher.Finish();
    // A frame made without the application object (window tests) just goes.
    if (auto* application = dynamic_cast<OvxApp*>(wxApp::GetInstance()))
        application->CloseMainWindow(m_closeState.quit || m_quit);
    else
        Destroy();
}

void ovMain::RepostClose()
{
    // Another pass once the event loop has turned: never a nested loop.
    m_closeTimer.StartOnce(kCloseRetryMs);
}

void ovMain::OnCloseTimer(wxTimerEvent& /*event*/)
{
    Close(false);
}
