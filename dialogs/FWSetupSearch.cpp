// The find-files panel's search road: the start of a content or name
// search, pause, continue and cancel, the polled progress of a name search
// and the return to rest.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/utils.h>

#include "FindWhat/FTPSearchPathDownloader.h"
#include "FindWhat/FindBroker.h"
#include "QORThemes/wx/qorchoice.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/SetupPathRules.h"
#include "dialogs/findfiles/FindFilesCriteria.h"
#include "dialogs/findfiles/FindFilesHost.h"
#include "dialogs/findfiles/FindFilesSummaries.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchRequest.h"
#include "search/SearchResultDataStore.h"
#include "search/SearchResultItem.h"
#include "util/PayloadEvent.h"
#include "views/ovListCtrlVirtual.h"

namespace {

constexpr int kProgressStart = 11101;
constexpr int kProgressPulse = 11100;
// Result list columns: the icon and the occurrence count.
constexpr int kIconColumn = 0;
constexpr int kOccurrenceColumn = 2;

bool IsContentSearch()
{
    return ovConfig::Get()->GetFWSearchCriteria() == 0;
}

// A name search shows the items' icons, a content search their counts.
void ShowResultColumns(ovListCtrlVirtual* list, bool nameSearch)
{
    if (list == nullptr)
        return;
    list->SetColumnShown(kIconColumn, nameSearch);
    list->SetColumnShown(kOccurrenceColumn, !nameSearch);
}

// Makes a row that reports on the search and is no found item; Summary sets it apart. One time
// stamp, in milliseconds, fills all three time fields.
SearchResultItem SummaryRow(const wxString& name)
{
    SearchResultItem item;
    item.SetName(name);
    const SearchTime now = wxDateTime::UNow().GetValue().GetValue();
    item.Created = item.Modified = item.Accessed = now;
    item.Summary = 1;
    return item;
}

}  // namespace

bool FWSetup::CheckPathListNotEmpty()
{
    if (!m_locations.GetPaths().empty())
        return true;
    ShowMessage(_("Please specify folder path to search."), "Olvex", wxOK);
    return false;
}

// Reads the choices from the controls and the rest from the settings, which OnStart has saved
// before. On false the user has already been told, and the caller must undo its start with
// RefuseStart.
bool FWSetup::BuildSearchCriteria(SearchCriteria& out)
{
    FindFilesPanelChoices choices;
    choices.fileNames = m_fileNameCheck->GetValue();
    choices.folderNames = m_folderNameCheck->GetValue();
    choices.methodChoice = m_method->GetSelection();
    // Decided by OnStart for this one start, so it must be set before the criteria are built.
    choices.methodFallback = m_methodFallback;
    if (BuildFindFilesCriteria(*ovConfig::Get(), choices, wxDateTime::Now(), out) == CriteriaOutcome::Built)
        return true;
    ShowMessage(_("You have entered an invalid regular expression!"), "Olvex", wxOK | wxICON_EXCLAMATION);
    qor::PayloadEvent ended(qorEVT_SEARCH, qor::SEARCH_EVENT_FINISHED);
    // Processed at once, not queued: handlers of the finished event have run before the caller
    // sees false.
    ProcessWindowEvent(ended);
    return false;
}

bool FWSetup::IsSaveUnderWay() const
{
    return m_host != nullptr && m_host->IsSavingResults();
}

