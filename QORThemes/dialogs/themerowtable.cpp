#include "QORThemes/dialogs/themerowtable.h"

#include "QORThemes/theme.h"

namespace qorThemes {

namespace {

using K = ThemeRowKind;

struct CategoryRows {
    ThemeCategory category;
    std::vector<ThemeRow> rows;
};

const std::vector<CategoryRows>& Table()
{
    static const std::vector<CategoryRows> table = {
        {{0, "Dockable Panes"},
         {
             {"Dockable Pane Background", K::Color, "ID_DOCKABLE_WINDOW_BACKGROUND"},
             {"Dockable Pane Text", K::Color, "ID_DOCKABLE_WINDOW_TEXT"},
             {"Dockable Pane Caption Background", K::Gradient, "ID_DOCKABLE_WINDOW_CAPTION_BACKGROUND_GRADIENT"},
             {"Dockable Pane Caption Text", K::Color, "ID_DOCKABLE_WINDOW_CAPTION_TEXT"},
             {"Dockable Pane Caption Button Icon", K::Color, "ID_DOCKABLE_WINDOW_CAPTION_BUTTON"},
             {"Dockable Pane Caption Button Background (Highlighted)", K::Color,
              "ID_DOCKABLE_WINDOW_CAPTION_BUTTON_HIGHLIGHT"},
             {"Dockable Pane Caption Button Background (Pressed)", K::Color,
              "ID_DOCKABLE_WINDOW_CAPTION_BUTTON_MOUSEDOWN"},
             {"Pane Divider Gradient", K::Gradient, "ID_APPLICATION_PANE_DIVIDER"},
             {"Splitter Window Divider", K::Color, "ID_SPLITTER_DIVIDER"},
             {"Hidden Dockable Pane Background", K::Gradient, "ID_DOCKABLE_WINDOW_HIDDEN_BACKGROUND"},
             {"Hidden Dockable Pane Text And Border", K::Color, "ID_DOCKABLE_WINDOW_HIDDEN_TEXT_AND_BORDER"},
             {"Dialog Text", K::Color, "ID_DIALOG_TEXT2"},
             {"Dialog Background", K::Color, "ID_DIALOG_BACKGROUND2"},
             {"Empty Application Background", K::Color, "ID_APPLICATION_BACKGROUND"},
             {"Matched String Text", K::MatchedStringText},
         }},
        {{1, "Tabs"},
         {
             {"File View Tabs Area Background", K::Gradient, "ID_GROUPTABS_BACKGROUND"},
             {"File Tabs Area Background", K::Gradient, "ID_FILETABS_BACKGROUND"},
             {"Output Tabs Area Background", K::Gradient, "ID_OUTPUTTABS_BACKGROUND"},
             {"Tab Background (Active)", K::Gradient, "ID_FILETAB_BACKGROUND_ACTIVE"},
             {"Tab Background (Inactive)", K::Gradient, "ID_FILETAB_BACKGROUND"},
             {"Tab Border", K::Color, "ID_FILETAB_BORDER_ACCENT"},
             {"Tab Text (Active)", K::Color, "ID_FILETAB_TEXT_ACTIVE"},
             {"Tab Text (Inactive)", K::Color, "ID_FILETAB_TEXT"},
             {"Tab Close Button", K::Color, "ID_FILETAB_BUTTON"},
             {"Tab Close Button Background (Highlighted)", K::Color, "ID_FILETAB_BUTTON_BACKGROUND_HIGHLIGHT"},
             {"Tab Close Button Background (Pressed)", K::Color, "ID_FILETAB_BUTTON_BACKGROUND_MOUSEDOWN"},
             {"Tab Control Buttons", K::Color, "ID_FILETAB_CONTROLBUTTONS"},
             {"Tab Control Buttons Background (Highlighted)", K::Color,
              "ID_FILETAB_CONTROLBUTTONS_BACKGROUND_HIGHLIGHT"},
             {"Tab Control Buttons Background (Pressed)", K::Color, "ID_FILETAB_CONTROLBUTTONS_BACKGROUND_MOUSEDOWN"},
         }},
        {{2, "Toolbars"},
         {
             {"Toolbar Background", K::Gradient, "ID_TOOLBAR_GRADIENT"},
             {"Toolbar Text", K::Color, "ID_MENU_TOP_LEVEL_TEXT"},
             {"Toolbar Text (Disabled)", K::Color, "ID_MENU_TOP_LEVEL_TEXT_DISABLED"},
             {"Toolbar Separator", K::Color, "ID_MENU_SEPARATOR"},
             {"Toolbar Button Background (Highlighted)", K::Color, "ID_MENU_ITEM_BACKGROUND_HIGHLIGHT"},
             {"Toolbar Button Background (Pressed)", K::Color, "ID_MENU_ITEM_CHECKED_BACKGROUND_HIGHLIGHT"},
             {"Toolbar Button Background (Toggled)", K::Color, "ID_MENU_ITEM_CHECKED_BACKGROUND_TOGGLE"},
             {"Toolbar Button Border (Highlighted)", K::Color, "ID_MENU_ITEM_BORDER_HIGHLIGHT"},
             {"Toolbar Button Border (Toggled)", K::Color, "ID_MENU_ITEM_BORDER_TOGGLE"},
             {"Toolbar Gripper", K::Color, "ID_TOOLBAR_GRIPPER"},
             {"Toolbar Gripper Shadow", K::Color, "ID_TOOLBAR_GRIPPER_SHADOW"},
             {"Toolbar Dropdown Button Background", K::Gradient, "ID_TOOLBAR_CUSTOMIZE_BUTTON_GRADIENT"},
             {"Toolbar Dropdown Button Background (Highlighted)", K::Gradient,
              "ID_TOOLBAR_CUSTOMIZE_BUTTON_GRADIENT_HIGHLIGHT"},
             {"Toolbar Dropdown Button Icon", K::Color, "ID_TOOLBAR_CUSTOMIZE_BUTTON_ICON"},
         }},
        {{3, "Controls"},
         {
             {"Button Background", K::Gradient, "ID_BUTTON_BACKGROUND_GRADIENT"},
             {"Button Background (Pressed)", K::Gradient, "ID_BUTTON_BACKGROUND_GRADIENT_CHECKED"},
             {"Button Text", K::Color, "ID_BUTTON_TEXT"},
             {"Button Text (Pressed)", K::Color, "ID_BUTTON_TEXT_CHECKED"},
             {"Button Border", K::Color, "ID_BUTTON_BORDER"},
             {"Button Border (Pressed)", K::Color, "ID_BUTTON_BORDER_CLICKED"},
             {"Input Field Background", K::Color, "ID_TEXTCONTROL_BACKGROUND"},
             {"Input Field Text", K::Color, "ID_TEXTCONTROL_TEXT"},
             {"Highlighted List/Tree Control Item", K::EditorPair, nullptr, &EditorColors::highlightedControlItem},
             {"Highlighted List/Tree Control Item (Inactive)", K::EditorPair, nullptr,
              &EditorColors::highlightedControlItemInactive},
             {"Status Bar Background", K::Gradient, "ID_STATUSBAR_GRADIENT"},
             {"Status Bar Separator", K::Color, "ID_STATUSBAR_SEPARATOR"},
             {"Status Bar Text", K::Color, "ID_STATUSBAR_TEXT"},
             {"List Control Header Background", K::Gradient, "ID_HEADER_BACKGROUND_GRADIENT"},
             {"List Control Header Text", K::Color, "ID_HEADER_TEXT"},
             {"List Control Header Column Separator", K::Color, "ID_HEADER_BORDER"},
             {"Scroll Bar Knob", K::Color, "ID_SCROLLBAR_KNOB"},
             {"Scroll Bar Knob (Highlighted)", K::Color, "ID_SCROLLBAR_KNOB_HIGHLIGHTED"},
             {"Scroll Bar Background", K::Color, "ID_SCROLLBAR_BACKGROUND"},
             {"Focus Rectangle", K::Color, "ID_FOCUS_RECTANGLE"},
         }},
        {{5, "Menus"},
         {
             {"Main menu background gradient", K::Gradient, "ID_MENU_BAR_BACKGROUND_GRADIENT"},
             {"Main menu background (active)", K::Color, "ID_MENU_TOP_LEVEL_BACKGROUND_ACTIVE"},
             {"Main menu text", K::Color, "ID_MENU_TOP_LEVEL_TEXT"},
             {"Main menu text (active)", K::Color, "ID_MENU_TOP_LEVEL_TEXT_ACTIVE"},
             {"Separator", K::Color, "ID_MENU_SEPARATOR"},
             {"Drop-down menu background", K::Color, "ID_MENU_BACKGROUND"},
             {"Drop-down menu border", K::Color, "ID_MENU_BORDER"},
             {"Drop-down menu text", K::Color, "ID_MENU_TEXT"},
             {"Drop-down menu text (disabled)", K::Color, "ID_MENU_TEXT_DISABLED"},
             {"Menu item text (highlighted)", K::Color, "ID_MENU_ITEM_TEXT_HIGHLIGHT"},
             {"Menu item background (highlighted)", K::Color, "ID_MENU_ITEM_BACKGROUND_HIGHLIGHT"},
             {"Menu item border (highlighted)", K::Color, "ID_MENU_ITEM_BORDER_HIGHLIGHT"},
             {"Checked item background", K::Color, "ID_MENU_ITEM_CHECKED_BACKGROUND"},
             {"Checked item background (highlighted)", K::Color, "ID_MENU_ITEM_CHECKED_BACKGROUND_HIGHLIGHT"},
             {"Checked item border", K::Color, "ID_MENU_ITEM_CHECKED_BORDER"},
             {"Checked item border (highlighted)", K::Color, "ID_MENU_ITEM_CHECKED_BORDER_HIGHLIGHT"},
         }},
        {{4, "Text Editor"},
         {
             {"Active Line", K::EditorPair, nullptr, &EditorColors::activeLine},
             {"Bookmarks", K::EditorColor, nullptr, nullptr, &EditorColors::bookmarks},
             {"Brace Highlight", K::EditorPair, nullptr, &EditorColors::braceHighlight},
             {"Column Marker", K::EditorColor, nullptr, nullptr, &EditorColors::columnMarkers},
             {"Folding Controls", K::EditorPair, nullptr, &EditorColors::foldingControls},
             {"Highlight All", K::EditorPair, nullptr, &EditorColors::highlightAll},
             {"Plain Text", K::EditorPair, nullptr, &EditorColors::text},
             {"Ruler, Line Number, Column", K::EditorPair, nullptr, &EditorColors::lineNumbersAndRuler},
             {"Selected Text", K::EditorPair, nullptr, &EditorColors::selectedText},
             {"Spaces, Tabs, Line Ends", K::EditorColor, nullptr, nullptr, &EditorColors::spacesTabsLineTerminators},
         }},
    };
    return table;
}

// The text editor's colours belong to the editor host; the matched text of
// result lists to this program.
constexpr int kEditorCategory = 4;
constexpr int kEditorHost = 0;
constexpr int kSearchHost = 2;

}  // namespace

std::vector<ThemeCategory> GetThemeCategories(int hostKind)
{
    std::vector<ThemeCategory> categories;
    for (const CategoryRows& entry : Table())
        if (entry.category.id != kEditorCategory || hostKind == kEditorHost)
            categories.push_back(entry.category);
    return categories;
}

std::vector<const ThemeRow*> GetThemeRows(int category, int hostKind)
{
    std::vector<const ThemeRow*> rows;
    for (const CategoryRows& entry : Table())
        if (entry.category.id == category)
            for (const ThemeRow& row : entry.rows)
                if (row.kind != ThemeRowKind::MatchedStringText || hostKind == kSearchHost)
                    rows.push_back(&row);
    return rows;
}

ThemeRowColors ResolveThemeRow(Theme& theme, const ThemeRow& row)
{
    WindowColors& window = theme.windowColors;
    switch (row.kind) {
    case ThemeRowKind::Color: {
        const auto found = window.colorsById.find(row.id);
        return found == window.colorsById.end() ? ThemeRowColors{} : ThemeRowColors{&found->second->color};
    }
    case ThemeRowKind::Gradient: {
        const auto found = window.gradientsById.find(row.id);
        if (found == window.gradientsById.end())
            return {};
        return {&found->second->start, &found->second->finish};
    }
    case ThemeRowKind::MatchedStringText:
        return {&window.matchedStringText.foreground, &window.matchedStringText.background};
    case ThemeRowKind::EditorPair: {
        ColorBgFg& pair = theme.editorColors.*row.pair;
        return {&pair.foreground, &pair.background};
    }
    case ThemeRowKind::EditorColor:
        return {&(theme.editorColors.*row.color)};
    }
    return {};
}

}  // namespace qorThemes
