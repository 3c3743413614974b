/*
 * Implements the tree node's lookups, which answer -1 or an empty string instead of failing, and
 * its teardown check.
 */
#include "views/qortreelistitem.h"

#include <algorithm>

#include <wx/debug.h>

qorTreeListItem::qorTreeListItem(qorTreeListMainWindow* owner, qorTreeListItem* parent, const wxArrayString& texts,
                                 int image, int selectedImage, wxTreeItemData* data)
    : m_owner(owner), m_parent(parent), m_texts(texts), m_image(image), m_selectedImage(selectedImage), m_data(data)
{
}

qorTreeListItem::~qorTreeListItem()
{
    // The child pointers are raw and are not deleted here, so children still listed at this point
    // would leak.
    wxASSERT_MSG(m_children.empty(), "please call DeleteChildren() before destructor");
}

// Searches the siblings one by one, so the cost grows with their number.
int qorTreeListItem::IndexInParent() const
{
    if (!m_parent)
        return -1;
    const auto& siblings = m_parent->m_children;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

wxString qorTreeListItem::GetText(int column) const
{
    return column >= 0 && column < static_cast<int>(m_texts.size()) ? m_texts[column] : wxString();
}
