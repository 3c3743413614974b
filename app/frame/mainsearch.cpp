// The main frame's share of the searches: starting a request, the output
// messages of the workers, the status bar and the progress gauge.

#include <memory>

#include <wx/gauge.h>

#include "app/AppEvents.h"
#include "app/AppIds.h"
#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindBroker.h"
#include "Net/NetEventData.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/wx/qorstatusbar.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "app/frame/main.h"
#include "search/SearchManager.h"
#include "search/SearchRequest.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovOutputNotebook.h"

namespace {

// Takes the payload of a posted event; null when it carries none of type T.
template <class T>
std::unique_ptr<T> TakePayload(wxEvent& event)
{
    auto* payloadEvent = dynamic_cast<qor::PayloadEvent*>(&event);
    if (payloadEvent == nullptr)
        return nullptr;
    std::unique_ptr<wxClientData> payload(payloadEvent->GetClientObject());
    if (dynamic_cast<T*>(payload.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(payload.release()));
}

}  // namespace

void ovMain::BeginSearch(SearchRequest& request)
{
    m_searchIncomplete = false;
    wxArrayString* paths = nullptr;
    switch (request.Kind) {
    case SRK_FILE_NAME:
        paths = &request.Criteria.SearchPaths;
        break;
    case SRK_FIND_IN_FILES:
        paths = &request.FindInFilesPaths;
        break;
    case SRK_FIND_DUPLICATES:
        paths = &request.Duplicates.Paths;
        break;
    default:
        return;
    }
    wxArrayString expanded = *paths;
    wxArrayString roots;
    bool hadRemote = false;
    if (m_downloader != nullptr)
        m_downloader->ExpandSearchPaths(expanded, roots, hadRemote);
    *paths = expanded;
    if (request.Kind == SRK_FILE_NAME) {
        request.Criteria.RemotePaths = roots;
        // A search of local paths waits for no download.
        if (m_searchManager != nullptr)
            m_searchManager->RemotePathsReady = !hadRemote;
        m_searchTimer.Start(400);
        return;
    }
    if (m_findBroker != nullptr)
        m_findBroker->StartSearch(request);
}

qor::SearchResultDataStore* ovMain::GetTargetResultStore() const
{
    return ovConfig::Get()->GetFWSendResults() != 0 ? m_secondStore : m_firstStore;
}

bool ovMain::IsSavingResults() const
{
    return (m_firstStore != nullptr && m_firstStore->IsSaving()) ||
           (m_secondStore != nullptr && m_secondStore->IsSaving());
}

void ovMain::PostOutputRequest(const int& flags, const wxString& text)
{
    OUTWINSTRUCT line;
    if (flags != OUTPUT_READY)
        line.text = text;
    auto* message = new OutputWindowMessage;
    message->Lines.push_back(line);
    message->Flags = flags;
    PostOutputMessage(this, message);
}

void ovMain::OnOutputRequest(wxEvent& event)
{
    std::unique_ptr<OutputWindowMessage> message = TakePayload<OutputWindowMessage>(event);
    if (m_router)
        m_router->Route(std::move(message));
}

void ovMain::AddOutputLine(const wxString& text, OUTWINSTRUCT& line)
{
    const wxAuiPaneInfo& pane = m_manager.GetPane("Find_What");
    if (pane.IsOk() && !pane.IsShown())
        ShowOutputPane(true);
    if ((line.flags & OUTPUT_MESSAGE_LINE) != 0)
        m_outputSetup->GetFindFilesOutput()->AddMessage(text);
    if ((line.flags & OUTPUT_INCOMPLETE) != 0)
        m_searchIncomplete = true;
}

void ovMain::AddOutputText(const wxString& text)
{
    AddOutputTextAndShow(text, true);
}

void ovMain::AddOutputTextAndShow(const wxString& text, bool show)
{
    OUTWINSTRUCT line;
    line.flags = OUTPUT_MESSAGE_LINE;
    line.text = text;
    AddOutputLine(text, line);
    if (show)
        m_outputSetup->GetFindFilesOutput()->GetNotebook()->SetSelection(ovFWOutput::kMessagesPage);
}

void ovMain::ClearOutput()
{
    m_outputSetup->ClearResults();
}

void ovMain::ShowSearchingStatus()
{
    UpdateStatusText(_("Searching..."), 0);
}

void ovMain::UpdateStatusText(const wxString& text, int field)
{
    if (field == 0)
        m_searchStatus.Drop();
    // The one place that decides what field 0 shows while a save runs: its
    // own text ("Saving result...", from the commands' update and the panel)
    // until a close waits for it, then what the close waits for.
    const wxString& shown = field == 0 && !m_closeStatus.empty() ? m_closeStatus : text;
    if (m_statusBar != nullptr && field < m_statusBar->GetFieldsCount() && m_statusBar->GetStatusText(field) != shown)
        m_statusBar->SetStatusText(shown, field);
}

void ovMain::OnProgressStart(wxEvent& /*event*/)
{
    if (m_gauge == nullptr)
        return;
    m_gauge->Show();
    m_gauge->SetValue(0);
}

void ovMain::OnProgressPulse(wxEvent& /*event*/)
{
    if (m_gauge != nullptr)
        m_gauge->Pulse();
}

void ovMain::HideProgressGauge()
{
    if (m_gauge != nullptr)
        m_gauge->Hide();
}

void ovMain::OnSearchTimer(wxTimerEvent& /*event*/)
{
    if (ovConfig::Get()->Getmode() == 0)
        m_finderSetup->GetFWSetup()->UpdateProgress();
}

void ovMain::OnSearchStatus(wxEvent& event)
{
    // A name search, a search for no text, or one for the files without it
    // lists files alone: the target list shows its rows and, with a value,
    // makes one of them current.
    const ovConfig* config = ovConfig::Get();
    const bool filesOnly =
        config->GetFWSearchCriteria() == 1 || config->GetFindWhat().empty() || config->GetFWMatchNoMatchFiles();
    auto* status = dynamic_cast<qor::PayloadEvent*>(&event);
    if (filesOnly && status != nullptr)
        m_outputSetup->GetFindFilesOutput()->GetNotebook()->RefreshTargetRows(status->GetInt() != 0);
    ShowMessagesOfIncompleteSearch();
}

void ovMain::OnFindBrokerFinished(wxEvent& /*event*/)
{
    // The setup panels' own end of a search comes with their search
    // controls; what the frame shows of it is done here.
    m_searchRunning = false;
    HideProgressGauge();
    // The find-files panel ends the search it started, not one it did not.
    FWSetup* findFiles = m_finderSetup->GetFWSetup();
    if (ovConfig::Get()->Getmode() == 0 && !findFiles->IsIdle())
        findFiles->OnSearchFinished();
    m_outputSetup->GetFindFilesOutput()->GetNotebook()->RefreshTargetRows(false);
    ShowMessagesOfIncompleteSearch();
}

void ovMain::ShowMessagesOfIncompleteSearch()
{
    const bool incomplete = m_searchIncomplete;
    m_searchIncomplete = false;
    // The duplicates output has no Messages page.
    if (incomplete && ovConfig::Get()->Getmode() == 0)
        m_outputSetup->GetFindFilesOutput()->GetNotebook()->SetSelection(ovFWOutput::kMessagesPage);
}

void ovMain::OnNetLog(wxEvent& event)
{
    std::unique_ptr<qor::LoggingEventData> data = TakePayload<qor::LoggingEventData>(event);
    if (!data || !ovConfig::Get()->GetShowFTPLog())
        return;
    OUTWINSTRUCT line;
    line.flags = OUTPUT_MESSAGE_LINE;
    line.text = data->Text;
    AddOutputLine(data->Text, line);
}

void ovMain::ShowOutputPane(bool show)
{
    wxAuiPaneInfo& pane = m_manager.GetPane("Find_What");
    if (!pane.IsOk())
        return;
    if (pane.IsShown())
        SavePaneState("Find_What");
    pane.Show(show);
    if (show)
        RestoreToolbarPane("Find_What");
    m_manager.Update();
}

void ovMain::ShowOutputResultsPage(const wxString& paneName)
{
    const wxAuiPaneInfo& pane = m_manager.GetPane(paneName);
    if (pane.IsOk() && !pane.IsShown())
        ShowOutputPane(true);
    m_outputSetup->GetFindFilesOutput()->GetNotebook()->SetSelection(ovConfig::Get()->GetFWSendResults() != 0 ? 1 : 0);
}
