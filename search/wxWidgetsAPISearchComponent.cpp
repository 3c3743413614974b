#include "search/wxWidgetsAPISearchComponent.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include "search/FolderLister.h"
#include "search/IgnoredFolders.h"
#include "search/LocalItem.h"
#include "search/ParallelTasks.h"
#include "search/PathComponents.h"
#include "search/SearchHandler.h"
#include "search/SearchResultItem.h"
#include "search/TooLongPaths.h"
#include "util/ovConverter/Utf16Text.h"
#include "platform/FileNameConversion.h"

namespace qor {

namespace {

const wxString kSeparator = wxFileName::GetPathSeparator();
// The local copies of remote accounts lie in folders named like this.
const wxString kRemoteCopyMarker = "FTP" + kSeparator + "{";

// Gathered results are handed over without a copy whenever the queue is
// empty, looked at when kBatchItems are gathered and at the end of every
// folder; with a copy when kMaxBatchItems are gathered, before a pause, when
// the first has waited kBatchWait (looked at the end of every folder and
// every kEntriesBetweenLooks entries) and at the end of the walk.
constexpr std::size_t kBatchItems = 256;
constexpr std::size_t kMaxBatchItems = 1024;
constexpr auto kBatchWait = std::chrono::milliseconds(20);
constexpr unsigned kEntriesBetweenLooks = 64;

// Threads listing folders beside the walk: status calls are most of a name
// search, and a few threads already keep the walk busy.
std::size_t ListingHelpers()
{
    return std::min<std::size_t>(3, ParallelTaskThreads() - 1);
}

// The whole text of a file, its encoding told by its byte-order mark (UTF-8
// without one); false when it cannot be opened.
bool ReadWholeText(const wxString& path, wxString& text)
{
    wxFile file;
    return wxFileExists(path) && file.Open(path) && file.ReadAll(&text, wxConvAuto(wxFONTENCODING_UTF8));
}

}  // namespace

int wxWidgetsAPISearchComponent::Run(const SearchCriteria& criteria, SearchHandler* handler)
{
    Criteria = criteria;
    m_tooLong = 0;
    m_searchText16 = ToUtf16(Criteria.SearchText);
    for (size_t i = 0; i < Criteria.SearchPaths.size() && !ShouldStop(); ++i) {
        const wxString& path = Criteria.SearchPaths[i];
        RemoteRoot = i < Criteria.RemotePaths.size() ? Criteria.RemotePaths[i] : wxString();
        SearchRoot = RemoteRoot.empty() ? path : RemoteRoot;
        m_searchRoot16 = ToUtf16(SearchRoot);
        if (!wxFileExists(path)) {
            // Helpers list the folders ahead of the walk, which offers what
            // they read in its own order; a walk of one folder needs none.
            if (Has(SCF_SUBFOLDERS))
                m_lister = std::make_unique<FolderLister>(
                    [this, handler](FolderListing& listing) { ListFolder(listing, handler); }, ListingHelpers());
            WalkFolder(path, handler);
            m_lister.reset();
            FlushResults(handler, true);
        } else if (Has(SCF_INCLUDE_FILES))
            ReportSearchPathFile(path, handler);
    }
    if (Has(SCF_INCLUDE_FOLDERS) && Has(SCF_REMOTE) && !ShouldStop())
        ReportRemoteFolders(handler);
    if (m_tooLong > 0)
        handler->ReportWarning(TooLongPathsMessage(m_tooLong));
    return 0;
}

void wxWidgetsAPISearchComponent::ListFolder(FolderListing& listing, SearchHandler* handler) const
{
    const wxString& path = listing.Path;
    const wxCharBuffer native = platform::NativeName(path);
    DIR* dir = ::opendir(native);
    if (dir == nullptr) {
        listing.OpenError = errno;
        listing.Exists = wxDirExists(path);
        return;
    }
    listing.Opened = true;
    const bool skipHidden = Has(SCF_SKIP_HIDDEN);
    const std::size_t folderBytes = native.length();
    while (const dirent* entry = ::readdir(dir)) {
        if (IsStopped())
            break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || (skipHidden && name[0] == '.'))
            continue;
        // An entry whose path the system refuses is counted, whatever its
        // name: it can be neither read nor shown, nor a folder entered.
        if (folderBytes + 1 + std::strlen(name) >= PATH_MAX) {
            ++listing.TooLong;
            continue;
        }
        const wxString entryName(name, *wxConvFileName);
        // The listing's entry type spares the status of a folder that is
        // only walked, and of anything that can only be a file that cannot be
        // a result. A link may lead to a folder, which is a result only when
        // folders are searched for.
        const bool onlyAFile = entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN &&
                               (entry->d_type != DT_LNK || !Has(SCF_INCLUDE_FOLDERS));
        if (onlyAFile && (!Has(SCF_INCLUDE_FILES) || handler->RejectsFileName(entryName)))
            continue;
        if (entry->d_type == DT_DIR && !Has(SCF_INCLUDE_FOLDERS)) {
            listing.Subfolders.push_back(JoinPath(path, entryName));
            continue;
        }
        const LocalStatus status = ReadLocalStatusAt(::dirfd(dir), name);
        bool offered = status.Kind == LocalEntry::File && Has(SCF_INCLUDE_FILES);
        if (status.Kind == LocalEntry::Folder || status.Kind == LocalEntry::FolderLink) {
            const wxString fullPath = JoinPath(path, entryName);
            if (status.Kind == LocalEntry::Folder)
                listing.Subfolders.push_back(fullPath);
            offered = Has(SCF_INCLUDE_FOLDERS) && !fullPath.Contains(kRemoteCopyMarker);
        }
        if (offered)
            listing.Entries.push_back(ListedEntry{ToUtf16(entryName), status});
    }
    ::closedir(dir);
    if (!Has(SCF_SUBFOLDERS)) {
        listing.Subfolders.clear();
    } else if (Has(SCF_IGNORED_FOLDERS)) {
        auto& subfolders = listing.Subfolders;
        subfolders.erase(std::remove_if(subfolders.begin(), subfolders.end(),
                                        [this](const wxString& subfolder) {
                                            return IsUnderIgnoredFolder(subfolder, SearchRoot,
                                                                        Criteria.IgnoredFolders);
                                        }),
                         subfolders.end());
    }
}

