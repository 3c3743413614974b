#pragma once

#include <cstdint>

#include <wx/string.h>

#include "platform/TextFileWriter.h"
#include "search/RowIndex.h"
#include "search/SearchResultItem.h"

namespace qor {

class SearchResultDataStore;

// The text export of a store's find-in-files results: a block per file with
// its matching lines, UTF-8 with CR LF. Runs on the store thread and reads
// the store without time-outs, so that no range is skipped. A file that
// cannot be created or completely written, or whose rows or lines cannot all
// be read back, is not left behind, and an older file at the path stays as
// it was (unless it had to be written where it is); the outcome tells why.
class ResultTextExport {
public:
    ResultTextExport(SearchResultDataStore& store, const wxString& searchText) : m_store(store), m_searchText(searchText)
    {
    }

    // Every row with its match lines (only checked rows' when
    // `checkedMatchesOnly`); the header first when row 0 has no matches.
    platform::WriteOutcome WriteContent(const wxString& path, const wxString& header, bool checkedMatchesOnly);
    // The selected rows and match lines; never a header.
    platform::WriteOutcome WriteSelection(const wxString& path, const SelectionSet& selection, bool allMatches,
                                          bool noMatchLines);

    // The line of a file row (`line` holds its display path on entry).
    static void FormatResultLine(wxString& line, bool isSummary, bool hasMatches, const wxString& searchText);
    static wxString FormatFileHeader(const wxString& searchText, const wxString& path);
    // A match line: "    path(12): text", or for a summary row the text
    // ("Summary: " before the first).
    static wxString FormatMatchLine(const wxString& text, const wxString& path, bool isSummary, bool isFirst);
    static wxString DisplayPath(const SearchResultItem& item);

private:
    // Opens `writer` on `path`, to be given up when the store stops its save.
    bool Open(platform::TextFileWriter& writer, const wxString& path) const;
    // Runs `read`, a read of the store; false, with the system's reason in
    // m_readError (0 when there is none), when it fails.
    template <class Read>
    bool ReadBack(Read read);
    // Writes a row's line and the matches that `wanted(n)` selects; false
    // when one of those cannot be read.
    template <class Wanted>
    bool WriteRow(platform::TextFileWriter& writer, std::uint64_t row, const SearchResultItem& item,
                  std::uint64_t matches, bool withMatches, Wanted wanted);

    SearchResultDataStore& m_store;
    const wxString m_searchText;
    int m_readError = 0;
};

}  // namespace qor
