#include "commands/CommandTable.h"

#include <wx/translation.h>

#include "commands/CommandIds.h"

namespace {

#define OV_NAMED(name) wxS(#name), name
#define OV_NO_KEYS " ", " ", " ", " ", " "
#define OV_THEME_ROW(name) {OV_NAMED(name), "", wxTRANSLATE("View"), "", OV_NO_KEYS, "M", "999999", "", ""}

// The rows in English. Fields: idName, id, description, menuName, kind, the
// five shortcuts, styleFlags, iconIndex, toolTip, menuLabel.
const CommandDescriptor kEnglishRows[] = {
    {OV_NAMED(ID_FIRST_COMMAND), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(CG_ID_VIEW_OUTPUTWINDOW), wxTRANSLATE("Output window"), wxTRANSLATE("View"), "Check", OV_NO_KEYS, "C", "143", "", "O&utput Window"},
    {OV_NAMED(ID_ABOUT), "", "", "Button", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_ANY), "", "", "Button", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_APP_ABOUT), wxTRANSLATE("About"), wxTRANSLATE("Help"), "Button", OV_NO_KEYS, "M", "999999", "", "&About..."},
    {OV_NAMED(ID_APP_EXIT), wxTRANSLATE("Exit"), wxTRANSLATE("File"), "Button", "Ctrl+Q", "Ctrl+Q", "Ctrl+Q", "Ctrl+X,Ctrl+C", "Cmd+Q", "M", "24", "Exit", "E&xit"},
    {OV_NAMED(ID_BROWSER), wxTRANSLATE("Show File in Default Browser"), wxTRANSLATE("Window"), "", OV_NO_KEYS, "M", "137", "", ""},
    {OV_NAMED(ID_CONTEXT_HELP), "", wxTRANSLATE("Help"), "", " ", " ", " ", " ", "Cmd+?", "M", "484", "", ""},
    {OV_NAMED(ID_EDIT_PATH), "", "", "Edit", OV_NO_KEYS, "WE", "40", "", ""},
    {OV_NAMED(ID_BROWSE_FOLDER_PATH), wxTRANSLATE("Folder Path"), wxTRANSLATE("Search"), "Button", "Ctrl+G", "Ctrl+G", "Ctrl+G", "Alt+X", "Cmd+L", "M", "45", "", "&Goto..."},
    {OV_NAMED(ID_BROWSE_FTP_PATH), wxTRANSLATE("FTP Path"), wxTRANSLATE("Search"), "Button", OV_NO_KEYS, "M", "42", "", "Find &In Files..."},
    {OV_NAMED(ID_FILE_DELETE), wxTRANSLATE("Delete File"), wxTRANSLATE("File"), "", OV_NO_KEYS, "M", "17", "", ""},
    {OV_NAMED(ID_FIND_WHAT), wxTRANSLATE("Find files"), wxTRANSLATE("File"), "Button", "Ctrl+W", "Ctrl+W", "Ctrl+F4", "Ctrl+X,K", "Cmd+W", "R", "2", "", "Find &Files"},
    {OV_NAMED(ID_FIND_DUPLICATE), wxTRANSLATE("Find duplicates"), wxTRANSLATE("File"), "Button", "Ctrl+S", "Ctrl+S", "Ctrl+S", "Ctrl+X,Ctrl+S", "Cmd+S", "R", "3", "", "Find &Duplicates"},
    {OV_NAMED(ID_FILE_SAVE_RESULT), wxTRANSLATE("Save result"), wxTRANSLATE("File"), "Button", "Ctrl+S", "Ctrl+S", "Ctrl+S", "Ctrl+X,Ctrl+S", "Cmd+S", "M", "4", "", "&Save Result"},
    {OV_NAMED(ID_FILE_PRINT), wxTRANSLATE("Print"), wxTRANSLATE("File"), "Button", "Ctrl+P", "Ctrl+P", "Ctrl+P", "Ctrl+P", "Cmd+P", "M", "20", "", "&Print Result"},
    {OV_NAMED(ID_FILE_PRINT_PREVIEW), wxTRANSLATE("Print preview"), wxTRANSLATE("File"), "", OV_NO_KEYS, "M", "21", "", "Print Prev&iew"},
    {OV_NAMED(ID_HELP_INDEX), wxTRANSLATE("Index"), wxTRANSLATE("Help"), "Button", "F1", "F1", "F1", "F1", "F1", "M", "130", "", "&Index"},
    {OV_NAMED(ID_PRJFRAME), wxTRANSLATE("File tree view"), wxTRANSLATE("View"), "Check", "Ctrl+T", "Ctrl+T", "Ctrl+U", "Ctrl+T", "XCtrl+T", "C", "164", "", "&File View"},
    {OV_NAMED(ID_VIEW_STATUS_BAR), wxTRANSLATE("Status Bar"), wxTRANSLATE("View"), "", OV_NO_KEYS, "C", "50", "", "&Status Bar"},
    {OV_NAMED(ID_VIEW_TOOLBAR1), wxTRANSLATE("Toolbar1"), wxTRANSLATE("View"), "", OV_NO_KEYS, "M", "999999", "", "Toolbar&1"},
    {OV_NAMED(ID_VIEW_TOOLBARN), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_VIEW_THEMES_MANAGE_THEMES), wxTRANSLATE("Theme Manager"), wxTRANSLATE("View"), "Button", OV_NO_KEYS, "M", "999999", "", "T&heme Manager"},
    {OV_NAMED(ID_UP), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_DOWN), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_SEPARATOR), wxTRANSLATE("Separator"), wxTRANSLATE("Separator"), "Sep", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_PLUS), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_MINUS), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOGGLE_VIEW), "", wxTRANSLATE("View"), "", "F4", "F4", "F4", "F4", "F4", "M", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_SIZE16), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_SIZE24), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_SIZE32), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_SIZE48), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_MAIN_SIZE16), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_MAIN_SIZE24), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_MAIN_SIZE32), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_TOOLBAR_MAIN_SIZE48), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_NET_ACCOUNT_MANAGER), wxTRANSLATE("Remote file account manager"), wxTRANSLATE("File"), "Button", " ", " ", " ", " ", "Cmd+Alt+A", "M", "999999", "", "FTP Account Manager"},
    {OV_NAMED(ID_NET_BROWSE), wxTRANSLATE("Remote file browser"), wxTRANSLATE("File"), "Button", " ", " ", " ", " ", "Cmd+Alt+B", "M", "999999", "", "FTP Browser"},
    {OV_NAMED(ID_LARGE_ICONS), wxTRANSLATE("Large Icons"), wxTRANSLATE("View"), "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_SMALL_ICONS), wxTRANSLATE("Small Icons"), wxTRANSLATE("View"), "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_HELP_ONLINE), wxTRANSLATE("Online help"), "", "", OV_NO_KEYS, "", "999999", "", "&Online Help"},
    {OV_NAMED(ID_MAXIMIZE_OUTPUT_WINDOW), wxTRANSLATE("Maximize output window"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_EXPAND_ALL), wxTRANSLATE("Expand all parents"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_COLLAPSE_ALL), wxTRANSLATE("Collapse all parents"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_CLEAR_OUTPUT), wxTRANSLATE("Clear output window"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_ACTIVATE_MSG_TAB), wxTRANSLATE("Activate message tab"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_CLEAR_MSG_TAB), wxTRANSLATE("Clear message tab"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_MOVE_UP_PARENT), wxTRANSLATE("Move up parent"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_MOVE_DOWN_PARENT), wxTRANSLATE("Move down parent"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_OPEN_IN_BN), wxTRANSLATE("Open in Brindle"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_OPEN_IN_CV), wxTRANSLATE("Open in Cavendra"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_OPEN_IN_GM), wxTRANSLATE("Open in Gemmet"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_SHRED_IN_PY), wxTRANSLATE("Launch Pyrrow"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_OUTPUT_WINDOW_SIZING), wxTRANSLATE("Handle output window sizing"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_SHOW_FD_OUTPUT_SP), wxTRANSLATE("Show or hide preview pane"), "", "", OV_NO_KEYS, "", "999999", "", "&Preview Pane"},
    {OV_NAMED(ID_FD_REFRESH_AFTER_DEL), wxTRANSLATE("Refresh items after delete"), "", "", OV_NO_KEYS, "", "999999", "", "Refres&h After Delete"},
    {OV_NAMED(ID_CLEAR_OUTPUT_WINDOW), wxTRANSLATE("Clear current output window"), "", "", OV_NO_KEYS, "", "999999", "", "&Clear output"},
    {OV_NAMED(ID_SEND_TO_SHRED_IN_PY), wxTRANSLATE("Send to Shredder queue"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_RUN_SHREDDER_IN_PY), wxTRANSLATE("Run Pyrrow Shredder"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_SAVE_TO_LOCKER_IN_PY), wxTRANSLATE("Save to Pyrrow locker"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_OPEN_FROM_LOCKER_IN_PY), wxTRANSLATE("Open from Pyrrow locker"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_MFT_EXTERN_FINISHED), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {OV_NAMED(ID_SET_ENCODING), wxTRANSLATE("Set encoding..."), "", "Button", OV_NO_KEYS, "M", "999999", "Set encoding...", "Set encoding..."},
    {OV_NAMED(ID_ADVANCED_MENU), wxTRANSLATE("Advanced"), "", "Button", OV_NO_KEYS, "M", "999999", "Advanced", "Advanced"},
    {OV_NAMED(ID_FILE_SAVE_ALL_RESULT), wxTRANSLATE("Save All Results"), wxTRANSLATE("File"), "Button", OV_NO_KEYS, "M", "4", "", "Save &All Results"},
    {OV_NAMED(ID_OPEN_FOLDER), wxTRANSLATE("Open Folder"), "", "", OV_NO_KEYS, "", "999999", "", ""},
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_FIRST),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_2),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_3),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_4),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_5),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_6),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_7),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_8),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_9),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_10),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_11),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_12),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_13),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_14),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_15),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_16),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_17),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_18),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_19),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_20),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_21),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_22),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_23),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_24),
    OV_THEME_ROW(ID_VIEW_THEMES_LAYOUT_THEME_LAST),
    {OV_NAMED(ID_LAST_COMMAND), "", "", "", OV_NO_KEYS, "", "999999", "", ""},
    {},
    {},
    {},
};

