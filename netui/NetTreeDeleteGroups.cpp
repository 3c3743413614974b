/*
 * Sorts the entries chosen for deletion into one group per account and folder, and words the
 * question asked beforehand from the ungrouped list.
 */
#include "netui/NetTreeDeleteGroups.h"

#include <wx/intl.h>

namespace qor {

std::vector<NetDeleteGroup> GroupForDelete(const std::vector<NetFileItem>& items)
{
    std::vector<NetDeleteGroup> groups;
    for (const NetFileItem& item : items) {
        auto group = groups.begin();
        // Searches the groups made so far: entries from /a, /b and /a of one account give two
        // groups, the first holding two entries.
        while (group != groups.end() && (group->accountId != item.AccountId || group->folder != item.Folder))
            ++group;
        if (group == groups.end())
            group = groups.insert(groups.end(), NetDeleteGroup{item.AccountId, item.Folder, {}});
        group->items.push_back(item);
    }
    return groups;
}

wxString NetDeleteQuestion(const std::vector<NetFileItem>& items)
{
    wxString text = items.size() == 1 ? _("Are you sure you want to delete this item:\n\n")
                                      : _("Are you sure you want to delete these items:\n\n");
    for (const NetFileItem& item : items)
        text << "    " << item.Name << "\n";
    return text;
}

}  // namespace qor
