#include "commands/CommandIdNames.h"

#include <climits>
#include <cwchar>
#include <iterator>
#include <unordered_map>

#include <wx/defs.h>
#include <wx/string.h>

#include "commands/CommandIds.h"

// The stock identifiers carry the numbers the menus were written against;
// the build refuses a toolkit whose numbers differ.
#define OV_STOCK_IDS(X) \
    X(wxID_NONE, -3) \
    X(wxID_SEPARATOR, -2) \
    X(wxID_ANY, -1) \
    X(wxID_LOWEST, 4999) \
    X(wxID_OPEN, 5000) \
    X(wxID_CLOSE, 5001) \
    X(wxID_NEW, 5002) \
    X(wxID_SAVE, 5003) \
    X(wxID_SAVEAS, 5004) \
    X(wxID_REVERT, 5005) \
    X(wxID_EXIT, 5006) \
    X(wxID_UNDO, 5007) \
    X(wxID_REDO, 5008) \
    X(wxID_HELP, 5009) \
    X(wxID_PRINT, 5010) \
    X(wxID_PRINT_SETUP, 5011) \
    X(wxID_PREVIEW, 5013) \
    X(wxID_ABOUT, 5014) \
    X(wxID_HELP_CONTENTS, 5015) \
    X(wxID_HELP_COMMANDS, 5018) \
    X(wxID_HELP_PROCEDURES, 5019) \
    X(wxID_HELP_CONTEXT, 5020) \
    X(wxID_CLOSE_ALL, 5021) \
    X(wxID_PREFERENCES, 5022) \
    X(wxID_CUT, 5031) \
    X(wxID_COPY, 5032) \
    X(wxID_PASTE, 5033) \
    X(wxID_CLEAR, 5034) \
    X(wxID_FIND, 5035) \
    X(wxID_DUPLICATE, 5036) \
    X(wxID_SELECTALL, 5037) \
    X(wxID_DELETE, 5038) \
    X(wxID_REPLACE, 5039) \
    X(wxID_REPLACE_ALL, 5040) \
    X(wxID_PROPERTIES, 5041) \
    X(wxID_VIEW_DETAILS, 5042) \
    X(wxID_VIEW_LARGEICONS, 5043) \
    X(wxID_VIEW_SMALLICONS, 5044) \
    X(wxID_VIEW_LIST, 5045) \
    X(wxID_VIEW_SORTDATE, 5046) \
    X(wxID_VIEW_SORTNAME, 5047) \
    X(wxID_VIEW_SORTSIZE, 5048) \
    X(wxID_VIEW_SORTTYPE, 5049) \
    X(wxID_FILE1, 5051) \
    X(wxID_FILE2, 5052) \
    X(wxID_FILE3, 5053) \
    X(wxID_FILE4, 5054) \
    X(wxID_FILE5, 5055) \
    X(wxID_FILE6, 5056) \
    X(wxID_FILE7, 5057) \
    X(wxID_FILE8, 5058) \
    X(wxID_FILE9, 5059) \
    X(wxID_OK, 5100) \
    X(wxID_CANCEL, 5101) \
    X(wxID_APPLY, 5102) \
    X(wxID_YES, 5103) \
    X(wxID_NO, 5104) \
    X(wxID_STATIC, 5105) \
    X(wxID_FORWARD, 5106) \
    X(wxID_BACKWARD, 5107) \
    X(wxID_DEFAULT, 5108) \
    X(wxID_MORE, 5109) \
    X(wxID_SETUP, 5110) \
    X(wxID_RESET, 5111) \
    X(wxID_CONTEXT_HELP, 5112) \
    X(wxID_YESTOALL, 5113) \
    X(wxID_NOTOALL, 5114) \
    X(wxID_ABORT, 5115) \
    X(wxID_RETRY, 5116) \
    X(wxID_IGNORE, 5117) \
    X(wxID_ADD, 5118) \
    X(wxID_REMOVE, 5119) \
    X(wxID_UP, 5120) \
    X(wxID_DOWN, 5121) \
    X(wxID_HOME, 5122) \
    X(wxID_REFRESH, 5123) \
    X(wxID_STOP, 5124) \
    X(wxID_INDEX, 5125) \
    X(wxID_BOLD, 5126) \
    X(wxID_ITALIC, 5127) \
    X(wxID_JUSTIFY_CENTER, 5128) \
    X(wxID_JUSTIFY_FILL, 5129) \
    X(wxID_JUSTIFY_RIGHT, 5130) \
    X(wxID_JUSTIFY_LEFT, 5131) \
    X(wxID_UNDERLINE, 5132) \
    X(wxID_INDENT, 5133) \
    X(wxID_UNINDENT, 5134) \
    X(wxID_ZOOM_100, 5135) \
    X(wxID_ZOOM_FIT, 5136) \
    X(wxID_ZOOM_IN, 5137) \
    X(wxID_ZOOM_OUT, 5138) \
    X(wxID_UNDELETE, 5139) \
    X(wxID_REVERT_TO_SAVED, 5140) \
    X(wxID_SYSTEM_MENU, 5200) \
    X(wxID_CLOSE_FRAME, 5201) \
    X(wxID_MOVE_FRAME, 5202) \
    X(wxID_RESIZE_FRAME, 5203) \
    X(wxID_MAXIMIZE_FRAME, 5204) \
    X(wxID_ICONIZE_FRAME, 5205) \
    X(wxID_RESTORE_FRAME, 5206) \
    X(wxID_FILEDLGG, 5900) \
    X(wxID_HIGHEST, 5999)

