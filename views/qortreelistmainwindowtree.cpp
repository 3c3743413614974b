// The item tree that the control keeps from its tree heritage: the hidden
// root and the operations on tree items.

#include <algorithm>

#include <wx/dcclient.h>

#include "QORThemes/dpiscale.h"
#include "views/qortreelistctrl.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistitem.h"
#include "views/qortreelistmainwindow.h"

namespace {

// Keeps the tree of items under one root, where each id simply carries a node pointer that is cast
// back here. Parents hold their children in lists, and deletion runs from the leaves up. The
// current, shift and selected item pointers only refer to nodes, so they must be repaired before a
// node is freed. Changes to the tree set m_dirty, and SelectItem then lays the tree out again
// before it compares positions to select a range.
qorTreeListItem* ItemOf(const wxTreeItemId& id)
{
    return static_cast<qorTreeListItem*>(id.GetID());
}

}  // namespace

// Needs at least one column and no existing root; otherwise it returns an invalid id. The item
// gets one text per column, all empty except the main one.
wxTreeItemId qorTreeListMainWindow::AddRoot(const wxString& text, int image, int selectedImage, wxTreeItemData* data)
{
    wxCHECK_MSG(!m_root, wxTreeItemId(), "tree can have only one root");
    const int columns = m_owner->GetColumnCount();
    wxCHECK_MSG(columns, wxTreeItemId(), "Add column(s) before adding the root item");
    m_dirty = true;
    wxArrayString texts;
    for (int i = 0; i < columns; ++i)
        texts.Add(i == m_mainColumn ? text : wxString());
    m_root = new qorTreeListItem(this, nullptr, texts, image, selectedImage, data);
    if (data)
        data->SetId(m_root);
    // A hidden root offers no button to open it, so it is expanded at once to let its children
    // show.
    if (HasFlag(wxTR_HIDE_ROOT)) {
        m_root->SetHasPlus();
        m_root->Expand();
        m_currentItem = m_root->HasChildren() ? m_root->GetChildren().front() : nullptr;
    }
    wxClientDC dc(this);
    dc.SetFont(m_normalFont);
    m_lineHeight = qorTreeList::LineHeightForCharHeight(dc.GetCharHeight());
    return wxTreeItemId(m_root);
}

wxTreeItemId qorTreeListMainWindow::GetRootItem() const
{
    return wxTreeItemId(m_root);
}

// A virtual control stores no usable text in the nodes: the owner answers from the item's data
// instead.
wxString qorTreeListMainWindow::GetItemText(const wxTreeItemId& item, int column) const
{
    wxCHECK_MSG(item.IsOk(), wxString(), "invalid tree item");
    if (HasFlag(qorTLC_VIRTUAL))
        return m_owner->OnGetItemText(ItemOf(item)->GetData(), column);
    return ItemOf(item)->GetText(column);
}

wxString qorTreeListMainWindow::GetItemText(wxTreeItemData* item, int column) const
{
    wxCHECK_MSG(HasFlag(qorTLC_VIRTUAL), wxString(), "can be used only with virtual control");
    return m_owner->OnGetItemText(item, column);
}

// An item without children gives an invalid id, which callers can test with IsOk().
wxTreeItemId qorTreeListMainWindow::GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    wxCHECK_MSG(item.IsOk(), wxTreeItemId(), "invalid tree item");
    cookie = nullptr;
    qorTreeListItem* node = ItemOf(item);
    return node->HasChildren() ? wxTreeItemId(node->GetChildren().front()) : wxTreeItemId();
}

// Returns early for an item that is not expandable or already collapsed, so the event is sent only
// after a real change.
void qorTreeListMainWindow::Collapse(const wxTreeItemId& item)
{
    wxCHECK_RET(item.IsOk(), "invalid item in qorTreeListMainWindow::Collapse");
    qorTreeListItem* node = ItemOf(item);
    if (!node->HasPlus() || !node->IsExpanded())
        return;
    node->Collapse();
    m_dirty = true;
    SendEvent(wxEVT_TREE_ITEM_COLLAPSED);
}

