#include "FindWhat/ovFindWhat.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/thread.h>
#include <wx/tokenzr.h>

#include "FindWhat/FileScanOutcome.h"
#include "FindWhat/FindBrokerInterface.h"
#include "FindWhat/FormatOutputLine.h"
#include "FindWhat/OutputWindowMessage.h"
#include "FindWhat/RemoteCopyOrigin.h"
#include "FindWhat/WalkAheadLister.h"
#include "Net/NetManager.h"
#include "config/ovConfig.h"
#include "platform/FileNameConversion.h"
#include "search/IgnoredFolders.h"
#include "search/PathComponents.h"
#include "search/SearchResultItem.h"
#include "search/TooLongPaths.h"
#include "util/thread.h"
#include "util/identifiers.h"

namespace {

const wxString kSeparator = wxFileName::GetPathSeparator();

// Files handed to each scanning thread and not yet taken back, and the text a
// file may report before the find thread searches it itself: together they
// bound the memory of the look-ahead whatever the tree's size. Many files
// ahead keep every thread busy while the oldest takes long (a large file, or
// one whose encoding must be guessed), and most files hold no row at all: up
// to the most files ahead are handed in while the rows they are likely to
// hold, by the files taken back so far, stay within the held text, and never
// fewer than the fewest.
constexpr std::size_t kFilesAheadPerThread = 16;
constexpr std::size_t kMostFilesAheadPerThread = 256;
constexpr double kHeldScanBytes = 4 << 20;
constexpr std::size_t kOutcomeByteLimit = 1 << 20;

// Whether `name` holds `text` with no word character on either side.
bool ContainsWholeWord(const wxString& name, const wxString& text)
{
    const auto isWord = [](wxUniChar c) { return wxIsalnum(c) || c == '_'; };
    for (size_t at = name.find(text); at != wxString::npos && !text.empty(); at = name.find(text, at + 1)) {
        const size_t end = at + text.length();
        if ((at == 0 || !isWord(name[at - 1])) && (end == name.length() || !isWord(name[end])))
            return true;
    }
    return false;
}

}  // namespace

struct ovFindWhat::ScanWork {
    explicit ScanWork(std::function<bool()> stopped) : outcome(std::move(stopped), kOutcomeByteLimit) {}

    wxString path;
    std::string native;  // the path's bytes for the system, when the walk made them
    FileScanOutcome outcome;
};

ovFindWhat::ovFindWhat(const FindOutputTarget& target)
    : m_target(target),
      m_output(target.mainFrame,
               [this](OUTWINSTRUCT&& row) {
                   if (m_writer)
                       m_writer->AddResultLine(row);
               },
               [this] {
                   if (m_writer)
                       m_writer->Flush();
               }),
      m_reporter(m_stop, m_output, target.mainFrame),
      m_extractor(m_reporter, m_log, GetModuleDir(false), ovConfig::GetSessionTempDir(false)),
      m_fileSearch(m_params, m_filters, m_log, m_extractor, m_reporter, m_output)
{
    m_fileSearch.SetRemoteFolderTest([this](const wxString& path) {
        return IsInFtpFolder(path, m_ftpFolder) && IsIgnoredRemoteFolder(path);
    });
}

ovFindWhat::~ovFindWhat() = default;

void ovFindWhat::Run(SearchRequest& request, qor::FindBrokerInterface* broker)
{
    m_broker = broker;
    Start(request.FindInFilesPaths, 0, 0);
}

