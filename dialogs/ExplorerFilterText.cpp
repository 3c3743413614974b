/*
 * Turns the explorer's filter text into rows of description and masks, and such rows back into
 * text. The bar is the separator in both directions, so the builder strips it from the parts
 * before joining them.
 */
#include "dialogs/ExplorerFilterText.h"

#include <wx/arrstr.h>

std::vector<ExplorerFilterRow> ParseExplorerFilter(const wxString& text)
{
    std::vector<ExplorerFilterRow> rows;
    if (text.empty())
        return rows;
    // The '\0' turns escaping off; by default wxSplit would read a backslash before a bar as an
    // escaped bar.
    wxArrayString tokens = wxSplit(text, '|', '\0');
    if (!tokens.empty() && tokens.back().empty())
        tokens.pop_back();
    // Tokens go in pairs: "A (*.a)|*.a|B" gives A with *.a, then B with empty masks.
    for (size_t i = 0; i < tokens.size(); i += 2) {
        ExplorerFilterRow row;
        row.description = tokens[i];
        const size_t open = row.description.rfind('(');
        if (open != wxString::npos)
            row.description = row.description.Left(open).Trim(true);
        if (i + 1 < tokens.size())
            row.masks = tokens[i + 1];
        rows.push_back(row);
    }
    return rows;
}

wxString BuildExplorerFilter(const std::vector<ExplorerFilterRow>& rows)
{
    wxString text;
    for (const ExplorerFilterRow& row : rows) {
        wxString description = WithoutFilterSeparator(row.description);
        wxString masks = WithoutFilterSeparator(row.masks);
        description.Trim(true).Trim(false);
        masks.Trim(true).Trim(false);
        if (description.empty() || masks.empty())
            continue;
        if (!text.empty())
            text << '|';
        text << description << " (" << masks << ")|" << masks;
    }
    return text;
}

wxString WithoutFilterSeparator(const wxString& text)
{
    wxString clean = text;
    clean.Replace("|", wxString());
    return clean;
}
