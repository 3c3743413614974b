/*
 * Stores one node's texts, images, state and last laid-out position, and links it to its parent
 * and children by raw pointers. The node does no painting, event sending or deleting of its own;
 * the window that owns the tree does that and must empty the child list before it deletes a node.
 */
#pragma once

// A node of the tree-list control's item tree. The program creates only
// the hidden root; the rows it shows are virtual.

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/treebase.h>

class qorTreeListMainWindow;

class qorTreeListItem {
public:
    qorTreeListItem(qorTreeListMainWindow* owner, qorTreeListItem* parent, const wxArrayString& texts, int image,
                    int selectedImage, wxTreeItemData* data);
    ~qorTreeListItem();
    // A copy would share the raw child pointers and end in double deletion, so copying is ruled
    // out.
    qorTreeListItem(const qorTreeListItem&) = delete;
    qorTreeListItem& operator=(const qorTreeListItem&) = delete;

    qorTreeListMainWindow* GetOwner() const { return m_owner; }
    qorTreeListItem* GetParent() const { return m_parent; }
    // Hands out the list itself, so a change made through it shows at once in HasChildren() and
    // HasPlus().
    std::vector<qorTreeListItem*>& GetChildren() { return m_children; }
    bool HasChildren() const { return !m_children.empty(); }
    // The index among the parent's children, -1 for none.
    int IndexInParent() const;

    wxString GetText(int column) const;
    wxTreeItemData* GetData() const { return m_data; }
    int GetImage(bool selected) const { return selected ? m_selectedImage : m_image; }

    bool IsExpanded() const { return !m_collapsed; }
    void Expand() { m_collapsed = false; }
    void Collapse() { m_collapsed = true; }
    // True for a node with children even after SetHasPlus(false); the flag matters only while
    // there are none.
    bool HasPlus() const { return m_hasPlus || HasChildren(); }
    void SetHasPlus(bool hasPlus = true) { m_hasPlus = hasPlus; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_width; }
    void SetPosition(int x, int y, int width)
    {
        m_x = x;
        m_y = y;
        m_width = width;
    }

private:
    qorTreeListMainWindow* m_owner;
    qorTreeListItem* m_parent;
    std::vector<qorTreeListItem*> m_children;  // owned; deleted by the window, last first
    wxArrayString m_texts;
    int m_image;
    int m_selectedImage;
    wxTreeItemData* m_data;  // the caller's
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    // A new node starts collapsed until Expand() is called.
    bool m_collapsed = true;
    bool m_selected = false;
    bool m_hasPlus = false;
};