void ovFindWhat::Start(const wxArrayString& paths, std::uint32_t extraLow, std::uint32_t extraHigh)
{
    m_settings = FindWhatSettings::Take(*ovConfig::Get());
    m_log.Start(m_settings.logEnabled, m_settings.logType);
    m_filters.Load(m_settings.filters);
    m_ftpFolder = RemoteCopyFolder();
    qor::ResultDataStore* store = m_settings.sendResults != 0 ? m_target.secondStore : m_target.firstStore;
    qor::NetManager* net = m_broker != nullptr ? m_broker->GetNetManager() : nullptr;
    m_writer = std::make_unique<FindResultWriter>(store, net, m_ftpFolder, m_clock);
    m_output.Reset();
    BuildFindParams(paths, (std::uint64_t{extraHigh} << 32) | extraLow);
    m_fileSearch.SetEncodingSettings({m_settings.useFixedEncoding, m_settings.fixedEncoding,
                                      m_settings.defaultOpenFileEncoding, false});
    m_fileSearch.SetExpressionCheckPending(Has(FindOption::RegularExpression) && m_params.RegexType == 0);
    RunSearch();
}

void ovFindWhat::BuildFindParams(const wxArrayString& paths, std::uint64_t extra)
{
    namespace O = FindOption;
    const FindWhatSettings& s = m_settings;
    m_params = FindParams();
    std::uint64_t options = O::PerlOutputFlag | O::AlwaysSet100 | O::FindAll | O::AlwaysSet40000000;
    const auto set = [&options](bool on, std::uint64_t bit) {
        if (on)
            options |= bit;
    };
    set(s.searchSubfolders, O::Recurse);
    set(s.matchCase, O::MatchCase);
    set(s.useRegex, O::RegularExpression);
    set(s.wholeWords, O::WholeWord);
    set(s.allowRewind, O::AllowRewind);
    set(s.listNonMatchingFiles, O::ListNonMatchingFiles);
    set(s.skipHidden, O::SkipHidden);
    set(s.nonMatchingLines, O::NonMatchingLines);
    set(!s.ignoredFolderText.empty(), O::FolderIgnoreList);
    set(s.criteria != 0, O::EntryListSearch);
    set(s.useFileIndex != 0, O::UseIndex);
    m_params.Options = m_options = options | extra;
    m_params.FindText = s.findText;
    m_params.RegexType = s.regexType;
    if ((m_params.Options & O::RegularExpression) != 0 && m_params.RegexType != 0)
        m_params.CompileLegacyPattern(static_cast<char>(s.caretChar));
    m_params.MaxLineLength = s.maxColumns >= 2 ? s.maxColumns - 1 : 0;
    m_params.FileMasks = s.fileMaskText;
    m_params.SearchPaths = paths;
}

void ovFindWhat::RunSearch()
{
    // The scanning threads, which also take the files' outcomes back, rest
    // while the find thread is paused.
    m_reporter.SetOwnerThread(wxThread::This());
    if (!SearchAllPaths()) {
        // Steps may still run on the scanning threads: they end first.
        m_pool.reset();
        DeliverWaitingRows();
    }
    // Every row is in the store now: what it could not keep is told once.
    if (const wxString lost = m_writer->TakeLossMessage(); !lost.empty())
        m_output.OutputMatch(wxString(), lost, -1, wxArrayInt(), 0,
                             OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW | OUTPUT_MESSAGE_LINE | OUTPUT_INCOMPLETE);
    m_pool.reset();
    m_scanStates.clear();
    m_freeScanWork.clear();
    m_scanWork.clear();
    m_log.End();
}

// After a stop the rows found so far still reach the store, without a summary.
void ovFindWhat::DeliverWaitingRows()
{
    m_output.OutputMatch(wxString(), wxString(), 0, wxArrayInt(), 0, OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW,
                         wxString(), true);
}

