#pragma once

// The record of one virtual row of the result lists, and one hit run of a
// line text. The tree-list control fills neither: it asks its owner for them
// at every paint, so the row model uses them without any window.

#include <cstdint>

#include <wx/dynarray.h>
#include <wx/string.h>

#include "search/SearchResultItem.h"

// One hit run in a line text: 0-based character offsets, end exclusive.
struct HIGHLIGHTOFFSETDATA {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

struct OutputRow {
    enum Kind : std::uint8_t { LineRow = 0, ItemRow = 1 };

    std::uint8_t kind = ItemRow;
    std::int64_t itemPosition = 0;  // position of the item in the result store
    std::int64_t lineIndex = 0;     // index of the line within its item (line rows)
    std::int64_t lineCount = 0;     // line rows of the item; non-zero draws an expander
    SearchResultItem item;
    wxString text;     // the line text (line rows)
    wxArrayInt runs;   // hit runs as start and end offsets alternating

    bool IsItemRow() const { return kind == ItemRow; }
    // The item's four flag bytes, in their stored order.
    bool IsExpanded() const { return item.Checked != 0; }
    bool IsBold() const { return item.Marked != 0; }
    bool IsInfoRow() const { return item.Processed != 0; }
    bool IsSummary() const { return item.Summary != 0; }
    bool IsFolder() const { return item.Kind == IK_LOCAL_FOLDER || item.Kind == IK_REMOTE_FOLDER; }
};
