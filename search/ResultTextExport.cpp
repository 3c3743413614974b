/*
 * Exports a store's rows and their match lines through a TextFileWriter. WriteContent and
 * WriteSelection share one course: inside GuardedSave they open the writer, read the rows range by
 * range, pass the wanted ones to WriteRow and end with Commit. Reads that must succeed go through
 * ReadBack, which keeps the system's error in m_readError for the NotRead outcome. The loops also
 * end once the writer stops writing, and Commit then still gives the outcome.
 */
#include "search/ResultTextExport.h"

#include <algorithm>
#include <cerrno>

#include <wx/translation.h>

#include "search/GuardedSave.h"
#include "search/SearchResultDataStore.h"

namespace qor {

namespace {

const wxString kLineEnd = "\r\n";
constexpr std::uint64_t kContentRange = 100;     // rows read at a time, less one
constexpr std::uint64_t kSelectionRange = 1000;

}  // namespace

// The remote path and the name are joined as they are, with no separator put between them.
wxString ResultTextExport::DisplayPath(const SearchResultItem& item)
{
    return item.Kind == IK_REMOTE_FILE ? item.GetRemotePath() + item.GetName() : item.GetFullPath();
}

wxString ResultTextExport::FormatFileHeader(const wxString& searchText, const wxString& path)
{
    // One pass over the template: a find text holding "$P" (or a path
    // holding "$F") is copied as it is, never substituted again.
    const wxString pattern = wxGetTranslation("Find $F in '$P':");
    wxString header;
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] == '$' && i + 1 < pattern.length() && (pattern[i + 1] == 'F' || pattern[i + 1] == 'P')) {
            header << (pattern[i + 1] == 'F' ? searchText : path);
            ++i;
        } else {
            header << pattern[i];
        }
    }
    return header + kLineEnd;
}

// A row without matches keeps its path as the whole line. With matches, a summary row's path gives
// way to 40 dashes, and a file's path is wrapped into the "Find" header.
void ResultTextExport::FormatResultLine(wxString& line, bool isSummary, bool hasMatches, const wxString& searchText)
{
    if (!hasMatches)
        line += kLineEnd;
    else if (isSummary)
        line = wxString('-', 40) + kLineEnd;
    else
        line = FormatFileHeader(searchText, line);
}

wxString ResultTextExport::FormatMatchLine(const wxString& text, const wxString& path, bool isSummary, bool isFirst)
{
    if (isSummary)
        return (isFirst ? wxGetTranslation("Summary: ") : wxString()) + text + kLineEnd;
    wxString marked = text;
    // Only the first colon counts, as the text starts with the line number: "12: a:b" under path
    // "x.cpp" becomes "    x.cpp(12): a:b". Mid(colon) keeps the colon itself, and a text without
    // one follows the path unchanged.
    const int colon = text.Find(':');
    if (colon != wxNOT_FOUND)
        marked = "(" + text.Left(colon) + ")" + text.Mid(colon);
    return "    " + path + marked + kLineEnd;
}

template <class Read>
bool ResultTextExport::ReadBack(Read read)
{
    errno = 0;  // the store's record files leave the reason of a failed read
    if (read())
        return true;
    // Taken at once, before another library call can overwrite errno.
    m_readError = errno;
    return false;
}

template <class Wanted>
bool ResultTextExport::WriteRow(platform::TextFileWriter& writer, std::uint64_t row, const SearchResultItem& item,
                                std::uint64_t matches, bool withMatches, Wanted wanted)
{
    const wxString path = DisplayPath(item);
    wxString line = path;
    // The line depends on the row's real match count, not on `withMatches`, so a row whose matches
    // are left out still gets its "Find" header.
    FormatResultLine(line, item.Summary != 0, matches != 0, m_searchText);
    writer.Write(line);
    if (!withMatches)
        return true;
    for (std::uint64_t n = 0; n < matches && writer.IsWriting(); ++n) {
        wxString text;
        std::vector<int> positions;
        // Asked before the read, so that an unwanted match costs no access to the store.
        if (!wanted(n))
            continue;
        // Read without time-outs: a line that does not come back is lost.
        if (!ReadBack([&] { return m_store.ReadMatch(row, n, text, positions, std::nullopt); }))
            return false;
        writer.Write(FormatMatchLine(text, path, item.Summary != 0, n == 0));
    }
    return true;
}