void ovFindWhat::BuildMasks()
{
    // "*.txt; *.log" becomes the extension masks "txt" and "log"; "*" and "*.*"
    // match every file. An empty piece between two ";" is a mask of its own.
    const auto extensionMask = [](wxString mask) {
        mask.MakeLower();
        if (mask.StartsWith("*."))
            mask.Remove(0, 2);
        return mask;
    };
    const wxString masks = m_params.FileMasks.empty() ? wxString("*") : m_params.FileMasks;
    FileMaskList& included = m_fileSearch.IncludedExtensions();
    included.Clear();
    wxStringTokenizer pieces(masks, ";", wxTOKEN_RET_EMPTY);
    while (pieces.HasMoreTokens())
        included.AddMask(extensionMask(pieces.GetNextToken().Trim(true).Trim(false)));
    FileMaskList& ignored = m_fileSearch.IgnoredExtensions();
    ignored.Clear();
    for (const wxString& mask : m_settings.ignoredFiles) {
        if (!mask.empty() && mask != " ")
            ignored.AddMask(extensionMask(mask));
    }
}

bool ovFindWhat::SearchAllPaths()
{
    m_clock.Start();
    if (Has(FindOption::EntryListSearch)) {
        // Entry-list texts are compared byte for byte with the UTF-8 names.
        const wxScopedCharBuffer utf8 = m_params.FindText.utf8_str();
        m_params.FindText = wxString(utf8.data(), wxConvISO8859_1, utf8.length());
    }
    BuildMasks();
    m_tooLong = 0;
    for (const wxString& path : m_params.SearchPaths) {
        if (m_reporter.IsStopped())
            return false;
        m_params.currentPath = m_currentRoot = path;
        if (wxFileName::FileExists(path)) {
            if (!SearchFile(path, true))
                return false;
        } else if (wxFileName::DirExists(path)) {
            if (!SearchFolder(path.EndsWith(kSeparator) ? path : path + kSeparator))
                return false;
        }
        if (!TakeBackScans())
            return false;
    }
    if (m_tooLong > 0)
        m_output.OutputMatch(wxString(), qor::TooLongPathsMessage(m_tooLong), -1, wxArrayInt(), 0,
                             OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW | OUTPUT_MESSAGE_LINE | OUTPUT_INCOMPLETE);
    if (!PostSummary())
        return false;
    DeliverWaitingRows();
    return true;
}

// A file whose path the system refuses is left out and counted, as the name
// search does: it can be neither read nor shown.
bool ovFindWhat::SearchFile(const wxString& path, bool named, std::string_view folderBytes, std::string_view name)
{
    if (!SearchResultItem::FitsPathField(path)) {
        ++m_tooLong;
        return true;
    }
    if (named)
        return InOrder([this, path] { return m_fileSearch.SearchNamedFile(path); });
    // An entry-list search reports names, not content: it is not scanned
    // ahead, nor are the files the scanning threads cannot take; they are
    // searched whole at their turn.
    if (Has(FindOption::EntryListSearch) || !m_fileSearch.CanScanAhead())
        return InOrder([this, path] { return !m_reporter.IsStopped() && m_fileSearch.SearchInFile(path); });
    return ScanAhead(path, folderBytes, name);
}

