/*
 * Runs a search against the plocate index, one search path after another. A folder is first
 * checked to exist and be indexed, then queried; a search path that is a file needs only its
 * folder indexed. Both routes end in OfferIndexedFile, which reads the file's present state from
 * disk before offering it. Problems become warnings on the handler, and the search continues with
 * the next path.
 */
#include "search/WindowsIndexSearchComponent.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "platform/PlocateIndex.h"
#include "search/LocalItem.h"
#include "search/SearchHandler.h"
#include "search/SearchResultItem.h"
#include "search/WindowsIndexQuery.h"
#include "util/ovUtil.h"

namespace qor {

namespace {

const wxString kSeparator = wxFileName::GetPathSeparator();

}  // namespace

// A file that has gone since the index was built, or whose path does not
// fit, is left out.
void WindowsIndexSearchComponent::OfferIndexedFile(const wxString& path, const wxString& folder,
                                                   const wxString& searchText, SearchHandler* handler)
{
    SearchResultItem item;
    if (ReadLocalItem(path, item) != LocalEntry::File || item.FullPath.IsEmpty())
        return;
    item.SetSearchText(searchText);
    item.SetFolder(folder);
    Offer(item, handler);
}

bool CheckFolderIndexed(const wxString& path, bool /*tolerateOtherApartment*/, SearchHandler* handler)
{
    // Tested before the index is asked, so a missing folder gets its own warning rather than "not
    // indexed".
    if (!wxDirExists(path)) {
        if (handler != nullptr)
            handler->ReportWarning(_("The following search path does not exist: ") + "\r\n" + path);
        return false;
    }
    if (IsPathIndexed(ovUtil::AdjustBackslash(path, true, false)))
        return true;
    if (handler != nullptr) {
        wxString folder = path;
        // Strips closing separators because the message adds one: "/data//" becomes "/data" and is
        // shown as "/data/".
        while (folder.length() > 1 && folder.EndsWith(kSeparator))
            folder.RemoveLast();
        handler->ReportWarning(folder + kSeparator + _(" is not indexed.") + "\r\n");
    }
    return false;
}

int WindowsIndexSearchComponent::Run(const SearchCriteria& criteria, SearchHandler* handler)
{
    Criteria = criteria;
    for (const wxString& path : Criteria.SearchPaths) {
        if (ShouldStop())
            break;
        // The index query looks below a folder, so a path naming a file takes its own route.
        if (wxFileExists(path))
            ReportIndexedFile(path, Criteria.SearchText, handler);
        else if (CheckFolderIndexed(path, false, handler))
            RunIndexQuery(path, Criteria.SearchText, Criteria.RegexSyntax, handler);
    }
    return 0;
}

bool WindowsIndexSearchComponent::RunIndexQuery(const wxString& folder, const wxString& searchText, int regexSyntax,
                                                SearchHandler* handler)
{
    // A regular expression is applied by the per-item test to every file.
    const wxString nameText = regexSyntax != RX_NONE ? wxString() : searchText;
    // Every result carries the searched folder, not the folder the file lies in, as its folder.
    const wxString searchFolder = ovUtil::AdjustBackslash(folder, true, false);
    wxString statusFolder;
    const auto sink = [&](const wxString& path) {
        if (ShouldStop())
            return false;
        // The index lists folders too; true skips this one without ending the query.
        if (wxDirExists(path))
            return true;
        const wxString fileFolder = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
        // Touches the status text only when the folder changes, so a row of files from one folder
        // sets it once.
        if (fileFolder != statusFolder) {
            statusFolder = fileFolder;
            handler->SetStatusText(_("Searching: ") + fileFolder);
        }
        OfferIndexedFile(path, searchFolder, searchText, handler);
        return true;
    };
    const auto result = platform::PlocateIndex(GetFileNameIndexDatabase())
                            .FindNamesUnder(folder, nameText, sink, [this] { return ShouldStop(); });
    // Files offered before the failure stay offered. Run ignores the returned value, so the
    // warning is the only trace of a failed query.
    if (result == platform::PlocateIndex::QueryResult::Failed) {
        handler->ReportWarning(_("Error in opening database for path: ") + folder + "\r\n");
        return false;
    }
    return true;
}

void WindowsIndexSearchComponent::ReportIndexedFile(const wxString& path, const wxString& searchText,
                                                    SearchHandler* handler)
{
    // Without the separator flag "/data/a.txt" gives "/data". The index is asked about this folder
    // only; the file itself may be newer than the index and is still offered.
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    if (!CheckFolderIndexed(folder, false, handler))
        return;
    const wxString folderText = ovUtil::AdjustBackslash(folder, true, false);
    handler->SetStatusText(_("Searching: ") + folderText);
    OfferIndexedFile(path, folderText, searchText, handler);
}

}  // namespace qor
