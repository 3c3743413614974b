/*
 * Walks the children in order, one level deep, and compares labels case-sensitively; an invalid
 * parent is answered before the tree is asked.
 */
#include "netui/FindTreeChildByText.h"

wxTreeItemId FindTreeChildByText(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text)
{
    if (!parent.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextChild(parent, cookie))
        if (tree.GetItemText(child) == text)
            return child;
    return wxTreeItemId();
}