bool ResultTextExport::Open(platform::TextFileWriter& writer, const wxString& path) const
{
    // The writer gets a pointer to the store's own flag, so a stop requested during the export
    // reaches it.
    writer.SetStop(&m_store.m_stopSave);
    return writer.Open(path);
}

platform::WriteOutcome ResultTextExport::WriteContent(const wxString& path, const wxString& header,
                                                      bool checkedMatchesOnly)
{
    platform::TextFileWriter writer;
    return GuardedSave(writer, path, [&] {
        if (!Open(writer, path))
            return writer.NotWritten();
        const std::uint64_t count = m_store.GetCount();
        std::vector<SearchResultItem> first;
        // This probe of row 0 only decides on the header. If it fails the export goes on, and the
        // loop below reads the row again and reports the failure.
        if (count > 0 && m_store.ReadItems(0, 0, first, std::nullopt) &&
            m_store.ReadMatchCount(0, std::nullopt) == 0)
            writer.Write(header);
        for (std::uint64_t from = 0; from < count && writer.IsWriting(); from += kContentRange + 1) {
            // Both ends of a range are included, hence the step of kContentRange + 1: 250 rows are
            // read as 0-100, 101-201 and 202-249. `count - 1` cannot wrap, because the loop body
            // runs only when count is above `from`.
            const std::uint64_t to = std::min(from + kContentRange, count - 1);
            std::vector<SearchResultItem> items;
            if (!ReadBack([&] { return m_store.ReadItems(from, to, items, std::nullopt); }))
                return writer.NotRead(m_readError);
            for (std::uint64_t k = 0; k < items.size(); ++k) {
                const std::uint64_t row = from + k;
                const SearchResultItem& item = items[k];
                const bool withMatches = !checkedMatchesOnly || item.Checked != 0;
                if (!WriteRow(writer, row, item, m_store.ReadMatchCount(row, std::nullopt), withMatches,
                              [](std::uint64_t) { return true; }))
                    return writer.NotRead(m_readError);
            }
        }
        return writer.Commit();
    });
}

// The selection names rows by primary index, which stays the same when the list is sorted, while
// the store is read by visible row. Each range therefore fetches the primary indices along with
// the items.
platform::WriteOutcome ResultTextExport::WriteSelection(const wxString& path, const SelectionSet& selection,
                                                        bool allMatches, bool noMatchLines)
{
    platform::TextFileWriter writer;
    return GuardedSave(writer, path, [&] {
        if (!Open(writer, path))
            return writer.NotWritten();
        const std::uint64_t count = m_store.GetCount();
        const bool content = m_store.IsContentMode();
        for (std::uint64_t from = 0; from < count && writer.IsWriting(); from += kSelectionRange + 1) {
            const std::uint64_t to = std::min(from + kSelectionRange, count - 1);
            std::vector<std::uint64_t> indices;
            std::vector<std::uint64_t> matches;
            std::vector<SearchResultItem> items;
            // indices, matches and items are all addressed by the same k below, so a range whose
            // indices and items differ in number counts as a failed read.
            if (!ReadBack([&] {
                    return m_store.GetPrimaryIndices(from, to, indices) &&
                           (!content || m_store.ReadMatchCounts(indices, matches, std::nullopt)) &&
                           m_store.ReadItems(from, to, items, std::nullopt) && indices.size() == items.size();
                }))
                return writer.NotRead(m_readError);
            for (std::uint64_t k = 0; k < items.size(); ++k) {
                const std::uint64_t index = indices[k];
                // A row is written only when it is itself selected; its selected matches alone do
                // not bring it in.
                if (selection.count({index, kWholeRow}) == 0)
                    continue;
                const bool withMatches = (content || allMatches) && !noMatchLines;
                // Outside content mode the match count is passed as 0, so each row comes out as
                // its bare path.
                if (!WriteRow(writer, from + k, items[k], content ? matches[k] : 0, withMatches,
                              [&](std::uint64_t n) { return allMatches || selection.count({index, n}) != 0; }))
                    return writer.NotRead(m_readError);
            }
        }
        return writer.Commit();
    });
}

}  // namespace qor