bool ovFindWhat::ScanAhead(const wxString& path, std::string_view folderBytes, std::string_view name)
{
    if (!m_fileSearch.Accepts(path))
        return true;
    if (!m_pool) {
        m_pool = std::make_unique<ScanPool>(m_target.scanThreads, kFilesAheadPerThread, ScanPool::Commits::ByFinisher);
        m_heldBytesPerFile = kHeldScanBytes / static_cast<double>(m_pool->Threads() * kFilesAheadPerThread);
        for (unsigned state = 0; state <= m_pool->Threads(); ++state)
            m_scanStates.push_back(
                std::make_unique<PerFileSearch::ScanState>(m_params, static_cast<char>(m_settings.caretChar)));
    }
    ScanWork* work = &TakeScanWork(path, folderBytes, name);
    return m_pool->Ahead(
        [this, work](unsigned worker) {
            FileScanOutcome& outcome = work->outcome;
            // A remote file's entry needs the account's URL, which only the
            // find thread asks for: its rows stay rows.
            if (!IsInFtpFolder(work->path, m_ftpFolder))
                outcome.KeepRecordsOf(work->path);
            PerFileSearch::ScanState& state = *m_scanStates[worker];
            m_fileSearch.ScanAhead(work->path, state, outcome);
            if (outcome.HasFoundFile())
                FindResultWriter::DescribeFoundFile(work->path, work->native, outcome.found,
                                                    state.openStatus ? &*state.openStatus : nullptr);
            else if (outcome.HasRows())
                outcome.entry = std::make_unique<SearchResultItem>(FindResultWriter::DescribeFile(work->path));
        },
        // The step names the pool that runs it: while the pool ends, its
        // owner's pointer is already empty, and a step may still be running.
        [this, work, pool = m_pool.get()] {
            FileScanOutcome& outcome = work->outcome;
            const std::size_t heldBytes = outcome.HeldBytes();
            bool goOn = !m_reporter.IsStopped();
            if (goOn && outcome.entry)
                m_writer->ExpectFile(*outcome.entry);
            // The same path as the entry before (a folder searched twice in
            // a row) puts its rows on that entry: the find thread searches it
            // again as rows.
            if (outcome.HasFoundFile() && m_writer->IsCurrentPath(work->path))
                outcome.GiveUp();
            goOn = goOn && m_fileSearch.CommitScanned(work->path, outcome);
            if (goOn && outcome.HasFoundFile()) {
                m_output.WriteWaitingRows();
                m_writer->AddFoundFile(work->path, outcome.found);
            }
            // Emptied now, not when it is next taken: a free one holds no
            // file's rows.
            outcome.Reset();
            pool->SetMaxAhead(FilesAhead(heldBytes, pool->Threads()));
            const std::lock_guard<std::mutex> lock(m_freeScanWorkLock);
            m_freeScanWork.push_back(work);
            return goOn;
        });
}

ovFindWhat::ScanWork& ovFindWhat::TakeScanWork(const wxString& path, std::string_view folderBytes,
                                               std::string_view name)
{
    ScanWork* free = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_freeScanWorkLock);
        if (!m_freeScanWork.empty()) {
            free = m_freeScanWork.back();
            m_freeScanWork.pop_back();
        }
    }
    if (free == nullptr) {
        m_scanWork.push_back(std::make_unique<ScanWork>([this] { return m_reporter.IsStopped(); }));
        free = m_scanWork.back().get();
    }
    ScanWork& work = *free;
    work.path = path;
    work.native.clear();
    if (!folderBytes.empty())
        work.native.append(folderBytes).append(name);
    return work;
}

// The look-ahead of a pool of `threads` after a file taken back that held
// `heldBytes`: the bytes a file holds are followed over the last few dozen
// files, and a file that holds more than that counts at once, so that a run
// of files with many rows soon shortens the look-ahead.
std::size_t ovFindWhat::FilesAhead(std::size_t heldBytes, unsigned threads)
{
    const double held = static_cast<double>(heldBytes);
    const double weight = held > m_heldBytesPerFile ? 1.0 / 4 : 1.0 / 64;
    m_heldBytesPerFile += (held - m_heldBytesPerFile) * weight;
    const double count = threads;
    return static_cast<std::size_t>(std::clamp(kHeldScanBytes / std::max(m_heldBytesPerFile, 1.0),
                                               count * kFilesAheadPerThread, count * kMostFilesAheadPerThread));
}

bool ovFindWhat::InOrder(const ScanPool::Step& step)
{
    return m_pool ? m_pool->Then(step) : step();
}

bool ovFindWhat::TakeBackScans()
{
    return !m_pool || m_pool->Drain();
}

