#include "commands/DefaultTexts.h"

// The lines use the built-in syntax of MenuBarConfig::ParseMenuText and
// ToolbarConfig::ParseToolbarText; the blanks after the commas align the ID
// names and mean nothing to the parsers.

const wxString& DefaultMenuText()
{
    static const wxString text =
        "P \"&File\"\r\n"
        "  M \"&Save Result\",                             ID_FILE_SAVE_RESULT\r\n"
        "  M \"Save &All Results\",                        ID_FILE_SAVE_ALL_RESULT\r\n"
        "  S\r\n"
        "  M \"&Print Result\",                            ID_FILE_PRINT\r\n"
        "  M \"Print Prev&iew\",                           ID_FILE_PRINT_PREVIEW\r\n"
        "  S\r\n"
        "  M \"FTP Account Manager\",                      ID_NET_ACCOUNT_MANAGER\r\n"
        "  M \"FTP Browser\",                              ID_NET_BROWSE\r\n"
        "  S\r\n"
        "  LM \"E&xit\",                                   ID_APP_EXIT\r\n"
        "P \"&Mode\"\r\n"
        "  R \"Find &Files\",                              ID_FIND_WHAT\r\n"
        "  LR \"Find &Duplicates\",                        ID_FIND_DUPLICATE\r\n"
        "P \"&View\"\r\n"
        "  P \"The&mes\"\r\n"
        "\tM \"&Manage Themes...\",                     ID_VIEW_THEMES_MANAGE_THEMES\r\n"
        "\tLS\r\n"
        "  P \"&Toolbars\"\r\n"
        "    LC \"Toolbar&1\",                             ID_VIEW_TOOLBAR1\r\n"
        "  C \"&Status Bar\",                              ID_VIEW_STATUS_BAR\r\n"
        "  S\r\n"
        "  C \"&File View\",                               ID_PRJFRAME\r\n"
        "  S\r\n"
        "  C \"O&utput Window\",                           CG_ID_VIEW_OUTPUTWINDOW\r\n"
        "  S\r\n"
        "  M \"&Clear output\",                            ID_CLEAR_OUTPUT_WINDOW\r\n"
        "  C \"Refres&h After Delete\",                    ID_FD_REFRESH_AFTER_DEL\r\n"
        "  LC \"&Preview Pane\",                           ID_SHOW_FD_OUTPUT_SP\r\n"
        "P \"&Advanced\"\r\n"
        "  LM \"Set encoding...\",                         ID_SET_ENCODING\r\n"
        "P \"&Help\"\r\n"
        "  M \"&Online Help\",                             ID_HELP_ONLINE\r\n"
        "  S\r\n"
        "  LM \"&About...\",                               wxID_ABOUT\r\n";
    return text;
}

const wxString& DefaultToolbarText()
{
    static const wxString text =
        "Main ToolBar {\r\n"
        "  R ID_FIND_WHAT\r\n"
        "  R ID_FIND_DUPLICATE\r\n"
        "  S\r\n"
        "  B ID_FILE_SAVE_RESULT\r\n"
        "  B ID_FILE_PRINT\r\n"
        "  B ID_FILE_PRINT_PREVIEW\r\n"
        "  S\r\n"
        "  B ID_NET_ACCOUNT_MANAGER\r\n"
        "  B ID_NET_BROWSE\r\n"
        "  S\r\n"
        "  T ID_PRJFRAME\r\n"
        "  T CG_ID_VIEW_OUTPUTWINDOW\r\n"
        "  T ID_MAXIMIZE_OUTPUT_WINDOW\r\n"
        "  B ID_EXPAND_ALL\r\n"
        "  B ID_COLLAPSE_ALL\r\n"
        "  T ID_SHOW_FD_OUTPUT_SP\r\n"
        "  B ID_CLEAR_OUTPUT\r\n"
        "  B ID_ACTIVATE_MSG_TAB\r\n"
        "  S\r\n"
        "  B ID_MOVE_DOWN_PARENT\r\n"
        "  B ID_MOVE_UP_PARENT\r\n"
        "  S\r\n"
        "  B ID_OPEN_IN_BN\r\n"
        "  B ID_OPEN_IN_GM\r\n"
        "  B ID_SHRED_IN_PY\r\n"
        "  S\r\n"
        "  B ID_HELP_ONLINE\r\n"
        "  B ID_APP_ABOUT\r\n"
        "}\r\n";
    return text;
}