void qorTreeListMainWindow::DeleteChildren(qorTreeListItem* item)
{
    auto& children = item->GetChildren();
    // DoDeleteItem removes the child from this same list, so the loop takes the last one afresh
    // each time instead of iterating.
    while (!children.empty())
        DoDeleteItem(children.back());
}

// The order matters: pointers to the item are repaired first, then its children go, then the event
// is sent while the item still exists, and only then is it unlinked and freed. A current item
// deeper in the subtree is repaired when the recursion reaches it.
void qorTreeListMainWindow::DoDeleteItem(qorTreeListItem* item)
{
    wxCHECK_RET(item, "invalid item for delete!");
    m_dirty = true;
    if (item == m_currentItem) {
        const int index = item->IndexInParent();
        wxCHECK_RET(index != -1, "index != (size_t)(-1)");
        auto& siblings = item->GetParent()->GetChildren();
        // The next sibling becomes current, or none after the last. Of three siblings, deleting
        // index 1 picks index 2; deleting index 2 gives null.
        m_currentItem = index + 1 < static_cast<int>(siblings.size()) ? siblings[index + 1] : nullptr;
    }
    if (item == m_shiftItem)
        m_shiftItem = nullptr;
    if (item == m_selectedItem) {
        m_selectedItem = m_currentItem;
        if (m_currentItem)
            SelectItem(wxTreeItemId(m_currentItem));
    }
    DeleteChildren(item);
    SendEvent(wxEVT_TREE_DELETE_ITEM, item);
    if (qorTreeListItem* parent = item->GetParent()) {
        auto& siblings = parent->GetChildren();
        siblings.erase(std::find(siblings.begin(), siblings.end(), item));
    }
    if (item == m_root)
        m_root = nullptr;
    delete item;
}

// Covers the item itself and its whole subtree, collapsed branches included, and forgets
// m_selectedItem when it passes it.
void qorTreeListMainWindow::UnselectAllChildren(qorTreeListItem* item)
{
    wxCHECK_RET(item, "invalid tree item");
    item->SetSelected(false);
    if (item == m_selectedItem)
        m_selectedItem = nullptr;
    for (qorTreeListItem* child : item->GetChildren())
        UnselectAllChildren(child);
}

// Selects in display order, parent before children, and stops at last; true tells the callers to
// stop too. With A expanded over B and C and last being B, A and B are selected and C is not
// reached. Children of a collapsed item are left out.
bool qorTreeListMainWindow::TagChildrenUntil(qorTreeListItem* item, qorTreeListItem* last)
{
    item->SetSelected(true);
    if (item == last)
        return true;
    if (!item->HasChildren() || !item->IsExpanded())
        return false;
    for (qorTreeListItem* child : item->GetChildren())
        if (TagChildrenUntil(child, last))
            return true;
    return false;
}

// Continues a range past the subtree of item: at each ancestor it tags the siblings that follow,
// then climbs. If A holds B and C, and D follows A, a range from B to D tags C first, then climbs
// to A's level and tags D.
bool qorTreeListMainWindow::TagNextChildren(qorTreeListItem* item, qorTreeListItem* last)
{
    qorTreeListItem* current = item;
    for (qorTreeListItem* parent = current->GetParent(); parent; current = parent, parent = parent->GetParent()) {
        const int index = current->IndexInParent();
        wxCHECK_MSG(index != -1, false, "index != (-1)");
        if ((parent->IsExpanded() && parent->HasChildren()) || (parent == m_root && HasFlag(wxTR_HIDE_ROOT))) {
            auto& siblings = parent->GetChildren();
            for (size_t i = index + 1; i < siblings.size(); ++i)
                if (TagChildrenUntil(siblings[i], last))
                    return true;
        }
    }
    // Here current is the topmost node; if last was not among the later siblings, the search
    // starts over from there.
    return TagChildrenUntil(current, last);
}