#undef OV_THEME_ROW
#undef OV_NO_KEYS
#undef OV_NAMED

static_assert(std::size(kEnglishRows) == CommandRowCount + 3);

std::array<CommandDescriptor, CommandRowCount + 3> EnglishTable()
{
    std::array<CommandDescriptor, CommandRowCount + 3> rows;
    std::copy(std::begin(kEnglishRows), std::end(kEnglishRows), rows.begin());
    return rows;
}

wxString Translated(const wxString& text)
{
    return text.empty() ? text : wxGetTranslation(text);
}

}  // namespace

std::array<CommandDescriptor, CommandRowCount + 3> CommandTable = EnglishTable();

const CommandDescriptor* GetCommandTable()
{
    return CommandTable.data();
}

void TranslateCommandTable()
{
    // Each run translates from the English texts, so a second run under
    // another language does not look up the first run's translations.
    for (std::size_t row = 0; !CommandTable[row].idName.empty(); ++row) {
        CommandTable[row].description = Translated(kEnglishRows[row].description);
        CommandTable[row].menuName = Translated(kEnglishRows[row].menuName);
    }
}

std::unordered_map<wxString, wxString> CommandDescriptionMap()
{
    std::unordered_map<wxString, wxString> descriptions;
    for (const CommandDescriptor* row = GetCommandTable(); !row->idName.empty(); ++row)
        descriptions[row->idName] = row->description;
    return descriptions;
}
