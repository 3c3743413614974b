#pragma once

// What the find-files panel needs of the main frame while it runs a search:
// the engines, the target result list and store, the output pane, the
// status bar, the progress gauge and the search timer. The main frame
// implements it.

#include <wx/string.h>

struct SearchRequest;
class ovListCtrlVirtual;
class wxEvtHandler;
namespace qor {
class FindBroker;
class FTPSearchPathDownloader;
class SearchManager;
class SearchResultDataStore;
}  // namespace qor

class FindFilesHost {
public:
    virtual ~FindFilesHost() = default;

    virtual qor::SearchManager* GetSearchManager() = 0;
    virtual qor::FindBroker* GetFindBroker() const = 0;
    virtual qor::FTPSearchPathDownloader* GetSearchPathDownloader() = 0;
    // The result list chosen by "Find What/FWSendResults", and its store.
    virtual ovListCtrlVirtual* GetTargetResultList() = 0;
    virtual qor::SearchResultDataStore* GetTargetResultStore() const = 0;
    // A result store writes a file the person asked for: no search starts
    // until it ends, since a start empties the rows the file is written from.
    virtual bool IsSavingResults() const = 0;
    // The result page in front of the output notebook: 0 or 1.
    virtual int GetSelectedResultPage() = 0;
    // Where the frame's mode commands go.
    virtual wxEvtHandler* GetFrameEventHandler() = 0;
    // Queues a progress event to the frame: 11101 shows the gauge at zero,
    // 11100 pulses it.
    virtual void QueueProgressEvent(int id) = 0;
    // Tells the frame that a search has ended.
    virtual void PostSearchEnded() = 0;

    // Hands a search to the engines that run it.
    virtual void BeginSearch(SearchRequest& request) = 0;
    // A message line of the output pane; `show` brings the Messages page to
    // the front.
    virtual void AddOutputTextAndShow(const wxString& text, bool show) = 0;
    // Empties the shown result list and the message list.
    virtual void ClearOutputs() = 0;
    // Shows the output pane that takes find-files results.
    virtual void ShowFindFilesOutput() = 0;
    virtual void ShowSearchingStatus() = 0;
    virtual void UpdateStatusText(const wxString& text, int field) = 0;
    virtual void HideProgressGauge() = 0;
    virtual void ResetProgressCounters() = 0;
    virtual void StartSearchTimer() = 0;
    virtual void StopSearchTimer() = 0;
    // The frame's "a search runs" mark.
    virtual void SetSearchRunning(bool running) = 0;
    // The folder the explorer pane shows (empty when none).
    virtual wxString GetExplorerFolder() = 0;
};
