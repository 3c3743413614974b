#pragma once

// The pages, messages and menu the sibling-tool commands show. The program
// shows the toolkit's windows; tests put a scripted user in their place.

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxMenu;
class wxWindow;

class SiblingToolPrompts {
public:
    virtual ~SiblingToolPrompts() = default;
    // The page telling that a tool is not installed: `page` is a file path.
    virtual void ShowNotInstalledPage(wxWindow* parent, const wxString& title, const wxString& page,
                                      const wxSize& size) = 0;
    virtual void ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style) = 0;
    // The notice after files went to the shredder's queue; true when the
    // user asked not to see it again.
    virtual bool ShowShredNotice(wxWindow* parent) = 0;
    // Pops `menu` up at `position` of `parent`; a chosen entry reaches the
    // parent as its menu command.
    virtual void PopupMenu(wxWindow* parent, wxMenu& menu, const wxPoint& position) = 0;
};

// Replaces the prompts; null brings back the toolkit's.
void SetSiblingToolPrompts(SiblingToolPrompts* prompts);
SiblingToolPrompts& GetSiblingToolPrompts();