bool ovFindWhat::SearchFolder(const wxString& folder)
{
    if (Has(FindOption::EntryListSearch) && Has(FindOption::UseIndex)) {
        m_currentFolder = folder;
        if (qor::IsPathIndexed(folder)) {
            wxArrayString patterns;
            if (m_params.FileMasks != "*.*") {
                wxStringTokenizer masks(m_params.FileMasks, ";", wxTOKEN_STRTOK);
                while (masks.HasMoreTokens()) {
                    wxString pattern = masks.GetNextToken();
                    pattern.Replace("*", "%");
                    patterns.Add(pattern);
                }
            }
            if (qor::QueryWindowsIndex(folder, m_settings.findText, patterns, this))
                return !m_stop;
        }
        m_reporter.PostNotice(NOTICE_INDEXING_UNAVAILABLE, folder);
    }
    // The folders are listed ahead on a thread of their own; it enters a
    // subfolder where the walk does.
    const bool ignoreList = Has(FindOption::FolderIgnoreList);
    m_lister = std::make_unique<WalkAheadLister>(
        folder, Has(FindOption::Recurse), Has(FindOption::SkipHidden),
        [this, ignoreList, root = m_currentRoot](const wxString& subfolder) {
            return !ignoreList || !IsUnderIgnoredFolder(subfolder, root, m_settings.ignoredFolders);
        });
    const bool goOn = WalkFolder(folder);
    m_lister.reset();
    return goOn;
}

bool ovFindWhat::WalkFolder(const wxString& folder)
{
    const bool goingOn = InOrder([this] {
        m_reporter.PostStatus(STATUS_SEARCHING, wxString());
        return true;
    });
    if (!goingOn)
        return false;
    // The folder's bytes for the system, made once for all its files, when
    // a name's bytes are the same text to the toolkit as to UTF-8.
    const bool utf8Names = platform::FileNamesAreUtf8();
    std::string folderBytes = utf8Names ? platform::FileNameBytes(folder) : std::string();
    if (!folderBytes.empty() && folderBytes.back() != '/')
        folderBytes += '/';
    // Each file's path is made in this one text, its room kept from file to
    // file.
    wxString path = folder;
    if (!path.EndsWith(kSeparator))
        path += kSeparator;
    const size_t nameStart = path.length();
    std::vector<wxString> subfolders;
    for (bool last = false; !last;) {
        WalkAheadLister::Listing listing = m_lister->Take(folder);
        if (!listing.opened)
            return true;  // an unreadable folder has no entries to search
        last = listing.last;
        m_tooLong += listing.tooLong;
        for (const WalkAheadLister::Listing::Entry& entry : listing.entries) {
            if (m_reporter.IsStopped())
                return false;
            const char* name = listing.NameOf(entry);
            path.Truncate(nameStart);
            WalkAheadLister::AppendName(path, name, utf8Names);
            if (!m_fileSearch.IsIncludedExtension(path) || m_fileSearch.IsIgnoredExtension(path))
                continue;
            if (!SearchFile(path, false, folderBytes, name))
                return false;
        }
        subfolders = std::move(listing.subfolders);
    }
    for (const wxString& subfolder : subfolders) {
        if (m_reporter.IsStopped() || !WalkFolder(subfolder))
            return false;
    }
    return true;
}

