// The main frame's toolbars, filled from their definitions.

#include <map>
#include <tuple>

#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "QORThemes/wx/appimagelists.h"
#include "QORThemes/wx/ovtransparentstatictext.h"
#include "QORThemes/wx/qorauitoolbar.h"
#include "commands/CommandIdNames.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"
#include "util/qorImageList.h"

// Turns toolbar definitions into live controls, offers a context menu for icon size and hiding,
// and rebuilds the toolbar panes when the size changes. The icon size is read from ovConfig while
// a toolbar is filled and its bitmaps are fixed then, so a new size needs the remove-and-create
// cycle at the end. Filling only appends: null items are skipped, an item of an unknown kind adds
// nothing, and what the toolbar already holds stays.
void ovMain::FillToolbar(qorThemes::qorAuiToolBar* toolbar, const ToolbarStruct& definition)
{
    const int size = GetIconSizeIndex(ovConfig::Get()->GetOtherToolbarImageSizeType());
    for (const auto& [position, item] : definition.items) {
        if (!item)
            continue;
        wxString idName = item->idName;
        wxString text = item->description;
        // The swap happens only when the first editor is absent and the studio is present; with
        // neither installed the item keeps its own command. It changes local copies before the id
        // lookup, so id, image and text all follow the substitute while the definition stays as it
        // was.
        if (item->kind == "Button" && idName.IsSameAs("ID_OPEN_IN_BN", false) && !m_editorInstalled &&
            m_editorStudioInstalled) {
            idName = "ID_OPEN_IN_CV";
            text = _("Open in Cavendra");
        }
        const int id = LookupCommandId(idName);
        wxBitmap normal;
        wxBitmap disabled;
        const int image = FindCommandImageIndex(id);
        // A negative index means the command has no image: both bitmaps stay empty and the item is
        // still added.
        if (image >= 0) {
            normal = GetCommandImageList(0, size)->GetBitmap(image);
            disabled = GetCommandImageList(1, size)->GetBitmap(image);
        }
        if (item->kind == "Button") {
            // Only a Button is dropped when its id is 0; the other kinds are added whatever the
            // lookup gives.
            if (id != 0)
                toolbar->AddTool(id, text, normal, disabled, wxITEM_NORMAL, text, wxString(), nullptr);
        } else if (item->kind == "Check") {
            toolbar->AddTool(id, text, normal, disabled, wxITEM_CHECK, text, text, nullptr);
        } else if (item->kind == "Radio") {
            toolbar->AddTool(id, text, normal, disabled, wxITEM_RADIO, text, wxString(), nullptr);
        } else if (item->kind == "Sep") {
            toolbar->AddSeparator();
        } else if (item->kind == "Static" || item->kind == "StaticBold") {
            auto* label = new ovTransparentStaticText(toolbar, id, text, wxDefaultPosition, wxDefaultSize, 0,
                                                      "staticText");
            if (item->kind == "StaticBold")
                label->SetFont(toolbar->GetFont().Bold());
            toolbar->AddControl(label, wxString());
        } else if (item->kind == "Combo") {
            toolbar->AddControl(new wxComboBox(toolbar, id, wxString(), wxDefaultPosition, wxSize(250, -1), 0,
                                               nullptr, 0, wxDefaultValidator, "comboBox"),
                                wxString());
        } else if (item->kind == "Edit") {
            // Without wxTE_PROCESS_ENTER the control would send no text-enter event when Enter is
            // pressed.
            toolbar->AddControl(new wxTextCtrl(toolbar, id, wxString(), wxDefaultPosition, wxSize(250, -1),
                                               wxTE_PROCESS_ENTER, wxDefaultValidator, "text"),
                                wxString());
        }
    }
}

// The caller owns the returned menu and must delete it.
wxMenu* ovMain::MakeToolbarContextMenu(const wxString& toolbarName)
{
    auto* menu = new wxMenu;
    // Both arrays are indexed by the configured size type, so their order must match its values 0
    // to 2.
    const int sizes[] = {ID_TOOLBAR_SIZE16, ID_TOOLBAR_SIZE24, ID_TOOLBAR_SIZE32};
    const char* labels[] = {"Small Icons", "Normal Icons", "Large Icons"};
    const int current = ovConfig::Get()->GetOtherToolbarImageSizeType();
    // 3 and 5 check none of the three; any other unknown value checks the
    // first. A GTK radio group always has one item on, so the three are check
    // items, of which this menu turns on at most one.
    const int checked = current >= 0 && current <= 2 ? current : current == 3 || current == 5 ? -1 : 0;
    // A stored 1 checks Normal Icons, 4 falls back to index 0 and checks Small Icons, and 3 gives
    // -1, which no index equals.
    for (int i = 0; i < 3; ++i)
        menu->AppendCheckItem(sizes[i], wxGetTranslation(labels[i]))->Check(i == checked);
    menu->AppendSeparator();
    // The help string carries the bare toolbar name, free of the translated prefix in the label.
    menu->Append(2, _("Hide Toolbar - ") + toolbarName, toolbarName);
    return menu;
}

void ovMain::ShowToolbarContextMenu(wxWindow* toolbar)
{
    if (toolbar == nullptr)
        return;
    // PopupMenu does not take ownership, so the pointer keeps the menu alive until the popup
    // returns and then frees it.
    std::unique_ptr<wxMenu> menu(MakeToolbarContextMenu(toolbar->GetName()));
    toolbar->PopupMenu(menu.get());
}

void ovMain::HandleToolbarIconSize()
{
    // Docking places are copied by value under the definition's name, because the panes they come
    // from are removed before the places are used. The order is direction, layer, row, position;
    // all four are ints, so the compiler would not catch a swap.
    std::map<wxString, std::tuple<int, int, int, int>> places;
    for (const auto& [name, definition] : m_toolbarConfig.GetToolbarDefs()) {
        if (!definition || definition->toolbar == nullptr)
            continue;
        const wxAuiPaneInfo& pane = m_manager.GetPane(definition->toolbar);
        // A hidden toolbar is not recorded, so it keeps whatever state CreateToolbarPanes gives
        // it.
        if (pane.IsOk() && pane.IsShown())
            places[name] = {pane.dock_direction, pane.dock_layer, pane.dock_row, pane.dock_pos};
    }
    RemoveToolbarPanes();
    CreateToolbarPanes();
    for (const auto& [name, place] : places) {
        // The lookup is by name, so a place is restored only if the new pane is registered under
        // the same name as its definition; otherwise it is skipped.
        wxAuiPaneInfo& pane = m_manager.GetPane(name);
        if (!pane.IsOk() || pane.window == nullptr)
            continue;
        const auto [direction, layer, row, position] = place;
        pane.Show().Direction(direction).Layer(layer).Row(row).Position(position);
        wxLogDebug("%d, %d, %d", layer, row, position);
    }
    // Changes to pane info show on screen only after Update, so one call after the loop lays out
    // all the restored panes together.
    m_manager.Update();
}
