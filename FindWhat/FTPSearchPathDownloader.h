#pragma once

#include <atomic>
#include <map>

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include "util/PayloadEvent.h"

namespace qor {

class NetEventData;
class NetManager;

// Turns the remote search paths of a search ("QORNET::" account "::" URL)
// into fresh local folders that the network manager fills with the remote
// folders' indexes, and tracks the builds still pending. The searches wait on
// the find thread until IsReady says every build has been reported. Lives on
// the main thread; only the ready flag is read from other threads.
class FTPSearchPathDownloader : public wxEvtHandler {
public:
    // Registers with `manager` for the results of folder-index builds.
    // `messages` (may be null) receives, as message lines of the find-files
    // output (EVT_OUTPUT_REQUEST), each remote file or folder a build could
    // not hand over, and why, and once every build is in, that the search
    // is incomplete.
    explicit FTPSearchPathDownloader(NetManager* manager, wxEvtHandler* messages = nullptr);
    // Neither cancels nor unregisters: the owner calls Shutdown first.
    ~FTPSearchPathDownloader() override = default;

    // Replaces each remote item of `paths` in place by its local folder and
    // asks for that folder's index; appends one item per path to `roots` (the
    // remote server's URL for a find-in-files entry-list search, else empty);
    // sets `hadRemote` when a build was asked for.
    void ExpandSearchPaths(wxArrayString& paths, wxArrayString& roots, bool& hadRemote);
    // Cancels every pending build and releases the searches waiting for them.
    void CancelDownloads();
    // CancelDownloads, then stops listening to the network manager.
    void Shutdown();

    bool IsReady() const { return m_ready; }
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    void OnIndexBuilt(PayloadEvent& event);
    void OnUploadFolderDone(PayloadEvent& event);
    void OnProgress(PayloadEvent& event);
    // Removes the pending build that `event` reports, when it is one of the
    // manager's own, and sets the ready flag once none is left; with
    // `complete` the event ends the build (its result, or the notice that it
    // was dropped before it ran), and what it missed is told.
    void DropReported(PayloadEvent& event, bool complete);
    void Forget(const wxString& requestId);
    bool ExpandOne(wxString& path, wxString& root);
    // Tells what the build of the remote path `url` could not hand over.
    void ReportFailures(const NetEventData& data, const wxString& url);
    void PostMessage(const wxString& text);

    NetManager* m_manager;
    wxEvtHandler* m_messages;
    std::map<wxString, wxString> m_pending;  // request id: the URL of its remote search path
    bool m_incomplete = false;               // a build since the last ready state missed something
    std::atomic<bool> m_ready{true};
};

// The program's build date and time, as "Apr 28 2017, 13:48:25".
wxString GetBuildDateTime();

}  // namespace qor
