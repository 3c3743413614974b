/*
 * Turns menu entries into a toolkit menu, submenus by recursion, and shows it or hands it to the
 * hook. The hook is one static shared by all callers.
 */
#include "views/MenuFromModel.h"

#include <wx/window.h>

namespace {

std::function<void(wxWindow*, wxMenu&)>& PopupHook()
{
    static std::function<void(wxWindow*, wxMenu&)> hook;
    return hook;
}

}  // namespace

std::unique_ptr<wxMenu> MakeMenu(const std::vector<MenuEntry>& entries)
{
    auto menu = std::make_unique<wxMenu>();
    for (const MenuEntry& entry : entries) {
        if (!entry.present)
            continue;
        wxMenuItem* item = nullptr;
        switch (entry.type) {
        case MenuEntry::Separator:
            menu->AppendSeparator();
            // A separator has no item to enable, so it skips the end of the loop.
            continue;
        case MenuEntry::Submenu:
            // The parent menu takes ownership of the submenu, hence the release.
            item = menu->AppendSubMenu(MakeMenu(entry.submenu).release(), entry.label, wxString());
            break;
        case MenuEntry::Check:
            item = menu->AppendCheckItem(entry.id, entry.label, wxString());
            item->Check(entry.checked);
            break;
        case MenuEntry::Command:
            item = menu->Append(entry.id, entry.label, wxString());
            break;
        }
        item->Enable(entry.enabled);
    }
    return menu;
}

void PopupMenuModel(wxWindow* window, const std::vector<MenuEntry>& entries)
{
    const std::unique_ptr<wxMenu> menu = MakeMenu(entries);
    // The menu dies when this function returns, so a hook must not keep the reference.
    if (PopupHook())
        PopupHook()(window, *menu);
    else
        window->PopupMenu(menu.get());
}

void SetPopupMenuHook(std::function<void(wxWindow*, wxMenu&)> hook)
{
    PopupHook() = std::move(hook);
}