#define OV_CHECK_STOCK_ID(name, number) static_assert(name == number, #name);
OV_STOCK_IDS(OV_CHECK_STOCK_ID)
#undef OV_CHECK_STOCK_ID

#define OV_NAME_ROW(name, number) {wxS(#name), number},

const CommandIdName CommandIdNames[] = {
    OV_STOCK_IDS(OV_NAME_ROW)
    {wxS("WXK_BACK"), 8},
    {wxS("WXK_TAB"), 9},
    {wxS("WXK_RETURN"), 13},
    {wxS("WXK_ESCAPE"), 27},
    {wxS("WXK_SPACE"), 32},
    {wxS("WXK_DELETE"), 127},
    {wxS("WXK_START"), 300},
    {wxS("WXK_LBUTTON"), 301},
    {wxS("WXK_RBUTTON"), 302},
    {wxS("WXK_CANCEL"), 303},
    {wxS("WXK_MBUTTON"), 304},
    {wxS("WXK_CLEAR"), 305},
    {wxS("WXK_SHIFT"), 306},
    {wxS("WXK_ALT"), 307},
    {wxS("WXK_CONTROL"), 308},
    {wxS("WXK_MENU"), 309},
    {wxS("WXK_PAUSE"), 310},
    {wxS("WXK_CAPITAL"), 311},
    {wxS("WXK_PRIOR"), 366},
    {wxS("WXK_NEXT"), 367},
    {wxS("WXK_END"), 312},
    {wxS("WXK_HOME"), 313},
    {wxS("WXK_LEFT"), 314},
    {wxS("WXK_UP"), 315},
    {wxS("WXK_RIGHT"), 316},
    {wxS("WXK_DOWN"), 317},
    {wxS("WXK_SELECT"), 318},
    {wxS("WXK_PRINT"), 319},
    {wxS("WXK_EXECUTE"), 320},
    {wxS("WXK_SNAPSHOT"), 321},
    {wxS("WXK_INSERT"), 322},
    {wxS("WXK_HELP"), 323},
    {wxS("WXK_NUMPAD0"), 324},
    {wxS("WXK_NUMPAD1"), 325},
    {wxS("WXK_NUMPAD2"), 326},
    {wxS("WXK_NUMPAD3"), 327},
    {wxS("WXK_NUMPAD4"), 328},
    {wxS("WXK_NUMPAD5"), 329},
    {wxS("WXK_NUMPAD6"), 330},
    {wxS("WXK_NUMPAD7"), 331},
    {wxS("WXK_NUMPAD8"), 332},
    {wxS("WXK_NUMPAD9"), 333},
    {wxS("WXK_MULTIPLY"), 334},
    {wxS("WXK_ADD"), 335},
    {wxS("WXK_SEPARATOR"), 336},
    {wxS("WXK_SUBTRACT"), 337},
    {wxS("WXK_DECIMAL"), 338},
    {wxS("WXK_DIVIDE"), 339},
    {wxS("WXK_F1"), 340},
    {wxS("WXK_F2"), 341},
    {wxS("WXK_F3"), 342},
    {wxS("WXK_F4"), 343},
    {wxS("WXK_F5"), 344},
    {wxS("WXK_F6"), 345},
    {wxS("WXK_F7"), 346},
    {wxS("WXK_F8"), 347},
    {wxS("WXK_F9"), 348},
    {wxS("WXK_F10"), 349},
    {wxS("WXK_F11"), 350},
    {wxS("WXK_F12"), 351},
    {wxS("WXK_F13"), 352},
    {wxS("WXK_F14"), 353},
    {wxS("WXK_F15"), 354},
    {wxS("WXK_F16"), 355},
    {wxS("WXK_F17"), 356},
    {wxS("WXK_F18"), 357},
    {wxS("WXK_F19"), 358},
    {wxS("WXK_F20"), 359},
    {wxS("WXK_F21"), 360},
    {wxS("WXK_F22"), 361},
    {wxS("WXK_F23"), 362},
    {wxS("WXK_F24"), 363},
    {wxS("WXK_NUMLOCK"), 364},
    {wxS("WXK_SCROLL"), 365},
    {wxS("WXK_PAGEUP"), 366},
    {wxS("WXK_PAGEDOWN"), 367},
    {wxS("WXK_NUMPAD_SPACE"), 368},
    {wxS("WXK_NUMPAD_TAB"), 369},
    {wxS("WXK_NUMPAD_ENTER"), 370},
    {wxS("WXK_NUMPAD_F1"), 371},
    {wxS("WXK_NUMPAD_F2"), 372},
    {wxS("WXK_NUMPAD_F3"), 373},
    {wxS("WXK_NUMPAD_F4"), 374},
    {wxS("WXK_NUMPAD_HOME"), 375},
    {wxS("WXK_NUMPAD_LEFT"), 376},
    {wxS("WXK_NUMPAD_UP"), 377},
    {wxS("WXK_NUMPAD_RIGHT"), 378},
    {wxS("WXK_NUMPAD_DOWN"), 379},
    {wxS("WXK_NUMPAD_PAGEUP"), 380},
    {wxS("WXK_NUMPAD_PAGEDOWN"), 381},
    {wxS("WXK_NUMPAD_END"), 382},
    {wxS("WXK_NUMPAD_BEGIN"), 383},
    {wxS("WXK_NUMPAD_INSERT"), 384},
    {wxS("WXK_NUMPAD_DELETE"), 385},
    {wxS("WXK_NUMPAD_EQUAL"), 386},
    {wxS("WXK_NUMPAD_MULTIPLY"), 387},
    {wxS("WXK_NUMPAD_ADD"), 388},
    {wxS("WXK_NUMPAD_SEPARATOR"), 389},
    {wxS("WXK_NUMPAD_SUBTRACT"), 390},
    {wxS("WXK_NUMPAD_DECIMAL"), 391},
    {wxS("WXK_NUMPAD_DIVIDE"), 392},
    {wxS("WXK_WINDOWS_LEFT"), 393},
    {wxS("WXK_WINDOWS_RIGHT"), 394},
    {wxS("WXK_WINDOWS_MENU"), 395},
    {wxS("WXK_COMMAND"), 308},
    {wxS("WXK_SPECIAL1"), 193},
    {wxS("WXK_SPECIAL2"), 194},
    {wxS("WXK_SPECIAL3"), 195},
    {wxS("WXK_SPECIAL4"), 196},
    {wxS("WXK_SPECIAL5"), 197},
    {wxS("WXK_SPECIAL6"), 198},
    {wxS("WXK_SPECIAL7"), 199},
    {wxS("WXK_SPECIAL8"), 200},
    {wxS("WXK_SPECIAL9"), 201},
    {wxS("WXK_SPECIAL10"), 202},
    {wxS("WXK_SPECIAL11"), 203},
    {wxS("WXK_SPECIAL12"), 204},
    {wxS("WXK_SPECIAL13"), 205},
    {wxS("WXK_SPECIAL14"), 206},
    {wxS("WXK_SPECIAL15"), 207},
    {wxS("WXK_SPECIAL16"), 208},
    {wxS("WXK_SPECIAL17"), 209},
    {wxS("WXK_SPECIAL18"), 210},
    {wxS("WXK_SPECIAL19"), 211},
    {wxS("WXK_SPECIAL20"), 212},
    OV_COMMAND_IDS(OV_NAME_ROW)
};

#undef OV_NAME_ROW

const int CommandIdNameCount = static_cast<int>(std::size(CommandIdNames));

namespace {

const std::unordered_map<wxString, int>& NameMap()
{
    static const auto map = [] {
        std::unordered_map<wxString, int> names;
        for (int row = 0; row < CommandIdNameCount; ++row)
            names.emplace(CommandIdNames[row].name, CommandIdNames[row].number);
        return names;
    }();
    return map;
}

}  // namespace

int LookupCommandId(const wxString& name)
{
    const auto& names = NameMap();
    if (const auto found = names.find(name); found != names.end())
        return found->second;
    const long number = std::wcstol(name.wc_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}
