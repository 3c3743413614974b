#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "platform/TextFileWriter.h"
#include "search/ContentMatch.h"
#include "search/FoundFileRecords.h"
#include "search/ResultKeeping.h"
#include "search/RowIndex.h"
#include "search/SearchResultItem.h"
#include "search/StoreMemoryLevels.h"

namespace qor {

// The result store as the result views, the setup panels, the find thread and
// the memory plan see it. Rows are positions in the current sort order,
// primary indices positions in arrival order; both are unsigned 64-bit.
class ResultDataStore {
public:
    virtual ~ResultDataStore() = default;

    virtual void GetMemoryLevels(StoreMemoryLevels& levels) = 0;
    virtual void SetMemoryLevels(StoreMemoryLevels levels) = 0;
    virtual std::uint64_t GetCount() = 0;
    virtual std::uint64_t GetMatchCount(std::uint64_t row) = 0;
    virtual bool GetMatchCounts(std::vector<std::uint64_t> indices, std::vector<std::uint64_t>& counts) = 0;
    virtual bool UpdateItem(std::uint64_t row, const SearchResultItem& item) = 0;
    virtual bool GetMatch(std::uint64_t row, std::uint64_t n, wxString& text, std::vector<int>& positions) = 0;
    virtual bool GetItem(std::uint64_t row, SearchResultItem& item) = 0;
    virtual bool GetItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items) = 0;
    virtual bool AddMatch(std::uint64_t row, const wxString& text, std::vector<int> positions, std::uint64_t& n) = 0;
    virtual bool AddItem(const SearchResultItem& item) = 0;
    virtual bool AddItems(const std::vector<SearchResultItem>& items) = 0;
    virtual bool SetItemMatchCount(std::uint64_t row, std::uint64_t count) = 0;
    virtual bool GetItemMatchCount(std::uint64_t row, std::uint64_t& count) = 0;
    // The fill of a find-in-files search, addressed by arrival (primary
    // index) whatever the current sort: a sort that runs meanwhile is waited
    // out, never a reason to drop an entry or to put a line on another one.
    virtual bool AppendFoundItem(const SearchResultItem& item, std::uint64_t& index) = 0;
    virtual bool AddMatchAt(std::uint64_t index, const wxString& text, const std::vector<int>& positions) = 0;
    // AddMatchAt for each match in turn; a store may take them all at once.
    virtual bool AddMatchesAt(std::uint64_t index, const std::vector<ContentMatch>& matches)
    {
        bool added = true;
        for (const ContentMatch& match : matches)
            added = AddMatchAt(index, match.Text, match.Positions) && added;
        return added;
    }
    virtual bool SetMatchCountAt(std::uint64_t index, std::uint64_t count) = 0;
    // AppendFoundItem, AddMatchesAt and SetMatchCountAt of one found file at
    // once, its records made ahead: the store fills in the Checked flag
    // (`checked`) and what depends on its own state, and appends them.
    virtual bool AppendFoundFile(FoundFileRecords& file, bool checked, std::uint64_t& index) = 0;
    // Matching lines of a row the store refused: counted as found, not kept.
    virtual void CountUnkeptMatches(std::uint64_t count) = 0;
    // Once a record could not be written (a full disk) the store keeps no
    // more rows, only summary rows and their lines, and counts what it is
    // given. Once after such a search: the message that tells how much was
    // found and kept, and why; else empty.
    virtual wxString TakeLossMessage() = 0;
    // What the store was given since it was last emptied and what it keeps:
    // a summary of a store that lost results counts what it keeps.
    virtual ResultKeeping GetKeeping() = 0;
    virtual bool ReplaceItem(std::uint64_t row, const SearchResultItem& item) = 0;
    virtual void RequestTransfer() = 0;
    virtual void TransferPendingResults() = 0;
    // Queues a sort; false, with no events, when the store refuses it
    // (closed, or rows still being transferred).
    virtual bool Sort(int kind) = 0;
    virtual bool FillRowIndex(RowIndex& index) = 0;
    virtual void DoSort(int kind) = 0;
    virtual void OnTransferDone(const wxString& commandId) = 0;
    virtual void OnSortDone(const wxString& commandId) = 0;
    virtual void SaveSelection(const wxString& path, const wxString& header, const wxString& searchText,
                               const SelectionSet& selection, const RowIndex& rowIndex, bool allMatches,
                               bool noMatchLines) = 0;
    virtual void SaveResults(const wxString& path, const wxString& header, const wxString& searchText, bool pathsOnly,
                             bool checkedMatchesOnly, bool detailed) = 0;
    virtual platform::WriteOutcome WriteSelection(const wxString& path, const wxString& header,
                                                  const wxString& searchText, bool allMatches, bool noMatchLines) = 0;
    virtual void OnSaveStarted() = 0;
    virtual void OnSaveDone(const wxString& commandId, const wxString& path,
                            const platform::WriteOutcome& outcome) = 0;
    virtual platform::WriteOutcome WriteResults(const wxString& path, const wxString& header,
                                                const wxString& searchText, bool pathsOnly, bool checkedMatchesOnly,
                                                bool detailed) = 0;
    virtual void EnableContentMode() = 0;
    virtual void DisableContentMode() = 0;
    virtual bool IsContentMode() = 0;
    virtual bool IsPaused() = 0;
    virtual bool GetPrimaryIndex(std::uint64_t row, std::uint64_t& index) = 0;
    virtual bool GetPrimaryIndices(std::uint64_t first, std::uint64_t last, std::vector<std::uint64_t>& indices) = 0;
    virtual wxString GetName() = 0;
    virtual bool IsLoadMode() = 0;
    virtual void SetLoadTarget(std::uint64_t target) = 0;
};

}  // namespace qor