void qorTreeListMainWindow::LayoutTree()
{
    if (!m_root)
        return;
    const int scale = qorThemes::GetDpiScalePercent();
    wxClientDC dc(this);
    dc.SetFont(m_normalFont);
    const wxSize blank = dc.GetTextExtent(" ");
    // The line height can only grow here, so a larger one already set is kept.
    m_lineHeight = std::max(m_lineHeight, qorTreeList::LineHeightForCharHeight(blank.y));
    const int columnStart = m_owner->GetHeaderWindow()->GetModel().GetColumnStart(m_mainColumn);
    int y = 2;
    // The lambda takes itself as a parameter in order to recurse, which also requires the explicit
    // return type. Only shown items use up a line: with line height 20 they get y 2, 22, 42. A
    // hidden root takes none, and its children at depth 1 get no indent. Items under a collapsed
    // parent keep their old position.
    const auto place = [&](auto& self, qorTreeListItem* item, int depth) -> void {
        const bool hidden = item == m_root && HasFlag(wxTR_HIDE_ROOT);
        if (!hidden) {
            int x = columnStart + qorTreeList::Scaled(2, scale) + m_indent * (depth - 1) + m_button.width -
                    m_button.halfWidth;
            if (HasFlag(wxTR_LINES_AT_ROOT))
                x += qorTreeList::Scaled(5, scale);
            item->SetPosition(x, y, blank.x + 2);
            y += m_lineHeight;
        }
        if (item->IsExpanded())
            for (qorTreeListItem* child : item->GetChildren())
                self(self, child, depth + 1);
    };
    place(place, m_root, 0);
}

// With a different last item it selects the range between the two; with item alone it toggles that
// item; with neither it clears the selection. The changing event goes out before anything is
// touched, so a veto leaves the selection as it was.
bool qorTreeListMainWindow::SelectItem(const wxTreeItemId& itemId, const wxTreeItemId& lastId, bool unselectOthers)
{
    qorTreeListItem* item = ItemOf(itemId);
    qorTreeListItem* last = ItemOf(lastId);
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGING, m_owner->GetId());
    event.SetInt(m_currentColumn);
    event.SetOldItem(wxTreeItemId(m_currentItem));
    if (SendEvent(wxEVT_TREE_SEL_CHANGING, item, &event) && !event.IsAllowed())
        return false;
    bool cleared = false;
    if (unselectOthers) {
        if (HasFlag(wxTR_MULTIPLE) && m_root) {
            UnselectAllChildren(m_root);
            cleared = true;
        } else if (m_selectedItem) {
            m_selectedItem->SetSelected(false);
            m_selectedItem = nullptr;
        }
    }
    if (item && last && item != last) {
        // A range replaces the earlier selection even when unselectOthers is false.
        if (!cleared && m_root)
            UnselectAllChildren(m_root);
        if (m_dirty)
            LayoutTree();
        // Tagging runs downwards, so the item with the smaller y must be the start, whichever end
        // was given first. This is why a dirty tree is laid out beforehand.
        qorTreeListItem* from = last->GetY() < item->GetY() ? last : item;
        qorTreeListItem* to = from == last ? item : last;
        if (!TagChildrenUntil(from, to))
            TagNextChildren(from, to);
    } else if (item) {
        // In multiple mode with unselectOthers, everything was cleared above, so the toggle ends
        // up selecting.
        item->SetSelected(!item->IsSelected());
        if (unselectOthers)
            m_selectedItem = item->IsSelected() ? item : nullptr;
    } else if (!cleared && m_root) {
        UnselectAllChildren(m_root);
    }
    // Reuses the event with its item and old item; SendEvent only switches the type.
    SendEvent(wxEVT_TREE_SEL_CHANGED, nullptr, &event);
    return true;
}