void FWSetup::OnStart()
{
    // The rule of the greyed Start, for every road to a start.
    if (IsSaveUnderWay())
        return;
    // Reset for each start. The two done flags hold UpdateProgress back from ending the run until
    // both the search and the store are through.
    m_methodFallback = false;
    m_searchDone = false;
    m_storeDone = false;
    if (m_host == nullptr)
        return;
    if (m_searchManager == nullptr)
        m_searchManager = m_host->GetSearchManager();
    if (!CheckPathListNotEmpty())
        return;
    ovConfig* config = ovConfig::Get();
    // Methods 3 and 4 need fixed local drives. With another kind of path in the list, the fallback
    // flag switches this run to the standard search; the stored method stays, so a later start
    // with other paths uses it again.
    const int method = config->GetFWUseFileIndex();
    if (config->Getmode() == 0 && (method == 3 || method == 4) && SearchLocationList::HasPathsOffFixedDrives())
        m_methodFallback = true;
    AddToHistory(GetFindWhatText(), m_findWhatHistory);
    CommitFileType();
    // The settings are saved before the search kind is read and a search begins, because the
    // criteria, the paths and the options of the run are taken from them.
    SaveSettings();
    const int kind = config->GetFWSearchCriteria();
    // Tested before outputs are emptied or controls greyed, so leaving here needs nothing undone.
    // The history and the settings have been updated by then.
    if (kind == 1 && !m_fileNameCheck->GetValue() && !m_folderNameCheck->GetValue()) {
        ShowMessage(_("To search for items by name, please check either \"File name\" or \"Folder name\" in the "
                      "\"Find matches by\" group."),
                    _("Warning"), wxOK | wxICON_EXCLAMATION);
        return;
    }
    if (kind != 0 && kind != 1)
        return;
    m_host->ShowFindFilesOutput();
    // The outputs are emptied before this start's messages join them.
    m_host->ClearOutputs();
    if (m_methodFallback)
        m_host->AddOutputTextAndShow(
            _("MFT Search can only be run on local NTFS formatted hard drives. The search path list contains one or "
              "more remote, networked or non-NTFS drives. Olvex will run the current search with \"Standard\" "
              "search mode."),
            true);
    m_locations.Enable(false);
    if (kind == 0)
        StartContentSearch();
    else
        StartNameSearch();
}

// Takes back what a start has shown on the buttons, the mode radios, the gauge and the status. It
// uses the host unchecked, which holds because OnStart goes on to a search only with a host.
void FWSetup::RefuseStart()
{
    RestoreIdleState(m_start, m_cancel);
    EnableModeRadios(true);
    m_host->HideProgressGauge();
    m_host->SetSearchRunning(false);
    ShowReadyStatus();
}

// Shows the running state first and checks the expression afterwards, so a refusal has to pass
// through RefuseStart. The store is made ready before the host begins, otherwise clearing it could
// drop results of the new run.
void FWSetup::StartContentSearch()
{
    ovListCtrlVirtual* list = m_host->GetTargetResultList();
    qor::SearchResultDataStore* store = m_host->GetTargetResultStore();
    ShowResultColumns(list, false);
    m_contentSearchStarted = true;
    m_host->ResetProgressCounters();
    m_host->QueueProgressEvent(kProgressStart);
    m_host->ShowSearchingStatus();
    m_host->AddOutputTextAndShow(_("File Content search started."), false);
    m_host->QueueProgressEvent(kProgressStart);
    EnableControls(false);
    EnableModeRadios(false);
    SetStartState(StartLabelState::Searching);
    m_cancel->Enable();

    // Only the check of a Perl expression matters here: the content engine
    // reads its options from the settings.
    SearchCriteria probe;
    if (!BuildSearchCriteria(probe)) {
        RefuseStart();
        return;
    }
    SearchRequest request;
    request.Kind = SRK_FIND_IN_FILES;
    request.FindInFilesPaths = ovConfig::Get()->GetSearchFWPaths();
    if (store != nullptr) {
        store->ClearResults();
        store->EnableContentMode();
        // Serves just to plan the store's memory: it carries the result flag and the store's name
        // and is not passed on with the request.
        SearchCriteria run;
        run.Flags = SCF_CONTENT_RESULTS;
        run.ResultStoreName = store->GetName();
        if (m_searchManager != nullptr)
            m_searchManager->PlanStoreMemory(run);
    }
    m_host->BeginSearch(request);
    m_host->SetSearchRunning(true);
    if (list != nullptr)
        list->StartRefreshTimer();
}

