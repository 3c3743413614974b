/*
 * Shows the explorer's menus and delete messages through wxWidgets and runs the permanent delete
 * on top of them. DeletePermanently asks first, hands the paths to DeletePathsPermanently and
 * reports what failed. It reaches the user through GetExplorerPrompts, which gives the replacement
 * when one is set and the toolkit's prompts otherwise.
 */
#include "dialogs/explorer/ExplorerPrompts.h"

#include <memory>

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "QORThemes/wx/appimagelists.h"
#include "commands/CommandIds.h"
#include "dialogs/explorer/EntryOperations.h"

namespace {

class ToolkitPrompts : public ExplorerPrompts {
public:
    void ShowContextMenu(wxWindow* owner, const ExplorerMenu& entries) override
    {
        wxMenu menu;
        for (const ExplorerMenuEntry& entry : entries) {
            switch (entry.kind) {
            case ExplorerMenuEntry::Separator:
                menu.AppendSeparator();
                break;
            case ExplorerMenuEntry::Check:
                menu.AppendCheckItem(entry.id, wxGetTranslation(entry.text))->Check(entry.checked);
                break;
            case ExplorerMenuEntry::Normal: {
                // The bitmap goes in before Append, since wxGTK wants an item's image in place
                // when the item joins its menu. From Append on, the menu owns the item.
                auto* item = new wxMenuItem(&menu, entry.id, wxGetTranslation(entry.text));
                if (entry.id == ExplorerDelete)
                    SetMenuItemCommandBitmap(item, ID_FILE_DELETE);
                menu.Append(item);
                break;
            }
            }
        }
        // PopupMenu returns once the menu is closed, so the menu can live on the stack.
        owner->PopupMenu(&menu);
    }

    bool ConfirmDelete(wxWindow* parent, const wxArrayString& paths) override
    {
        const wxString question =
            paths.size() == 1
                ? wxString::Format(_("Are you sure you want to delete \"%s\" permanently?"), paths[0])
                : wxString::Format(_("Are you sure you want to delete these %d items permanently?"),
                                   static_cast<int>(paths.size()));
        wxMessageDialog dialog(parent, question, _("Delete"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        return dialog.ShowModal() == wxID_YES;
    }

    void ShowDeleteErrors(wxWindow* parent, const wxString& errors) override
    {
        wxMessageDialog dialog(parent, _("These items could not be deleted:") + "\n" + errors, _("Delete"),
                               wxOK | wxICON_ERROR);
        dialog.ShowModal();
    }
};

// Not owned: whoever sets it keeps the object alive until another one, or null, takes its place.
ExplorerPrompts* g_prompts = nullptr;

}  // namespace

void SetExplorerPrompts(ExplorerPrompts* prompts)
{
    g_prompts = prompts;
}

ExplorerPrompts& GetExplorerPrompts()
{
    static ToolkitPrompts toolkit;
    return g_prompts != nullptr ? *g_prompts : toolkit;
}

int DeletePermanently(wxWindow* parent, const wxArrayString& paths)
{
    // An empty list asks nothing and gives 1, the same result as a refusal.
    if (paths.empty() || !GetExplorerPrompts().ConfirmDelete(parent, paths))
        return 1;
    wxString errors;
    if (DeletePathsPermanently(paths, errors))
        return 0;
    GetExplorerPrompts().ShowDeleteErrors(parent, errors);
    return 1;
}