bool ovFindWhat::PostSummary()
{
    const bool listNonMatching = Has(FindOption::ListNonMatchingFiles);
    const bool nonMatchingLines = Has(FindOption::NonMatchingLines);
    const bool entryList = Has(FindOption::EntryListSearch);
    // A store that could not keep all that was found: the summary counts
    // what the list holds, once the rows before it are in.
    DeliverWaitingRows();
    const qor::ResultKeeping keeping = m_writer->GetKeeping();
    const auto held = [lost = keeping.LostAny()](int found, std::uint64_t kept) {
        return lost ? static_cast<int>(std::min<std::uint64_t>(kept, INT32_MAX)) : found;
    };
    const int files = held(m_params.FilesFound, keeping.rowsKept);
    const auto post = [this, files](int slot, int style, int count, int flags) {
        OutputLineValues values;
        values.findText = m_params.FindText;
        values.count = count;
        values.fileCount = files;
        const auto line = FormatOutputLine(slot, style, values);
        if (!line)
            return true;
        if (m_reporter.IsStopped())
            return false;
        m_output.OutputMatch(wxString(), *line, -1, wxArrayInt(), 0, flags);
        return true;
    };
    const int countFlags = OUTPUT_KIND_FIND | OUTPUT_SUMMARY | OUTPUT_RESULT_ROW;
    if (!listNonMatching && !entryList) {
        const bool lines = nonMatchingLines;
        if (!post(OS_FILE_COUNT, lines ? OST_NON_MATCHING_LINES : OST_MATCHING_LINES,
                  held(lines ? m_params.NoMatchLinesFound : m_params.HitsFound, keeping.hitsKept), countFlags))
            return false;
    }
    const int summaryFlags = countFlags | OUTPUT_RESULT_LINE;
    if (listNonMatching)
        return m_params.HitsFound == 0 || post(OS_SUMMARY, OST_NON_MATCHING_FILES, m_params.HitsFound, summaryFlags);
    if (nonMatchingLines)
        return post(OS_SUMMARY, OST_NON_MATCHING_LINES, held(m_params.NoMatchLinesFound, keeping.hitsKept),
                    summaryFlags);
    if (entryList) {
        if (m_params.HitsFound == 0)
            return true;
        m_params.FilesFound = m_params.HitsFound;
        return post(OS_SUMMARY, OST_FILE_NAMES, m_params.HitsFound, summaryFlags);
    }
    return post(OS_SUMMARY, OST_MATCHING_LINES, held(m_params.HitsFound, keeping.hitsKept), summaryFlags);
}

bool ovFindWhat::IsIgnoredRemoteFolder(const wxString& path)
{
    if (!Has(FindOption::FolderIgnoreList))
        return false;
    wxString remotePath, accountId;
    qor::NetManager* net = m_broker != nullptr ? m_broker->GetNetManager() : nullptr;
    wxArrayString names;
    if (net == nullptr || !LookupRemoteOrigin(path, m_ftpFolder, remotePath, accountId) ||
        !net->SplitRemotePath(accountId, remotePath, names))
        return false;
    for (const wxString& name : names) {
        for (const wxString& ignored : m_settings.ignoredFolders) {
            if (name.length() == ignored.length() && name.IsSameAs(ignored, false))
                return true;
        }
    }
    return false;
}

bool ovFindWhat::ProcessItem(qor::SearcherItem& item)
{
    const wxString& path = item.FullPath;
    if (!m_filters.IsAccepted(path))
        return true;
    if (!Has(FindOption::EntryListSearch))
        return false;
    const wxFileName file(path);
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString name = file.GetFullName();
    if (!Has(FindOption::Recurse) && folder != m_currentFolder)
        return true;
    wxString below;
    RelativePathComponents(m_currentFolder, folder, below);
    if (Has(FindOption::SkipHidden) && (name.StartsWith(".") || below.StartsWith(".") ||
                                        below.Contains(kSeparator + ".")))
        return true;
    if (Has(FindOption::MatchCase) && !name.Contains(item.Text))
        return true;
    if (Has(FindOption::WholeWord)) {
        const bool matchCase = Has(FindOption::MatchCase);
        if (!ContainsWholeWord(matchCase ? name : name.Lower(), matchCase ? item.Text : item.Text.Lower()))
            return true;
    }
    if (Has(FindOption::FolderIgnoreList) && IsUnderIgnoredFolder(folder, m_currentRoot, m_settings.ignoredFolders))
        return true;
    for (const wxString& pattern : m_settings.ignoredFiles) {
        if (!pattern.empty() && wxMatchWild(pattern, name, false))
            return true;
    }
    return false;
}

void ovFindWhat::ReportItem(qor::SearcherItem& item)
{
    m_reporter.PostProgressPulse();
    if (!Has(FindOption::EntryListSearch))
        return;
    ++m_params.FilesFound;
    ++m_params.HitsFound;
    m_output.OutputMatch(item.Path, item.FullPath, item.Line, wxArrayInt(), item.Value,
                         OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW, item.Text);
}
