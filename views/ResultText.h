#pragma once

// The text form of a result list: a header line per file (its path alone,
// or "Find <text> in '<path>':" when it has match lines), an indented line
// per match, CR LF after each. The file header and match line forms are the
// saved results' own (qor::ResultTextExport), so copied, opened and saved
// results read alike.

#include <cstdint>

#include <wx/string.h>

namespace qor {
class ResultDataStore;
}

struct ResultTextOptions {
    bool nameSearch = false;  // the last search was a name search
    wxString findWhat;        // its find-what text
};

class ResultText {
public:
    // "File(s) with '<text>' in name:" and CR LF.
    static wxString FormatNameSearchHeader(const wxString& findWhat);
    // The header of a file with match lines: its path in a name search, else
    // the find template; CR LF appended.
    static wxString FormatFindTemplate(const ResultTextOptions& options, const wxString& path);
    // `text` holds a result path on entry and its header line on return.
    static void FormatItemHeader(const ResultTextOptions& options, wxString& text, bool summary, bool hasLines);
    // `text` holds a match line on entry ("12:abc") and its output line on
    // return ("    path(12):abc").
    static void FormatResultLine(wxString& text, const wxString& path, bool summary, bool firstLine);
    // The decimal number before the first ":", 0 when there is none.
    static std::uint64_t ParseLineNumber(const wxString& lineText);

    ResultText(qor::ResultDataStore& store, ResultTextOptions options)
        : m_store(store), m_options(std::move(options))
    {
    }

    // The text of items [0, itemCount): the name-search header first, then
    // every item with all its lines, expanded or not. Items or lines the
    // store refuses are left out.
    void GetAllText(std::uint64_t itemCount, wxString& text);
    // One chunk of the same text (without the name-search header), from
    // `item` and its line `line` on (a line other than 0 continues an item
    // whose header is written): `limit` lines, one more when a header falls
    // on the limit, since a file's header is never split from its first
    // line. Moves both to where the next chunk starts and answers that item,
    // or -1 when all are written.
    std::int64_t AppendResultsText(std::uint64_t itemCount, std::int64_t& item, std::int64_t& line, wxString& text,
                                   std::uint64_t limit);
    bool GetItemHeaderText(std::uint64_t position, wxString& text, bool summary);
    bool GetLineText(std::uint64_t position, std::uint64_t line, wxString& text, bool summary, bool firstLine);

private:
    qor::ResultDataStore& m_store;
    const ResultTextOptions m_options;
};
