#pragma once

#include "tests/support/Screenshot.h"
#include "views/ovListCtrlVirtual.h"

namespace olvex::test {

// Shows the finished results in `list` as the setup panel does at a search's
// end and selects the first row, which makes it the current row, once the
// list has drawn it; false when it never does.
inline bool SelectFirstRow(ovListCtrlVirtual& list)
{
    list.ShowFinishedResults();
    list.RebuildRowMap();
    return PumpWindowsUntil(
        [&] {
            list.SelectRow(0, false, false);
            return list.IsRowSelected(0);
        },
        10000);
}

}  // namespace olvex::test