// Differs from the content start in that the search manager does the work: the host prepares the
// request, the manager runs its criteria, and the search timer is started here.
void FWSetup::StartNameSearch()
{
    ovListCtrlVirtual* list = m_host->GetTargetResultList();
    qor::SearchResultDataStore* store = m_host->GetTargetResultStore();
    ShowResultColumns(list, true);
    EnableModeRadios(false);
    m_host->AddOutputTextAndShow(_("Standard File Name search started."), false);
    EnableControls(false);
    m_host->SetSearchRunning(true);
    if (store != nullptr) {
        store->ClearResults();
        store->DisableContentMode();
    }
    SetStartState(StartLabelState::Searching);
    m_cancel->Enable();
    m_host->ResetProgressCounters();
    m_host->QueueProgressEvent(kProgressStart);
    m_host->ShowSearchingStatus();

    SearchCriteria criteria;
    if (!BuildSearchCriteria(criteria)) {
        RefuseStart();
        return;
    }
    wxArrayString paths = ovConfig::Get()->GetSearchFWPaths();
    bool hasRemote = false;
    // Works on a copy of the stored paths, so the user's list keeps its entries. The last argument
    // reports whether a remote path was among them.
    NormalizeSearchPaths(paths, ovConfig::Get()->GetSearchSubdirectories(), false, hasRemote);
    criteria.SearchPaths = paths;
    criteria.RemotePaths.Clear();
    if (hasRemote) {
        // Added with a bitwise or, so the flags BuildSearchCriteria has set are kept.
        criteria.Flags |= SCF_REMOTE;
        criteria.FolderIndexPath = ovConfig::GetSessionTempDir(true) + "FTP" + wxFILE_SEP_PATH + "folderIndex.txt";
    }
    m_host->QueueProgressEvent(kProgressStart);
    if (store != nullptr) {
        store->ClearResults();
        criteria.ResultStoreName = store->GetName();
    }
    // Must be false before the manager starts, or a poll could take the new search for one already
    // over.
    m_searchDone = false;
    m_storeDone = false;
    SearchRequest request;
    request.Kind = SRK_FILE_NAME;
    request.Criteria = criteria;
    // The host may change the request, so the manager is started with request.Criteria; the local
    // criteria would still hold the paths from before.
    m_host->BeginSearch(request);
    // The frame has put local copies in place of remote paths.
    if (m_searchManager != nullptr)
        m_searchManager->StartSearch(request.Criteria);
    if (list != nullptr)
        list->StartRefreshTimer();
    m_host->StartSearchTimer();
}

void FWSetup::PauseContentSearch()
{
    qor::FindBroker* broker = m_host != nullptr ? m_host->GetFindBroker() : nullptr;
    // Nothing is touched unless the broker is really running, so the label cannot turn to paused
    // for a search that has ended or is paused already.
    if (broker == nullptr || broker->IsPaused() || !broker->IsSearching())
        return;
    if (qor::SearchResultDataStore* store = m_host->GetTargetResultStore())
        store->Pause();
    broker->Pause();
    SetStartState(StartLabelState::Paused);
    // Blocks the user interface for 50 milliseconds, so this must not be called in a loop.
    wxMilliSleep(50);
}

void FWSetup::StopProgressTimers()
{
    if (m_host == nullptr)
        return;
    m_host->StopSearchTimer();
    if (ovListCtrlVirtual* list = m_host->GetTargetResultList())
        list->StopRefreshTimer();
}

void FWSetup::PauseNameSearch()
{
    if (m_host == nullptr || m_searchManager == nullptr || m_searchManager->IsPaused() ||
        !m_searchManager->IsSearching())
        return;
    // The timers stop before the manager is paused: no poll runs during the pause, and
    // ResumeSearch has to start them again.
    StopProgressTimers();
    if (qor::SearchResultDataStore* store = m_host->GetTargetResultStore())
        store->Pause();
    m_searchManager->Pause();
    SetStartState(StartLabelState::Paused);
}

void FWSetup::ResumeSearch()
{
    if (m_host == nullptr)
        return;
    // Read once, so the branch taken and the wait at the end agree on the kind of search.
    const bool content = IsContentSearch();
    if (content) {
        qor::FindBroker* broker = m_host->GetFindBroker();
        // Resuming needs a search that is both running and paused. Leaving before the label is set
        // keeps the button in step with the engine.
        if (broker == nullptr || !broker->IsPaused() || !broker->IsSearching())
            return;
        broker->Resume();
    } else {
        if (m_searchManager == nullptr || !m_searchManager->IsPaused() || !m_searchManager->IsSearching())
            return;
        m_searchManager->Resume();
        // PauseNameSearch stopped this timer; the content pause leaves the timers alone, so the
        // other branch has nothing to restart.
        m_host->StartSearchTimer();
    }
    if (qor::SearchResultDataStore* store = m_host->GetTargetResultStore())
        store->Resume();
    if (ovListCtrlVirtual* list = m_host->GetTargetResultList())
        list->StartRefreshTimer();
    SetStartState(StartLabelState::Searching);
    if (content)
        wxMilliSleep(50);
}

