#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <wx/arrstr.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

#include "FindWhat/DocumentExtractor.h"
#include "FindWhat/FindComponent.h"
#include "FindWhat/FindOutput.h"
#include "FindWhat/FindOutputTarget.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/FindResultWriter.h"
#include "FindWhat/FindWhatLog.h"
#include "FindWhat/FindWhatReporter.h"
#include "FindWhat/FindWhatSettings.h"
#include "FindWhat/PerFileSearch.h"
#include "FindWhat/ScanPool.h"
#include "FindWhat/ovFWFilters.h"
#include "search/WindowsIndexQuery.h"

class WalkAheadLister;

namespace qor {
class FindBrokerInterface;
}

// Runs one find-in-files request on the find thread. The search paths come
// from the request, every other option from the settings, copied once when
// the search starts. The worker walks the paths (or, for an entry-list search
// of an indexed folder, asks the file-name index), hands each file that passes
// the masks to the per-file search, and ends with the count and summary
// lines. Files (documents too) are read and searched ahead of the walk by
// scanning threads (one per core unless the target says otherwise); what
// they report is committed in walk order, one file at a time, by the thread
// that finishes the oldest file still out, as if the find thread had
// searched them itself. Rows go to the result store the settings pick, 100 at a time;
// messages and progress pulses go to the main frame. A stop ends the search
// at the next file, folder entry or buffer; the rows found so far are still
// written to the store.
class ovFindWhat : public qor::Searcher, public qor::FindComponent {
public:
    explicit ovFindWhat(const FindOutputTarget& target);
    ~ovFindWhat() override;

    void Stop() override { m_stop = true; }
    bool IsStopped() const override { return m_stop; }
    // Searches the request's find-in-files paths.
    void Run(SearchRequest& request, qor::FindBrokerInterface* broker) override;
    // The whole search over `paths`; the extra bits are ORed into the low and
    // high halves of the option word.
    void Start(const wxArrayString& paths, std::uint32_t extraLow, std::uint32_t extraHigh);

    // The file-name index's callbacks of an entry-list search.
    bool IsStopRequested() override { return m_stop; }
    bool ProcessItem(qor::SearcherItem& item) override;
    void ReportItem(qor::SearcherItem& item) override;

    // Whether the local copy of a remote file lies, on its server, in one of
    // the ignored folders.
    bool IsIgnoredRemoteFolder(const wxString& path);

private:
    // The search's options as they were built: the per-file steps change a
    // file's own bits of the parameters' copy while the walk reads these.
    bool Has(std::uint64_t option) const { return (m_options & option) != 0; }
    void BuildFindParams(const wxArrayString& paths, std::uint64_t extra);
    void BuildMasks();
    void RunSearch();
    // False when the search was stopped.
    bool SearchAllPaths();
    bool SearchFolder(const wxString& folder);
    bool WalkFolder(const wxString& folder);
    // Searches one file, a named search path (`named`) or one the walk met.
    // `folderBytes` and `name`, when given, are the path's bytes for the
    // system: its folder's (ending in a separator) and its name's.
    bool SearchFile(const wxString& path, bool named, std::string_view folderBytes = {}, std::string_view name = {});
    bool PostSummary();
    void DeliverWaitingRows();
    // Hands a plain file to the scanning threads; its outcome is taken back
    // in walk order.
    bool ScanAhead(const wxString& path, std::string_view folderBytes, std::string_view name);
    // Runs `step` on the find thread after the files handed out before it.
    bool InOrder(const ScanPool::Step& step);
    // Takes back every file handed out; false when the search ends.
    bool TakeBackScans();
    // A file handed to the scanning threads and what its scan reported,
    // reused from file to file.
    struct ScanWork;
    ScanWork& TakeScanWork(const wxString& path, std::string_view folderBytes, std::string_view name);
    std::size_t FilesAhead(std::size_t heldBytes, unsigned threads);

    const FindOutputTarget m_target;
    qor::FindBrokerInterface* m_broker = nullptr;
    std::atomic<bool> m_stop{false};
    FindWhatSettings m_settings;
    ovFWFilters m_filters;
    FindParams m_params;
    std::uint64_t m_options = 0;
    FindWhatLog m_log;
    wxStopWatch m_clock;
    wxString m_ftpFolder;
    std::unique_ptr<FindResultWriter> m_writer;
    FindOutput m_output;
    FindWhatReporter m_reporter;
    DocumentExtractor m_extractor;
    PerFileSearch m_fileSearch;
    wxString m_currentRoot;
    wxString m_currentFolder;
    // Files and folders left out because the system refuses their paths.
    std::uint64_t m_tooLong = 0;
    // The scanning threads, started at the first file they can take and
    // ended, after waiting for them, before the search returns; one state
    // for each and the last for the find thread.
    std::vector<std::unique_ptr<PerFileSearch::ScanState>> m_scanStates;
    // Every file's work made so far (no more than the pool holds at once),
    // and those free for another file: the steps, on any thread, free them.
    std::vector<std::unique_ptr<ScanWork>> m_scanWork;
    std::mutex m_freeScanWorkLock;
    std::vector<ScanWork*> m_freeScanWork;
    double m_heldBytesPerFile = 0;  // the text a file scanned ahead holds, on average
    std::unique_ptr<ScanPool> m_pool;
    // The listing of the folders of the search path being walked.
    std::unique_ptr<WalkAheadLister> m_lister;
};
