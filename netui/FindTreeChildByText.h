#pragma once

#include <wx/treectrl.h>

// The first direct child of `parent` whose label is `text` exactly; an
// invalid id when none is.
wxTreeItemId FindTreeChildByText(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text);