// Stops either kind of search, running or paused, and puts the panel to rest without waiting for
// the engine to report its end. For a name search the remaining work is left to UpdateProgress
// through the search timer.
void FWSetup::StopSearch()
{
    if (m_host == nullptr)
        return;
    if (qor::FTPSearchPathDownloader* downloader = m_host->GetSearchPathDownloader())
        downloader->CancelDownloads();
    qor::SearchResultDataStore* store = m_host->GetTargetResultStore();
    const bool content = IsContentSearch();
    // A paused name search is resumed first, so that it can stop.
    if (!content && m_searchManager != nullptr && m_searchManager->IsPaused()) {
        m_searchManager->Resume();
        if (store != nullptr)
            store->Resume();
    }
    // Comes after the resume above and before the engines are told to stop, so commands still
    // queued in the store are dropped.
    if (store != nullptr)
        store->ClearPendingCommands();
    qor::FindBroker* broker = m_host->GetFindBroker();
    if (content && broker != nullptr)
        broker->Cancel();
    if (m_searchManager != nullptr)
        m_searchManager->Stop();
    // With both flags set, UpdateProgress waits just for the manager to stop and its pending count
    // to reach 0.
    m_searchDone = true;
    m_storeDone = true;
    SetStartState(StartLabelState::Idle);
    m_cancel->Disable();
    m_host->HideProgressGauge();
    m_host->UpdateStatusText(wxString(), 0);
    EnableModeRadios(true);
    EnableControls(true);
    // A paused name search stopped the timer: its end is still to be seen.
    if (!content)
        m_host->StartSearchTimer();
}

// One poll of a search: it moves results on and either reports progress and returns, or finishes
// the run. The finishing part ends by stopping the search timer, so later ticks do not repeat it.
void FWSetup::UpdateProgress()
{
    if (m_host == nullptr || m_searchManager == nullptr)
        return;
    qor::SearchResultDataStore* store = m_host->GetTargetResultStore();
    ovListCtrlVirtual* list = m_host->GetTargetResultList();
    const bool nameSearch = !IsContentSearch();
    const std::uint64_t pending = m_searchManager->GetPendingCount();
    if (pending != 0 && store != nullptr)
        store->RequestTransfer();
    if (nameSearch) {
        qor::FTPSearchPathDownloader* downloader = m_host->GetSearchPathDownloader();
        // Renewed at every poll of a name search, which is how the manager learns that downloads
        // are complete. Without a downloader there is nothing to wait for.
        m_searchManager->RemotePathsReady = downloader == nullptr || downloader->IsReady();
    }
    // The store counts as done once nothing is pending, the search has ended and the store is
    // idle; without a store the last test falls away. The flag then stays set until the next
    // start.
    if (pending == 0 && m_searchDone && (store == nullptr || !store->IsStoreBusy()))
        m_storeDone = true;
    // All four tests must pass before the run ends. With the search over but 12 results pending,
    // this branch is taken again and the next poll looks anew; finishing now would leave those
    // results out.
    if (m_searchManager->IsSearching() || !m_searchDone || !m_storeDone || pending != 0) {
        if (nameSearch)
            m_host->UpdateStatusText(m_searchManager->GetStatusText(), 0);
        if (list != nullptr)
            list->AutoScroll();
        m_host->QueueProgressEvent(kProgressPulse);
        return;
    }
    m_host->UpdateStatusText(wxString(), 0);
    // In a name search this runs OnSearchFinished as well; a content search gets just the buttons,
    // gauge and list reset.
    ResetAfterSearch();
    m_host->PostSearchEnded();
    m_searchManager->ClearPending();
    // The summary rows are in the store before the list takes its last count.
    if (nameSearch && store != nullptr) {
        AddNameSearchSummary();
        // What the store could not keep is the first thing the user reads.
        if (const wxString lost = store->TakeLossMessage(); !lost.empty())
            m_host->AddOutputTextAndShow(lost, true);
    }
    if (list != nullptr)
        list->StopRefreshTimer();
    if (list != nullptr) {
        // Done after the summary rows were added, so the map covers them too. The content view is
        // shown only if there was a text to find.
        list->RebuildRowMap();
        if (!nameSearch && !ovConfig::Get()->GetFindWhat().empty())
            list->ShowProgressResults();
    }
    m_host->StopSearchTimer();
}

