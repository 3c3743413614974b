/*
 * Builds the find panel and connects its controls to the code that runs searches. Create makes the
 * window, then CreateControls creates the child windows, has LayoutControls arrange them in nested
 * sizers and has BindRunTimeHandlers attach the handlers that the static event table does not
 * cover. The search paths, location history and favorites are loaded next, and LoadSettings runs
 * last. The order matters, because layout, binding and loading use the control pointers set before
 * them.
 */
#include "dialogs/FWSetup.h"

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "QORThemes/wx/appimagelists.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/qorpanelborderlistctrl.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/findfiles/FindFilesMenus.h"
#include "config/ovConfig.h"
#include "search/SearchEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(FWSetup, FWFDBase);

// clang-format off
wxBEGIN_EVENT_TABLE(FWSetup, FWFDBase)
    EVT_RADIOBUTTON(10951, FWSetup::OnFindDuplicatesRadio)
    EVT_BUTTON(10952, FWSetup::OnCancel)
    EVT_BUTTON(10953, FWSetup::OnStartButton)
    EVT_BUTTON(10954, FWSetup::OnHistoryButton)
    EVT_BUTTON(10955, FWSetup::OnFavoritesButton)
    EVT_BUTTON(10956, FWSetup::OnRegexButton)
    EVT_BUTTON(10959, FWSetup::OnToggleFindWhatBox)
    EVT_BUTTON(10961, FWSetup::OnAddFolder)
    EVT_BUTTON(10962, FWSetup::OnAddFile)
    EVT_BUTTON(10963, FWSetup::OnAddRemote)
    EVT_CHECKBOX(10965, FWSetup::OnSearchSubdirectoriesCheck)
    EVT_CHECKBOX(10966, FWSetup::OnIgnoreHiddenCheck)
    EVT_RADIOBUTTON(10970, FWSetup::OnFileContentsCheck)
    EVT_RADIOBUTTON(10971, FWSetup::OnNameRadio)
    EVT_CHECKBOX(10972, FWSetup::OnRegexCheck)
    EVT_CHECKBOX(10981, FWSetup::OnNonMatchingLinesCheck)
    EVT_CHECKBOX(10982, FWSetup::OnMatchIfNotFoundCheck)
    EVT_CHOICE(10983, FWSetup::OnSearchMethodChoice)
    EVT_BUTTON(10985, FWSetup::OnFileFilters)
    EVT_MENU_RANGE(11150, 11178, FWSetup::OnRegexMenu)
    EVT_MENU_RANGE(11190, 11210, FWSetup::OnRegexMenu)
    EVT_MENU_RANGE(11220, 11235, FWSetup::OnRegexMenu)
    EVT_MENU_RANGE(kHistoryFirstId, kHistoryClearId, FWSetup::OnHistoryMenu)
    EVT_MENU_RANGE(kFavoritesAddId, kFavoritesLastId, FWSetup::OnFavoritesMenu)
    EVT_MENU(kPathListRemoveSelectedId, FWSetup::OnPathListMenu)
    EVT_MENU(kPathListRemoveAllId, FWSetup::OnPathListMenu)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

wxBitmap AppBitmap(int index)
{
    wxBitmap bitmap;
    GetAppBitmapSmall(bitmap, index, 0);
    return bitmap;
}

