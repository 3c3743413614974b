/*
 * Builds the text of search results from the data store, for a single header or line or for the
 * whole list in chunks that can be resumed. For each item the display path becomes a header, whose
 * form depends on the kind of search and on whether the item has matches, and the match lines
 * follow it. The code here picks the form and the order of the pieces and leaves most of the line
 * shapes to the export code. Copying everything is the chunked writer run once without a practical
 * limit.
 */
#include "views/ResultText.h"

#include <wx/translation.h>

#include "search/ResultDataStore.h"
#include "search/ResultTextExport.h"

namespace {

const wxString kLineEnd = "\r\n";

}  // namespace

wxString ResultText::FormatNameSearchHeader(const wxString& findWhat)
{
    wxString header = wxGetTranslation("File(s) with '$F' in name:");
    // The placeholder is filled in after translation, so a translated sentence can put the name
    // where its grammar needs it.
    header.Replace("$F", findWhat);
    return header + kLineEnd;
}

wxString ResultText::FormatFindTemplate(const ResultTextOptions& options, const wxString& path)
{
    if (options.nameSearch)
        return path + kLineEnd;
    return qor::ResultTextExport::FormatFileHeader(options.findWhat, path);
}

void ResultText::FormatItemHeader(const ResultTextOptions& options, wxString& text, bool summary, bool hasLines)
{
    if (hasLines && !summary)
        text = FormatFindTemplate(options, text);
    else
        qor::ResultTextExport::FormatResultLine(text, summary, hasLines, options.findWhat);
}

void ResultText::FormatResultLine(wxString& text, const wxString& path, bool summary, bool firstLine)
{
    text = qor::ResultTextExport::FormatMatchLine(text, path, summary, firstLine);
}

std::uint64_t ResultText::ParseLineNumber(const wxString& lineText)
{
    // "12:abc" gives 12 and " 7 :x" gives 7, since both ends are trimmed; "abc:1" gives 0. A
    // missing colon is caught before the cast, which would turn -1 into a huge length. A line
    // really numbered 0 cannot be told from a failure.
    const int colon = lineText.Find(':');
    unsigned long long number = 0;
    if (colon == wxNOT_FOUND || !lineText.Left(static_cast<size_t>(colon)).Trim().Trim(false).ToULongLong(&number))
        return 0;
    return number;
}

bool ResultText::GetItemHeaderText(std::uint64_t position, wxString& text, bool summary)
{
    SearchResultItem item;
    if (!m_store.GetItem(position, item))
        return false;
    text = qor::ResultTextExport::DisplayPath(item);
    FormatItemHeader(m_options, text, summary, m_store.GetMatchCount(position) != 0);
    return true;
}

bool ResultText::GetLineText(std::uint64_t position, std::uint64_t line, wxString& text, bool summary, bool firstLine)
{
    SearchResultItem item;
    std::vector<int> positions;
    if (!m_store.GetItem(position, item) || !m_store.GetMatch(position, line, text, positions))
        return false;
    // The store has put the raw match line into text, and this rewrites it in place. The positions
    // fetched with it are not used.
    FormatResultLine(text, qor::ResultTextExport::DisplayPath(item), summary, firstLine);
    return true;
}

void ResultText::GetAllText(std::uint64_t itemCount, wxString& text)
{
    text.clear();
    if (m_options.nameSearch)
        text = FormatNameSearchHeader(m_options.findWhat);
    // Both cursors are throwaways here: the limit of UINT64_MAX is never reached, so one call
    // writes everything.
    std::int64_t item = 0;
    std::int64_t line = 0;
    AppendResultsText(itemCount, item, line, text, UINT64_MAX);
}

std::int64_t ResultText::AppendResultsText(std::uint64_t itemCount, std::int64_t& item, std::int64_t& line,
                                           wxString& text, std::uint64_t limit)
{
    std::uint64_t appended = 0;
    // A negative item counts as 0, so a caller has to stop at the answer -1; passing it back in
    // would start the text again.
    for (auto p = static_cast<std::uint64_t>(item < 0 ? 0 : item); p < itemCount; ++p) {
        const std::uint64_t first = static_cast<std::int64_t>(p) == item && line > 0 ? line : 0;
        SearchResultItem record;
        if (!m_store.GetItem(p, record))
            continue;
        const std::uint64_t lines = m_store.GetMatchCount(p);
        const wxString path = qor::ResultTextExport::DisplayPath(record);
        const bool summary = record.Summary != 0;
        if (first == 0) {
            wxString header = path;
            FormatItemHeader(m_options, header, summary, lines != 0);
            text << header;
            // In a contents search a header that reaches the limit does not end the chunk: with
            // limit 5 and the header as fifth line, its first match line becomes the sixth and
            // ends it.
            if (++appended >= limit && m_options.nameSearch) {
                item = static_cast<std::int64_t>(p + 1);
                line = 0;
                return item;
            }
        }
        for (std::uint64_t j = first; j < lines; ++j) {
            wxString lineText;
            std::vector<int> positions;
            if (!m_store.GetMatch(p, j, lineText, positions))
                continue;
            FormatResultLine(lineText, path, summary, j == 0);
            text << lineText;
            if (++appended >= limit) {
                const bool last = j + 1 == lines;
                item = static_cast<std::int64_t>(last ? p + 1 : p);
                line = last ? 0 : static_cast<std::int64_t>(j + 1);
                return item;
            }
        }
    }
    // A chunk that reaches its limit on the very last line answers itemCount instead; the next
    // call then adds nothing and arrives here.
    item = -1;
    line = 0;
    return -1;
}
