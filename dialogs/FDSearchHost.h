#pragma once

// What the find-duplicates panel asks of the main frame to run a search:
// its find broker and downloader, its duplicates output, the gauge, the
// status bar and the search-running flag, and the message boxes.

#include <cstdint>

#include <wx/string.h>

#include "search/SearchRequest.h"

class ovFDOutput;
class wxWindow;
namespace qor {
class FindBroker;
}

class FDSearchHost {
public:
    virtual ~FDSearchHost() = default;

    virtual qor::FindBroker* GetFindBroker() const = 0;
    // Cancels the pending downloads of remote search paths.
    virtual void CancelRemoteDownloads() = 0;
    virtual ovFDOutput* GetDuplicatesOutput() = 0;
    // Expands remote search paths and hands the request to the broker.
    virtual void BeginSearch(SearchRequest& request) = 0;
    virtual void SetSearchRunning(bool running) = 0;
    // Queues the gauge's reset to `range` (shown), or one step to `tick`.
    virtual void ResetProgress(int range) = 0;
    virtual void AdvanceProgress() = 0;
    virtual void HideProgressGauge() = 0;
    virtual void UpdateStatusText(const wxString& text, int field) = 0;
    // "Ready" in the status bar once the messages before it are handled.
    virtual void ShowReadyStatus() = 0;
    // A message box with the caption "Olvex" and an OK button.
    virtual void ShowMessage(wxWindow* parent, const wxString& text) = 0;
    // The folder the explorer's folder tree shows, where the folder picker
    // starts; empty when it shows none.
    virtual wxString GetExplorerFolder() = 0;
};
