#pragma once

// The explorer filter text of "Settings/Explorer Filter": "|"-separated
// pairs of a description, which ends with its masks in parentheses, and the
// masks, as in "Text files (*.txt)|*.txt|All (*.*)|*.*".

#include <vector>

#include <wx/string.h>

struct ExplorerFilterRow {
    wxString description;  // without the masks in parentheses
    wxString masks;
};

// The rows of a filter text: each description cut at its last "(" and
// trimmed; a last description without masks gets empty masks.
std::vector<ExplorerFilterRow> ParseExplorerFilter(const wxString& text);

// The filter text of the rows, each part trimmed; rows with an empty
// description or empty masks are left out.
wxString BuildExplorerFilter(const std::vector<ExplorerFilterRow>& rows);

// The text without "|", which would split a part in two.
wxString WithoutFilterSeparator(const wxString& text);