bool wxWidgetsAPISearchComponent::WalkFolder(const wxString& path, SearchHandler* handler)
{
    FolderListing listing;
    if (m_lister) {
        listing = m_lister->Take(path);
    } else {
        listing.Path = path;
        ListFolder(listing, handler);
    }
    // The folder is opened first: whether it exists is asked only when it
    // cannot be, to tell the two warnings apart.
    if (!listing.Opened) {
        if (!listing.Exists)
            handler->ReportWarning(_("The following search path does not exist:") + "\r\n  " + path);
        else
            handler->ReportWarning(_("The following folder could not be read:") + "\r\n  " + path + " (" +
                                   wxString(std::strerror(listing.OpenError)) + ")");
        return true;
    }
    m_tooLong += listing.TooLong;
    handler->SetStatusText(_("Searching: ") + path);
    // Entries' full paths are made in UTF-16 on the folder's own, converted
    // once: a file needs no path of the toolkit's.
    std::u16string fullPath16 = ToUtf16(path);
    if (!path.EndsWith(kSeparator))
        fullPath16 += u'/';
    const std::size_t folderLength = fullPath16.size();
    for (const ListedEntry& entry : listing.Entries) {
        if (!m_batch.empty() && ++m_entriesSinceLook % kEntriesBetweenLooks == 0)
            FlushResults(handler, false);
        if (ShouldRest(handler)) {
            FlushResults(handler, false);
            return false;
        }
        fullPath16.resize(folderLength);
        fullPath16 += entry.Name;
        // The item is made in place at the end of the gathered results and
        // dropped again unless it is one.
        SearchResultItem& item = m_batch.emplace_back(SearchResultItem::kUnset);
        FillLocalItem(entry.Status, fullPath16, entry.Name, item);
        if (!AcceptEntry(item, handler))
            m_batch.pop_back();
        else if (m_batch.size() >= kBatchItems)
            FlushResults(handler, m_batch.size() >= kMaxBatchItems);
    }
    FlushResults(handler, false);

    for (const wxString& subfolder : listing.Subfolders) {
        if (ShouldRest(handler))
            return false;
        if (!WalkFolder(subfolder, handler))
            return false;
    }
    return true;
}

void wxWidgetsAPISearchComponent::ReportSearchPathFile(const wxString& path, SearchHandler* handler)
{
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    handler->SetStatusText(_("Searching: ") + folder);
    SearchResultItem item;
    if (ReadLocalItem(path, item) == LocalEntry::Missing)
        return;
    item.SetSearchText(Criteria.SearchText);
    item.SetFolder(folder);
    if (item.FullPath.IsEmpty()) {
        ++m_tooLong;
        return;
    }
    Offer(item, handler);
}