// Needs a store and a manager; UpdateProgress has checked both. Adds two rows, first the counts
// and then the elapsed time.
void FWSetup::AddNameSearchSummary()
{
    qor::SearchResultDataStore* store = m_host->GetTargetResultStore();
    // A store that could not keep all that was found: the summary counts
    // what the list holds.
    const qor::ResultKeeping keeping = store->GetKeeping();
    std::uint64_t files = m_searchManager->GetFilesFound();
    std::uint64_t folders = m_searchManager->GetFoldersFound();
    // Kept rows include folders, so files are the difference: 1000 rows kept with 40 folders give
    // 960 files and 40 folders, even if the manager found more.
    if (keeping.LostAny()) {
        files = keeping.rowsKept - keeping.foldersKept;
        folders = keeping.foldersKept;
    }
    store->AddItem(SummaryRow(ItemsFoundText(files, folders)));
    store->AddItem(SummaryRow(TotalSearchTimeText(m_searchManager->GetElapsedTime())));
}

// Brings controls, buttons and list back to rest. A name search leaves early, as UpdateProgress
// adds its summary rows; a content search gets its summary here.
void FWSetup::OnSearchFinished()
{
    if (m_host == nullptr)
        return;
    ovListCtrlVirtual* list = m_host->GetTargetResultList();
    qor::SearchResultDataStore* store = m_host->GetTargetResultStore();
    EnableControls(true);
    m_locations.Enable(true);
    m_host->SetSearchRunning(false);
    SetStartState(StartLabelState::Idle);
    m_cancel->Disable();
    EnableModeRadios(true);
    m_host->HideProgressGauge();
    if (!IsContentSearch()) {
        ShowReadyStatus();
        if (list != nullptr)
            list->SetResultsPresent(true);
        m_host->StopSearchTimer();
        return;
    }
    if (list != nullptr) {
        list->SetResultsPresent(true);
        list->ShowFinishedResults();
        list->StopRefreshTimer();
    }
    m_searchDone = true;
    if (ovConfig::Get()->GetFWMatchNoMatchFiles() && store != nullptr) {
        // Taken before the summary row is added, so the number serves twice. With 7 results it
        // gives the text "Files Found: 7", and 7 is also the row passed to AddMatch, the one that
        // the summary has just taken.
        const std::uint64_t found = store->GetCount();
        store->AddItem(SummaryRow(_("Summary")));
        std::uint64_t line = 0;
        const wxString filesFound =
            wxString::Format(_("Files Found: %llu"), static_cast<unsigned long long>(found));
        store->AddMatch(found, filesFound, {}, line);
        store->AddMatch(found, wxString(), {}, line);
    }
    m_storeDone = true;
    if (list != nullptr) {
        // Rebuilt after the summary went into the store, since the list would otherwise work with
        // a map from before it.
        list->RebuildRowMap();
        if (!ovConfig::Get()->GetFindWhat().empty())
            list->ShowProgressResults();
    }
    m_host->UpdateStatusText(wxString(), 0);
}

// Called by UpdateProgress at the end of a run, with the host already checked. The list is updated
// last, so a missing list skips nothing but its own part.
void FWSetup::ResetAfterSearch()
{
    RestoreIdleState(m_start, m_cancel);
    EnableModeRadios(true);
    if (!IsContentSearch())
        OnSearchFinished();
    m_host->SetSearchRunning(false);
    m_host->HideProgressGauge();
    ovListCtrlVirtual* list = m_host->GetTargetResultList();
    if (list == nullptr)
        return;
    list->SetResultsPresent(true);
    if (IsContentSearch() && !ovConfig::Get()->GetFindWhat().empty())
        list->ShowFinishedResults();
}

void FWSetup::ShowReadyStatus()
{
    if (m_host != nullptr)
        m_host->UpdateStatusText(_("Ready"), 0);
}
