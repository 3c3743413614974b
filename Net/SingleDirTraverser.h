#pragma once

#include <deque>

#include <wx/dir.h>

#include "Net/NetFileItem.h"

namespace qor {

// Lists one level of a local folder into entries as the remote lists show
// them: folders and files with their size, time and type, but never names
// beginning with "."; it does not descend into subfolders.
class SingleDirTraverser : public wxDirTraverser {
public:
    explicit SingleDirTraverser(std::deque<NetFileItem>* items) : m_items(items) {}

    wxDirTraverseResult OnFile(const wxString& path) override;
    wxDirTraverseResult OnDir(const wxString& path) override;

private:
    std::deque<NetFileItem>* m_items;
};

}  // namespace qor