bool wxWidgetsAPISearchComponent::AcceptEntry(SearchResultItem& item, SearchHandler* handler)
{
    if (item.FullPath.IsEmpty()) {
        ++m_tooLong;
        return false;
    }
    SearchResultItem::Store(item.SearchText, m_searchText16);
    SearchResultItem::Store(item.Folder, m_searchRoot16);
    if (!RemoteRoot.empty())
        MapToRemote(item);
    if (IsStopped() || handler->TestItem(item))
        return false;
    if (m_batch.size() == 1)
        m_batchStarted = std::chrono::steady_clock::now();
    return true;
}

bool wxWidgetsAPISearchComponent::ShouldRest(SearchHandler* handler)
{
    // Results found before a pause are shown during it.
    if (!m_batch.empty() && handler->IsPaused())
        FlushResults(handler, true);
    return ShouldStop();
}

void wxWidgetsAPISearchComponent::FlushResults(SearchHandler* handler, bool evenWithCopy)
{
    if (IsStopped())
        m_batch.clear();
    else if (!m_batch.empty() && !handler->TryAddResultBatch(m_batch) &&
             (evenWithCopy || std::chrono::steady_clock::now() - m_batchStarted >= kBatchWait))
        handler->AddResultBatch(m_batch);
    if (m_batch.capacity() < kMaxBatchItems)
        m_batch.reserve(kMaxBatchItems);
}

void wxWidgetsAPISearchComponent::MapToRemote(SearchResultItem& item) const
{
    // The folder G/P/L that holds the item keeps its remote name in the file
    // G/index/P/L, as "...|remote path/".
    wxString folder = wxFileName(item.GetFullPath()).GetPath();
    const size_t last = folder.find_last_of(kSeparator);
    if (last == wxString::npos || last == 0)
        return;
    const size_t previous = folder.find_last_of(kSeparator, last - 1);
    if (previous == wxString::npos)
        return;
    const wxString leaf = folder.substr(last + 1);
    const wxString parent = folder.substr(previous + 1, last - previous - 1);
    const wxString indexFile = JoinPath(JoinPath(JoinPath(folder.substr(0, previous), "index"), parent), leaf);
    wxString text;
    ReadWholeText(indexFile, text);
    const size_t bar = text.find('|');
    if (bar == wxString::npos)
        return;
    wxString remote = text.substr(bar + 1);
    if (remote.EndsWith("\n"))
        remote.RemoveLast();
    const size_t slash = remote.find_last_of('/');
    // The copy's name is made fit for the local disk: the row shows the
    // remote one ("a -> b.txt", not "a -_ b.txt").
    if (slash != wxString::npos && item.Kind != IK_LOCAL_FOLDER)
        item.SetName(remote.Mid(slash + 1));
    if (slash != wxString::npos)
        remote.Truncate(slash + 1);
    // The remote path begins at the server's root: one slash after the port.
    item.SetRemotePath(RemoteRoot + (remote.StartsWith("/") ? "" : "/") + remote);
    item.SetLocalCopyName(leaf);
    item.Kind = item.Kind == IK_LOCAL_FOLDER ? IK_REMOTE_FOLDER : IK_REMOTE_FILE;
}

void wxWidgetsAPISearchComponent::ReportRemoteFolders(SearchHandler* handler)
{
    const wxString& indexPath = Criteria.FolderIndexPath;
    wxString text;
    if (indexPath.empty() || !ReadWholeText(indexPath, text))
        return;
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens() && !ShouldStop())
        ReportIndexLine(lines.GetNextToken(), handler);
    wxRemoveFile(indexPath);
}

bool wxWidgetsAPISearchComponent::ReportIndexLine(const wxString& line, SearchHandler* handler)
{
    const size_t bars = line.find("||");
    if (bars == wxString::npos)
        return false;
    const wxString remotePath = line.substr(0, bars);
    SearchResultItem item;
    item.SetName(line.substr(bars + 2));
    item.SetFullPath(remotePath);
    item.SetRemotePath(remotePath);
    item.SetPath(remotePath);
    item.SetSearchText(Criteria.SearchText);
    item.Size = ~std::uint64_t{0};
    item.Created = item.Modified = item.Accessed = kInvalidTime;
    item.Attributes = 0;
    item.Kind = IK_REMOTE_FOLDER;
    item.SetFolder(SearchRoot);
    Offer(item, handler);
    return true;
}

}  // namespace qor
