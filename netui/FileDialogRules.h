#pragma once

// The remote file dialog's rules that need no window: which action buttons a
// request shows and enables, which picked entries are acceptable, and the
// text the selection writes into the file-name box.

#include <array>
#include <vector>

#include <wx/string.h>

#include "Net/NetFileItem.h"
#include "Net/NetManager.h"

// The open button (0) and "Open First", "Open Second", "Open Third" (1 to 3)
// as a request sets them up, and whether the gauge shows.
struct FileDialogButtons {
    std::array<bool, 4> shown{};
    std::array<bool, 4> enabled{};
    std::array<wxString, 4> labels;
    bool gaugeShown = true;
};
FileDialogButtons SetupFileDialogButtons(const qor::NetCommandInfo& info);

// The button flag that lets action button `index` (0 to 3) be enabled by the selection.
int EnableFlagOfButton(int index);

// "zip", "rar", "jar", "tar", "gz", "bz2", "tgz", "tbz" or "tb2" in any letter
// case after the name's last "." (a name without one is compared whole).
bool IsArchiveName(const wxString& name);

// Whether a folder pick may take `item`: with option 0x04 folders and
// archives, with 0x02 every file; links never.
bool IsAcceptableItem(const qor::NetFileItem& item, int optionFlags);

// The file-name box text for the selected `items`: each name in double
// quotes, separated by one blank, folders only when `withFolders`; with
// `plainName` the last name alone, without quotes.
wxString SelectionNameText(const std::vector<qor::NetFileItem>& items, bool withFolders, bool plainName);
