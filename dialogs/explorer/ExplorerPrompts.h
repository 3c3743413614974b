#pragma once

// The explorer's pop-up menus and the questions and messages of its delete
// command. The program shows the toolkit's menus and message boxes; tests put
// a scripted user in their place.

#include <wx/arrstr.h>

#include "dialogs/explorer/ExplorerMenus.h"

class wxWindow;

class ExplorerPrompts {
public:
    virtual ~ExplorerPrompts() = default;
    // Pops the menu up at the mouse; a chosen entry reaches `owner` as a menu
    // command with the entry's id.
    virtual void ShowContextMenu(wxWindow* owner, const ExplorerMenu& menu) = 0;
    // True when the user agrees to delete the paths for good.
    virtual bool ConfirmDelete(wxWindow* parent, const wxArrayString& paths) = 0;
    virtual void ShowDeleteErrors(wxWindow* parent, const wxString& errors) = 0;
};

// Replaces the prompts; null brings back the toolkit's.
void SetExplorerPrompts(ExplorerPrompts* prompts);
ExplorerPrompts& GetExplorerPrompts();

// Asks once, then deletes every path for good, a link itself and never what
// it points to; the failures are shown in one message. 0 when the user
// agreed and every path went, else 1.
int DeletePermanently(wxWindow* parent, const wxArrayString& paths);
