// The main frame's menu bar, built from its menu configuration.

#include <wx/menu.h>

#include "QORThemes/theme_library.h"
#include "commands/CommandIdNames.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"

namespace {

constexpr int kFirstThemeItem = 32000;
constexpr int kLastThemeItem = 32024;

}  // namespace

wxMenu* ovMain::BuildMenu(const MenuStructList* list)
{
    auto* menu = new wxMenu;
    if (list == nullptr)
        return menu;
    for (const auto& node : *list) {
        if (!node)
            continue;
        const int id = LookupCommandId(node->idName);
        if (id == ID_VIEW_TOOLBAR1) {
            FillToolbarsMenu(menu);
            m_toolbarsMenu = menu;
            break;
        }
        const wxString label = node->label.empty() ? wxString() : wxGetTranslation(node->label);
        if (node->kind == "Item") {
            if (label.empty())
                continue;
            const wxItemKind kind = node->style == 'C' ? wxITEM_CHECK : node->style == 'R' ? wxITEM_RADIO : wxITEM_NORMAL;
            menu->Append(id, label, wxString(), kind);
        } else if (node->kind == "Sep") {
            menu->AppendSeparator();
        } else if (node->kind == "Menu") {
            menu->AppendSubMenu(BuildMenu(node->children.get()), label);
        }
    }
    return menu;
}

void ovMain::FillToolbarsMenu(wxMenu* menu)
{
    int id = ID_VIEW_TOOLBAR1;
    for (const wxString& name : GetToolbarNames())
        menu->AppendCheckItem(id++, name);
    menu->AppendSeparator();
    const int sizes[] = {ID_TOOLBAR_SIZE16, ID_TOOLBAR_SIZE24, ID_TOOLBAR_SIZE32};
    const char* labels[] = {"Small Icons", "Normal Icons", "Large Icons"};
    const int current = ovConfig::Get()->GetOtherToolbarImageSizeType();
    // Check items, as in the toolbar's own menu: a GTK radio group cannot
    // show none of its items on, as the sizes 3 and 5 ask.
    for (int i = 0; i < 3; ++i)
        menu->AppendCheckItem(sizes[i], wxGetTranslation(labels[i]))->Check(i == current);
}

void ovMain::BuildMenuBar()
{
    wxMenuBar* old = GetMenuBar();
    SetMenuBar(nullptr);
    delete old;
    m_toolbarsMenu = nullptr;
    const MenuStructList& menus = m_menuConfig.GetMenus();
    if (menus.empty())
        return;
    auto* bar = new wxMenuBar;
    for (const auto& node : menus)
        if (node)
            bar->Append(BuildMenu(node->children.get()), wxGetTranslation(node->label));
    SetMenuBar(bar);
    AddThemesToMenuBar();
}

void ovMain::AddThemesToMenuBar()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    wxMenu* holder = nullptr;
    wxMenuItem* manage = bar->FindItem(ID_VIEW_THEMES_MANAGE_THEMES, &holder);
    if (manage == nullptr || holder == nullptr)
        return;
    // Only the menu's own items: Delete takes no item of a sub-menu, so a
    // look-up that went into one would find the same item for ever.
    for (int id = kFirstThemeItem; id <= kLastThemeItem; ++id)
        while (holder->FindChildItem(id) != nullptr)
            holder->Delete(id);
    qorThemes::ThemeLibrary* library = qorThemes::ThemeLibrary::Get();
    if (library == nullptr)
        return;
    int id = kFirstThemeItem;
    for (auto entry = library->begin(); entry != library->end() && id <= kLastThemeItem; ++entry)
        holder->AppendCheckItem(id++, wxString::FromUTF8((*entry)->name));
}