// The box switch shows its picture at three quarters of its size.
wxBitmap SwitchBitmap(int index)
{
    const wxBitmap bitmap = AppBitmap(index);
    // Converting an invalid bitmap to an image is an error in wx, so it goes back unscaled.
    if (!bitmap.IsOk())
        return bitmap;
    const wxImage image = bitmap.ConvertToImage();
    // Multiplying before dividing keeps the integer arithmetic from giving 0: a side of 16 pixels
    // becomes 48 / 4 = 12, and 15 becomes 45 / 4 = 11, rounded down.
    return wxBitmap(image.Scale(bitmap.GetWidth() * 3 / 4, bitmap.GetHeight() * 3 / 4, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

// The result of Create is dropped here, so a caller that must know whether the window came up uses
// the default constructor and calls Create itself. LoadSettings is virtual, but during
// construction the call reaches this class's version.
FWSetup::FWSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// Defaulted here rather than in the header because destroying m_regexMenus deletes wxMenu objects,
// which needs the complete type; the header only declares wxMenu.
FWSetup::~FWSetup() = default;

// Returns false without creating a control when the base window fails, since the children need it
// as their parent.
bool FWSetup::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!FWFDBase::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    LoadSettings();
    return true;
}

// Tab visits the children in the order they are created, so moving a line changes keyboard
// navigation. The numeric ids tie a control to its entry in the event table above; an id changed
// in one place alone silently disconnects its handler.
void FWSetup::CreateControls()
{
    using namespace qorThemes;
    PanelLabels labels;
    labels.mode = new qorStaticText(this, wxID_STATIC, _("Mode:"));
    m_findFilesRadio = new qorRadioButton(this, 10950, _("Find files"));
    m_findDuplicatesRadio = new qorRadioButton(this, 10951, _("Find duplicates"));
    m_cancel = new qorButton(this, 10952, _("Ca&ncel"), wxDefaultPosition, wxSize(91, -1));
    m_cancel->Disable();
    m_start = new qorButton(this, 10953, StartLabelFor(StartLabelState::Idle), wxDefaultPosition, wxSize(91, -1));
    labels.line = new qorStaticLine(this, wxID_STATIC, wxDefaultPosition, wxSize(-1, 2),
                                    static_cast<long>(wxLI_HORIZONTAL) | wxBORDER_NONE);
    labels.findWhat = new qorStaticText(this, wxID_STATIC, _("Find what:"));
    const auto bitmapButton = [this](int id, int icon, const wxString& tip) {
        auto* button = new qorBitmapButton(this, id, AppBitmap(icon), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
        button->SetToolTip(tip);
        return button;
    };
    m_historyButton = bitmapButton(10954, 29, _("History"));
    m_favoritesButton = bitmapButton(10955, 30, _("Favorites"));
    m_regexButton = bitmapButton(10956, 39, _("Regular Expressions"));
    // Both find-what boxes stay in existence, and m_multiLine tells which one GetFindWhatCtrl
    // returns. Text that must survive a switch may have to be written to both, as
    // CutFindWhatAtLineBreak does.
    m_contentBox = new qorTextCtrlOutlineContainer(this, 10000, wxDefaultPosition, wxSize(100, 50),
                                                   wxTE_MULTILINE | wxBORDER_NONE);
    m_nameBox = new qorTextCtrlOutlineContainer(this, 10001, wxDefaultPosition, wxDefaultSize,
                                                wxTE_PROCESS_ENTER | wxBORDER_NONE);
    m_toggleBox = new qorBitmapButton(this, 10959, SwitchBitmap(40), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    labels.findWhere = new qorStaticText(this, wxID_STATIC, _("Find where:"));
    // Without wxTE_PROCESS_ENTER the box would send no wxEVT_TEXT_ENTER, and OnFindWhereEnter
    // would not get to add a typed path.
    m_findWhere = new qorComboBoxOutlineContainer(this, 10004, wxDefaultPosition, wxSize(200, -1),
                                                  wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxBORDER_NONE);
    m_addFolder = bitmapButton(10961, 33, _("Add folder"));
    m_addFile = bitmapButton(10962, 32, _("Add file"));
    m_addRemote = bitmapButton(10963, 31, _("Add remote folder/file"));
    auto* listPanel = new qorPanelBorderListCtrl(this, 10008, wxDefaultPosition, wxSize(-1, 75),
                                                 wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_pathListPanel = listPanel;
    m_pathList = new SearchPathListCtrl(listPanel, 10964, m_locations);
    m_pathList->SetMinSize(wxSize(-1, 75));
    listPanel->SetListCtrl(m_pathList);
    m_searchSubdirectories = new qorCheckBox(this, 10965, _("Search subdirectories"));
    m_ignoreHidden = new qorCheckBox(this, 10966, _("Ignore hidden subdirectories and files"));
    labels.masks = new qorStaticBox(this, wxID_ANY, _("Separate multiple items with a semicolon:"));
    labels.fileTypes = new qorStaticText(this, wxID_STATIC, _("In files/types:"));
    m_fileTypes = new qorComboBoxOutlineContainer(this, 10005, wxDefaultPosition, wxDefaultSize,
                                                  wxCB_DROPDOWN | wxWANTS_CHARS | wxBORDER_NONE);
    labels.ignoreFolders = new qorStaticText(this, wxID_STATIC, _("Ignore subdirectories:"));
    m_ignoreFolders = new qorTextCtrlOutlineContainer(this, 10002, wxDefaultPosition, wxDefaultSize,
                                                      wxTE_PROCESS_ENTER | wxBORDER_NONE);
    labels.ignoreFiles = new qorStaticText(this, wxID_STATIC, _("Ignore files/types:"));
    m_ignoreFiles = new qorTextCtrlOutlineContainer(this, 10003, wxDefaultPosition, wxDefaultSize,
                                                    wxTE_PROCESS_ENTER | wxBORDER_NONE);
    labels.match = new qorStaticBox(this, wxID_ANY, _("Find matches by:"));
    // wxRB_GROUP opens a second radio group; without it these buttons would join the mode pair
    // above, and picking a match type would clear the chosen mode.
    m_contentsRadio = new qorRadioButton(this, 10970, _("File &contents"), wxDefaultPosition, wxDefaultSize,
                                         wxRB_GROUP);
    m_nameRadio = new qorRadioButton(this, 10971, _("&Name"));
    // SetValue sends no radio button event, so OnNameRadio does not run for this starting choice.
    m_nameRadio->SetValue(true);
    m_fileNameCheck = new qorCheckBox(this, 10012, _("File name"));
    m_folderNameCheck = new qorCheckBox(this, 10013, _("Folder name"));
    labels.options = new qorStaticBox(this, wxID_ANY, _("Find options:"));
    // The controls of this group are children of their box, while those of the other two groups
    // are siblings of theirs. Their command events still climb through the box to the panel, so
    // the event table catches them as usual.
    wxWindow* options = labels.options;
    m_regexCheck = new qorCheckBox(options, 10972, _("Regular e&xpressions:"));
    m_syntax = new qorComboBoxOutlineContainer(options, 10006, wxDefaultPosition, wxDefaultSize,
                                               wxCB_READONLY | wxBORDER_NONE);
    m_wholeWord = new qorCheckBox(options, 10979, _("Match &whole word"));
    m_matchCase = new qorCheckBox(options, 10980, _("Match cas&e"));
    m_nonMatchingLines = new qorCheckBox(options, 10981, _("Fin&d non-matching lines"));
    m_matchIfNotFound = new qorCheckBox(options, 10982, _("Ma&tch if string not found"));
    // The search-method label, help icon and choice are created hidden. A sizer gives hidden
    // windows no room, so the options box closes up around them until they are shown and the panel
    // is laid out again.
    m_methodLabel = new qorStaticText(options, wxID_STATIC, _("Search method:"));
    m_methodLabel->Hide();
    m_methodHelp = new wxStaticBitmap(options, 10015, AppBitmap(35), wxDefaultPosition, wxDefaultSize, 0,
                                      "staticBitmap");
    m_methodHelp->Hide();
    const wxString methods[] = {_("Standard"), _("MFT - Quick"), _("MFT - Full")};
    m_method = new qorChoice(options, 10983, wxDefaultPosition, wxDefaultSize, 3, methods);
    m_method->Hide();
    m_fileFilters = new qorButton(options, 10985, _("Set file filters..."));

    // GTK hands a box's colour down to the controls inside it: the options
    // box, whose controls are its children, keeps the normal text colour.
    for (wxStaticBox* box : {labels.masks, labels.match})
        box->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // The position in this list is the syntax index GetRegexMenu takes: Perl is 0, Unix 1 and
    // Brindle 2. A further syntax also needs a larger m_regexMenus, which holds three menus.
    for (const char* name : {"Perl", "Unix", "Brindle"})
        m_syntax->GetComboBox()->Append(name);
    // The names are appended untranslated but looked up translated. Where a language has another
    // word for Perl the lookup fails, and selecting entry 0 picks Perl all the same.
    if (!m_syntax->GetComboBox()->SetStringSelection(_("Perl")))
        m_syntax->GetComboBox()->SetSelection(0);

    LayoutControls(labels);
    BindRunTimeHandlers();
    m_locations.LoadFindFilesPaths();
    m_locationHistory = ovConfig::Get()->GetFindWhatLocationHistory();
    m_favorites = ovConfig::Get()->GetFindFavorites();
    FillFindWhereBox();
}

// Builds a tree of sizers with panelSizer at its root. A sizer added to another is owned by it,
// and SetSizer hands the root to the window, so the sizers made with new are not deleted by hand.
void FWSetup::LayoutControls(const PanelLabels& labels)
{
    constexpr int kBorder = 5;
    // Three rows: the mode and button bar, the line, and the body. Row 2, the body, takes the
    // spare height when the panel grows.
    auto* panelSizer = new wxFlexGridSizer(3, 1, 0, 0);
    panelSizer->AddGrowableRow(2);
    panelSizer->AddGrowableCol(0);

    auto* top = new wxFlexGridSizer(0, 2, 0, 0);
    top->AddGrowableCol(1);
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    modes->Add(labels.mode, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    modes->Add(m_findFilesRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    modes->Add(m_findDuplicatesRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(modes, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, kBorder);
    buttons->Add(m_start, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT, kBorder);
    panelSizer->Add(top, 0, wxEXPAND | wxBOTTOM | wxLEFT, kBorder);
    panelSizer->Add(labels.line, 1, wxEXPAND | wxALL, kBorder);

    auto* body = new wxFlexGridSizer(0, 2, 0, 0);
    body->AddGrowableRow(0);
    body->AddGrowableCol(0);
    auto* left = new wxFlexGridSizer(0, 1, 0, 0);
    // Rows count in the order they are added below: label and buttons 0, find-what boxes 1,
    // find-where 2, subdirectory checks 3, masks 4. Row 2 grows, which gives the path list the
    // extra height; a row inserted before it would shift the index.
    left->AddGrowableRow(2);
    left->AddGrowableCol(0);
    auto* findWhatRow = new wxBoxSizer(wxHORIZONTAL);
    findWhatRow->Add(labels.findWhat, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxRIGHT, kBorder);
    for (wxWindow* button : {m_historyButton, m_favoritesButton, m_regexButton})
        findWhatRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, kBorder);
    left->Add(findWhatRow, 0, wxEXPAND | wxRIGHT, kBorder);
    // The two find-what boxes have a row each, and a hidden one takes no height, so switching
    // between them needs no change to the sizer.
    auto* boxes = new wxFlexGridSizer(3, 1, 0, 0);
    boxes->AddGrowableRow(0);
    boxes->AddGrowableCol(0);
    boxes->Add(m_contentBox, 0, wxEXPAND);
    boxes->Add(m_nameBox, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    boxes->Add(m_toggleBox, 0, wxALIGN_RIGHT | wxTOP, 2);
    left->Add(boxes, 0, wxEXPAND | wxRIGHT, kBorder);
    auto* whereRow = new wxBoxSizer(wxHORIZONTAL);
    auto* where = new wxBoxSizer(wxVERTICAL);
    where->Add(labels.findWhere);
    auto* whereBox = new wxBoxSizer(wxHORIZONTAL);
    whereBox->Add(m_findWhere, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    whereBox->Add(m_addFolder, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    whereBox->Add(m_addFile, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    whereBox->Add(m_addRemote, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, kBorder);
    where->Add(whereBox, 0, wxEXPAND);
    where->Add(m_pathListPanel, 1, wxEXPAND);
    whereRow->Add(where, 1, wxEXPAND);
    left->Add(whereRow, 1, wxEXPAND | wxBOTTOM | wxRIGHT, kBorder);
    auto* subfolders = new wxBoxSizer(wxHORIZONTAL);
    subfolders->Add(m_searchSubdirectories, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    subfolders->Add(m_ignoreHidden, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    left->Add(subfolders, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    auto* masks = new wxStaticBoxSizer(labels.masks, wxVERTICAL);
    // The last argument is the horizontal gap. With the borders added below, the space between the
    // widest label and its box is 5 + 8 + 5 = 18 pixels.
    auto* maskGrid = new wxFlexGridSizer(3, 2, 0, 8);
    maskGrid->AddGrowableCol(1);
    const std::pair<wxWindow*, wxWindow*> maskRows[] = {
        {labels.fileTypes, m_fileTypes}, {labels.ignoreFolders, m_ignoreFolders}, {labels.ignoreFiles, m_ignoreFiles}};
    for (const auto& [label, box] : maskRows) {
        maskGrid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
        maskGrid->Add(box, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, kBorder);
    }
    masks->Add(maskGrid, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    left->Add(masks, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    body->Add(left, 1, wxEXPAND | wxBOTTOM, kBorder);

    auto* right = new wxFlexGridSizer(0, 1, 0, 0);
    auto* match = new wxStaticBoxSizer(labels.match, wxVERTICAL);
    match->Add(m_contentsRadio, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, kBorder);
    match->Add(m_nameRadio, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, kBorder);
    // The two checks are indented under the Name radio: sizer border 5, spacer 5 and check border
    // 5 put them 15 pixels in, against 5 for the radio.
    auto* fileName = new wxBoxSizer(wxHORIZONTAL);
    fileName->AddSpacer(5);
    fileName->Add(m_fileNameCheck, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT | wxRIGHT, kBorder);
    match->Add(fileName, 0, wxEXPAND | wxLEFT, kBorder);
    auto* folderName = new wxBoxSizer(wxHORIZONTAL);
    folderName->AddSpacer(5);
    folderName->Add(m_folderNameCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    match->Add(folderName, 0, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, kBorder);
    right->Add(match, 0, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, kBorder);
    auto* options = new wxStaticBoxSizer(labels.options, wxVERTICAL);
    options->Add(m_regexCheck, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, kBorder);
    options->Add(m_syntax, 0, wxEXPAND | wxALL, kBorder);
    for (wxWindow* check : {m_wholeWord, m_matchCase, m_nonMatchingLines, m_matchIfNotFound})
        options->Add(check, 0, wxALL, kBorder);
    auto* method = new wxBoxSizer(wxHORIZONTAL);
    method->Add(m_methodLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    method->Add(m_methodHelp, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    options->Add(method, 0, wxEXPAND);
    options->Add(m_method, 0, wxEXPAND);
    options->Add(m_fileFilters, 0, wxEXPAND | wxALL, kBorder);
    right->Add(options, 0, wxALIGN_CENTER | wxALL, kBorder);
    body->Add(right, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    panelSizer->Add(body, 1, wxEXPAND | wxBOTTOM | wxLEFT, kBorder);

    SetSizer(panelSizer);
    m_contentBox->SetMinSize(wxSize(-1, 92));
}

// Key, focus and mouse events do not climb from a child to its parent as command events do, so the
// panel's event table would not see them; they are bound on the controls themselves. The control
// pointers must be set by then, so this runs after the controls are created.
void FWSetup::BindRunTimeHandlers()
{
    m_pathList->Bind(wxEVT_LEFT_DOWN, &FWSetup::OnPathListLeftDown, this);
    m_pathList->Bind(wxEVT_LEFT_DCLICK, &FWSetup::OnPathListDoubleClick, this);
    m_pathList->Bind(wxEVT_RIGHT_DOWN, &FWSetup::OnPathListRightDown, this);
    m_pathList->Bind(wxEVT_MOTION, &FWSetup::OnPathListMotion, this);
    m_pathList->Bind(wxEVT_KEY_UP, &FWSetup::OnPathListKeyUp, this);
    m_pathList->SetRowOverlay([this](wxDC& dc, const wxRect& rect, size_t row) { DrawRemoveIcon(dc, rect, row); });
    m_contentBox->GetTextCtrl()->Bind(wxEVT_KEY_UP, &FWSetup::OnContentBoxKeyUp, this);
    for (auto* box : {m_contentBox, m_nameBox}) {
        box->GetTextCtrl()->Bind(wxEVT_SET_FOCUS, &FWSetup::OnFindWhatSetFocus, this);
        box->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &FWSetup::OnFindWhatKillFocus, this);
    }
    m_nameBox->GetTextCtrl()->Bind(wxEVT_KEY_UP, &FWSetup::OnNameBoxKeyUp, this);
    // GTK's combo box has no edit window of its own: its keys arrive at the box.
    qorThemes::qorComboBox* where = GetFindWhereBox();
    where->Bind(wxEVT_KEY_UP, &FWFDBase::OnPathEntryKey, static_cast<FWFDBase*>(this));
    where->Bind(wxEVT_COMBOBOX, &FWSetup::OnFindWhereSelected, this);
    where->Bind(wxEVT_TEXT_ENTER, &FWSetup::OnFindWhereEnter, this);
    where->Bind(wxEVT_SET_FOCUS, &FWSetup::OnFindWhereSetFocus, this);
    where->Bind(wxEVT_KILL_FOCUS, &FWSetup::OnFindWhereKillFocus, this);
    // Search notices share the event type qorEVT_SEARCH and differ by id. Binding with the id
    // sends a notice straight to its handler, so a further notice needs just another row here.
    const std::pair<int, void (FWSetup::*)(qor::PayloadEvent&)> notices[] = {
        {qor::SEARCH_EVENT_FINISHED, &FWSetup::OnSearchEnded},
        {qor::SEARCH_EVENT_WARNING, &FWSetup::OnSearchWarning},
        {qor::SEARCH_EVENT_SORT_DONE, &FWSetup::OnSortFinished},
        {qor::SEARCH_EVENT_SORT_STARTED, &FWSetup::OnSortStarted},
        {qor::SEARCH_EVENT_SAVE_STARTED, &FWSetup::OnSavingResult},
        {qor::SEARCH_EVENT_SAVE_DONE, &FWSetup::OnResultSaved},
    };
    for (const auto& [id, handler] : notices)
        Bind(qorEVT_SEARCH, handler, this, id);
}

// Code that reads or changes the search text goes through this call to reach the active box. The
// result changes when m_multiLine does, so the pointer should not be kept across a switch.
qorThemes::qorTextCtrl* FWSetup::GetFindWhatCtrl() const
{
    return (m_multiLine ? m_contentBox : m_nameBox)->GetTextCtrl();
}

qorThemes::qorComboBox* FWSetup::GetFindWhereBox() const
{
    return m_findWhere->GetComboBox();
}

qorThemes::qorComboBox* FWSetup::GetFileTypeBox() const
{
    return m_fileTypes->GetComboBox();
}

// SetValue sends no check box event, so OnSearchSubdirectoriesCheck and OnIgnoreHiddenCheck do not
// run for this call, and nothing they do on a click happens here.
void FWSetup::SetSubdirectoryChecks(bool searchSubdirectories, bool ignoreHidden)
{
    m_searchSubdirectories->SetValue(searchSubdirectories);
    m_ignoreHidden->SetValue(ignoreHidden);
}
