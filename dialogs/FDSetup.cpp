/*
 * Runs the find-duplicates panel: it lays out the controls, fills them from ovConfig, keeps
 * dependent controls in step with their check boxes and drives a search through the main frame,
 * seen as an FDSearchHost. GetOptions gathers the controls into one DuplicateSearchOptions, from
 * which both saving and starting work. The start button moves between Start, Pause and Continue by
 * its own label, while a timer fetches the broker's status text. OnSearchFinished brings the panel
 * back to rest. The path rows only show what m_locations holds, so changes to paths go through
 * m_locations and not through the list control.
 */
#include "dialogs/FDSetup.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "FindWhat/FindBroker.h"
#include "QORThemes/wx/appimagelists.h"
#include "QORThemes/wx/qorlistctrl.h"
#include "QORThemes/wx/qorpanelborderlistctrl.h"
#include "config/ovConfig.h"
#include "dialogs/DialogParts.h"
#include "dialogs/FDSearchHost.h"
#include "dialogs/ListCtrlLocationView.h"
#include "util/FolderPicker.h"
#include "util/RecycleBin.h"
#include "views/ovFDOutput.h"

namespace {

constexpr int kBorder = 5;
// The longest the typed-path history may grow; OnPathEnter drops what lies beyond it, oldest
// first.
constexpr std::size_t kHistoryLimit = 50;
// The event type and id with which the panel asks the frame for the find-files mode.
constexpr int kFindFilesModeCommand = 30098;
constexpr int kLabelThemeStyle = 1;

wxString ClearHistoryLabel()
{
    return _("<clear history>");
}

// The prefix test is case-sensitive. Paths that pass it are kept out of label editing and of the
// folder picker.
bool IsRemotePath(const wxString& path)
{
    return path.StartsWith("QORNET::");
}

}  // namespace

// The result is null when there is no application object, no top window, or a top window that does
// not implement FDSearchHost. The cast goes sideways from wxWindow to an unrelated interface, so
// it has to be a dynamic_cast. Callers look the host up anew each time and check it for null.
FDSearchHost* FindSearchHost()
{
    return wxTheApp == nullptr ? nullptr : dynamic_cast<FDSearchHost*>(wxTheApp->GetTopWindow());
}

wxIMPLEMENT_DYNAMIC_CLASS(FDSetup, FWFDBase);

// These entries match by id the events that climb from the child controls to the panel.
// LoadSettings also depends on them: it sends made-up check box events to the panel itself to run
// the same handlers.
wxBEGIN_EVENT_TABLE(FDSetup, FWFDBase)
    EVT_RADIOBUTTON(FDSetup::ID_FIND_FILES_MODE, FDSetup::OnFindFilesMode)
    EVT_BUTTON(FDSetup::ID_CANCEL, FDSetup::OnCancel)
    EVT_BUTTON(FDSetup::ID_START, FDSetup::OnStartButton)
    EVT_BUTTON(FDSetup::ID_ADD_FOLDER, FDSetup::OnAddFolder)
    EVT_BUTTON(FDSetup::ID_ADD_REMOTE, FDSetup::OnAddRemote)
    EVT_CHECKBOX(FDSetup::ID_SEARCH_SUBDIRECTORIES, FDSetup::OnSubdirectoryCheck)
    EVT_CHECKBOX(FDSetup::ID_IGNORE_HIDDEN_SUBDIRECTORIES, FDSetup::OnSubdirectoryCheck)
    EVT_CHECKBOX(FDSetup::ID_CONTENT, FDSetup::OnContentCheck)
    EVT_CHECKBOX(FDSetup::ID_NAME, FDSetup::OnNameCheck)
    EVT_CHECKBOX(FDSetup::ID_DATES, FDSetup::OnDatesCheck)
    EVT_CHECKBOX(FDSetup::ID_CREATION_DATE, FDSetup::OnDatesCheck)
    EVT_CHECKBOX(FDSetup::ID_MODIFIED_DATE, FDSetup::OnDatesCheck)
    EVT_CHECKBOX(FDSetup::ID_SIZE, FDSetup::OnSizeCheck)
    EVT_CHECKBOX(FDSetup::ID_MIN_SIZE, FDSetup::OnLimitCheck)
    EVT_CHECKBOX(FDSetup::ID_MAX_SIZE, FDSetup::OnLimitCheck)
    EVT_LIST_BEGIN_LABEL_EDIT(FDSetup::ID_PATH_LIST, FDSetup::OnListBeginEdit)
    EVT_LIST_END_LABEL_EDIT(FDSetup::ID_PATH_LIST, FDSetup::OnListEndEdit)
    EVT_UPDATE_UI(FDSetup::ID_PATH_LIST, FDSetup::OnListUpdateUI)
    EVT_MENU(FDSetup::ID_REMOVE_SELECTED, FDSetup::OnListMenu)
    EVT_MENU(FDSetup::ID_REMOVE_ALL, FDSetup::OnListMenu)
    EVT_TIMER(FDSetup::ID_TIMER, FDSetup::OnTimer)
wxEND_EVENT_TABLE()

FDSetup::FDSetup()
{
    // The history has to be read before Create runs, because CreateControls fills the drop-down
    // from it. The other constructor delegates to this one, so both ways of making the panel keep
    // that order.
    m_history = ovConfig::Get()->GetFindDuplicateLocationHistory();
    m_timer.SetOwner(this, ID_TIMER);
}

FDSetup::FDSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) : FDSetup()
{
    Create(parent, id, pos, size, style);
}

FDSetup::~FDSetup()
{
    m_timer.Stop();
    // m_locations was given a bare pointer to the view that m_pathView owns. It is taken back
    // here, before the members are destroyed, so that nothing can reach a view that is gone.
    m_locations.SetView(nullptr);
}

bool FDSetup::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The panel paints no background of its own, so the base's painted
    // background is not asked for.
    qorThemes::qorPanel::Create(parent, id, pos, size, style, "QORPanel");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Comes after CreateControls, since it writes straight into the controls and sends events
    // whose handlers use them.
    LoadSettings();
    return true;
}

// The parent is m_currentParent and not simply this, so that the same helper can make boxes inside
// the "Ignore options" frame. CreateControls has to set it before the first call.
qorThemes::qorCheckBox* FDSetup::AddCheckBox(wxWindowID id, const wxString& label, bool checked)
{
    auto* box = new qorThemes::qorCheckBox(m_currentParent, id, label);
    box->SetValue(checked);
    box->SetThemeStyle(kLabelThemeStyle);
    return box;
}

// The list starts on bytes and disabled; the Size and limit check boxes enable it later. The
// labels are translated, and GetOptions passes the label itself on as the unit, so LoadSettings
// finds the stored unit again by its text.
wxComboBox* FDSetup::AddUnitList(wxWindowID id)
{
    const wxString units[] = {_("B"), _("KB"), _("MB")};
    auto* list = new wxComboBox(this, id, units[0], wxDefaultPosition, wxSize(90, -1), 3, units, wxCB_READONLY);
    list->SetSelection(0);
    list->Disable();
    return list;
}

void FDSetup::CreateControls()
{
    m_currentParent = this;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* modeRow = new wxFlexGridSizer(1, 2, 0, 0);
    modeRow->AddGrowableCol(1);
    top->Add(modeRow, 0, wxLEFT | wxBOTTOM | wxEXPAND, kBorder);
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    modeRow->Add(modes, 0, wxALIGN_CENTER_VERTICAL);
    auto* modeLabel = new qorThemes::qorStaticText(this, wxID_STATIC, _("Mode:"));
    modeLabel->SetThemeStyle(kLabelThemeStyle);
    modes->Add(modeLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    m_findFilesMode = new qorThemes::qorRadioButton(this, ID_FIND_FILES_MODE, _("Find files"), wxDefaultPosition,
                                                    wxDefaultSize, wxRB_GROUP);
    m_findDuplicatesMode = new qorThemes::qorRadioButton(this, ID_FIND_DUPLICATES_MODE, _("Find duplicates"));
    for (qorThemes::qorRadioButton* radio : {m_findFilesMode, m_findDuplicatesMode}) {
        radio->SetThemeStyle(kLabelThemeStyle);
        modes->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    modeRow->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    m_cancel = new qorThemes::qorButton(this, ID_CANCEL, _("Ca&ncel"), wxDefaultPosition, wxSize(91, -1));
    m_cancel->Disable();
    m_start = new qorThemes::qorButton(this, ID_START, _("&Start"), wxDefaultPosition, wxSize(91, -1));
    buttons->Add(m_cancel, 0, wxALL, kBorder);
    buttons->Add(m_start, 0, wxALL, kBorder);
    top->Add(new qorThemes::qorStaticLine(this, wxID_STATIC), 0, wxALL | wxEXPAND, kBorder);

    auto* pathArea = new wxBoxSizer(wxVERTICAL);
    top->Add(pathArea, 1, wxALL | wxEXPAND, kBorder);
    auto* hint = new qorThemes::qorStaticText(this, wxID_STATIC, _("Type a path and press Enter, or use browse buttons"));
    hint->SetThemeStyle(kLabelThemeStyle);
    pathArea->Add(hint, 0, wxALL, kBorder);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathArea->Add(pathRow, 0, wxEXPAND);
    auto bitmapButton = [this](wxWindowID id, int image, const wxString& tooltip) {
        wxBitmap bitmap;
        GetAppBitmapSmall(bitmap, image, 0);
        // If the image list yields no usable bitmap, an empty one of 16 by 16 pixels keeps the
        // button in its place.
        auto* button = new qorThemes::qorBitmapButton(this, id, bitmap.IsOk() ? bitmap : wxBitmap(16, 16));
        if (!tooltip.empty())
            button->SetToolTip(tooltip);
        return button;
    };
    m_addFolder = bitmapButton(ID_ADD_FOLDER, 33, _("Add folder"));
    auto* unused = bitmapButton(ID_UNUSED_BUTTON, 32, wxString());
    unused->Disable();
    m_addRemote = bitmapButton(ID_ADD_REMOTE, 31, _("Add remote folder/file"));
    for (wxWindow* button : {static_cast<wxWindow*>(m_addFolder), static_cast<wxWindow*>(unused),
                             static_cast<wxWindow*>(m_addRemote)})
        pathRow->Add(button, 0, wxALL, kBorder);
    // wxTE_PROCESS_ENTER is needed for wxEVT_TEXT_ENTER, on which OnPathEnter depends. The
    // container draws the outline and goes into the sizer, while the handlers are bound to the
    // combo box inside it.
    auto* entry = new qorThemes::qorComboBoxOutlineContainer(this, ID_PATH_ENTRY, wxDefaultPosition,
                                                              wxSize(200, -1), wxTE_PROCESS_ENTER);
    m_pathEntry = entry->GetComboBox();
    pathRow->Add(entry, 1, wxALL | wxEXPAND, kBorder);
    auto* listPanel = new qorThemes::qorPanelBorderListCtrl(this, ID_PATH_PANEL, wxDefaultPosition, wxSize(343, 50),
                                                            wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_pathList = new qorThemes::qorListCtrl(listPanel, ID_PATH_LIST, wxDefaultPosition, wxSize(343, 50),
                                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_EDIT_LABELS | wxBORDER_NONE);
    // Report mode shows rows only when there is a column. The header is hidden, so the column
    // needs no title, and OnListUpdateUI later stretches it to the width of the list.
    m_pathList->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, -1);
    listPanel->SetListCtrl(m_pathList);
    m_pathView = std::make_unique<ListCtrlLocationView>(*m_pathList, this);
    // From here on changes in m_locations can reach the list through the view, so this has to come
    // before LoadSettings loads the saved paths.
    m_locations.SetView(m_pathView.get());
    pathArea->Add(listPanel, 1, wxEXPAND);

    auto* subdirectories = new wxBoxSizer(wxHORIZONTAL);
    top->Add(subdirectories, 0, wxLEFT | wxRIGHT, kBorder);
    m_searchSubdirectories = AddCheckBox(ID_SEARCH_SUBDIRECTORIES, _("Search subdirectories"), false);
    m_ignoreHiddenSubdirectories = AddCheckBox(ID_IGNORE_HIDDEN_SUBDIRECTORIES, _("Ignore hidden subdirectories"), false);
    subdirectories->Add(m_searchSubdirectories, 0, wxALL, kBorder);
    subdirectories->Add(m_ignoreHiddenSubdirectories, 0, wxALL, kBorder);
    top->Add(new qorThemes::qorStaticLine(this, wxID_STATIC), 0, wxALL | wxEXPAND, kBorder);

    auto* criteriaRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(criteriaRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    auto* criteria = new wxBoxSizer(wxVERTICAL);
    criteriaRow->Add(criteria, 3, wxEXPAND);
    auto* criteriaLabel = new qorThemes::qorStaticText(this, wxID_STATIC, _("Check items to evaluate when searching:"));
    criteriaLabel->SetThemeStyle(kLabelThemeStyle);
    criteria->Add(criteriaLabel, 0, wxALL, kBorder);
    m_content = AddCheckBox(ID_CONTENT, _("Content"), false);
    criteria->Add(m_content, 0, wxALL, kBorder);
    auto headed = [&](qorThemes::qorCheckBox* box) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(box, 0, wxALL, kBorder);
        row->Add(new qorThemes::qorStaticLine(this, wxID_STATIC), 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
        criteria->Add(row, 0, wxEXPAND);
    };
    auto indented = [&](std::initializer_list<wxWindow*> boxes) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(5, 5);
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (wxWindow* box : boxes)
            column->Add(box, 0, wxALL, kBorder);
        row->Add(column);
        criteria->Add(row);
    };
    m_name = AddCheckBox(ID_NAME, _("Name"), true);
    headed(m_name);
    m_ignoreCase = AddCheckBox(ID_IGNORE_CASE, _("I&gnore case"), false);
    m_ignoreExtension = AddCheckBox(ID_IGNORE_EXTENSION, _("Ignore file &extensions"), false);
    indented({m_ignoreCase, m_ignoreExtension});
    m_dates = AddCheckBox(ID_DATES, _("Dates"), false);
    headed(m_dates);
    m_creationDate = AddCheckBox(ID_CREATION_DATE, _("Da&te created"), true);
    m_modifiedDate = AddCheckBox(ID_MODIFIED_DATE, _("Date &modified"), true);
    m_creationDate->Disable();
    m_modifiedDate->Disable();
    indented({m_creationDate, m_modifiedDate});
    m_size = AddCheckBox(ID_SIZE, _("Size"), false);
    headed(m_size);
    auto* limits = new wxFlexGridSizer(2, 3, 0, 0);
    m_minSize = AddCheckBox(ID_MIN_SIZE, _("Min &file size"), false);
    m_minValue = new wxTextCtrl(this, ID_MIN_VALUE, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_minUnit = AddUnitList(ID_MIN_UNIT);
    m_maxSize = AddCheckBox(ID_MAX_SIZE, _("Ma&x file size"), false);
    m_maxValue = new wxTextCtrl(this, ID_MAX_VALUE, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_maxUnit = AddUnitList(ID_MAX_UNIT);
    // The grid has three columns and fills row by row, so the order of this list puts the
    // minimum's box, value and unit in the first row and the maximum's in the second. All six
    // start disabled, to match the unticked Size box.
    for (wxWindow* control : {static_cast<wxWindow*>(m_minSize), static_cast<wxWindow*>(m_minValue),
                              static_cast<wxWindow*>(m_minUnit), static_cast<wxWindow*>(m_maxSize),
                              static_cast<wxWindow*>(m_maxValue), static_cast<wxWindow*>(m_maxUnit)}) {
        control->Disable();
        limits->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    }
    auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
    limitRow->Add(5, 5);
    limitRow->Add(limits);
    criteria->Add(limitRow);

    auto* ignoreColumn = new wxBoxSizer(wxVERTICAL);
    criteriaRow->Add(ignoreColumn, 0, wxEXPAND);
    ignoreColumn->Add(1, 1);
    auto* ignoreBox = new qorThemes::qorStaticBox(this, wxID_ANY, _("Ignore options"));
    ignoreBox->SetThemeStyle(kLabelThemeStyle);
    auto* ignore = new wxStaticBoxSizer(ignoreBox, wxVERTICAL);
    ignoreColumn->Add(ignore, 0, wxALL, kBorder);
    ignoreColumn->Add(1, 1, 1);
    // Controls laid out by a wxStaticBoxSizer are best made children of its static box, so
    // AddCheckBox is pointed at the box for these five. The parent must be set back to the panel
    // afterwards, or later boxes would land in the frame as well.
    m_currentParent = ignoreBox;
    m_ignoreZeroByte = AddCheckBox(ID_IGNORE_ZERO_BYTE, _("Ignore &zero byte files"), true);
    m_ignoreSystem = AddCheckBox(ID_IGNORE_SYSTEM, _("Ignore s&ystem files"), true);
    m_ignoreHidden = AddCheckBox(ID_IGNORE_HIDDEN, _("&Ignore hidden files"), true);
    m_ignoreRecycleBin = AddCheckBox(ID_IGNORE_RECYCLE_BIN, _("Ignore files in Re&cycle Bin"), true);
    m_ignoreWindows = AddCheckBox(ID_IGNORE_WINDOWS, _("Ignore &Windows files"), true);
    for (wxWindow* box : {m_ignoreZeroByte, m_ignoreSystem, m_ignoreHidden, m_ignoreRecycleBin, m_ignoreWindows})
        ignore->Add(box, 0, wxALL, kBorder);
    m_currentParent = this;

    auto* filters = new wxFlexGridSizer(3, 2, 0, 6);
    filters->AddGrowableCol(1);
    top->Add(filters, 0, wxALL | wxEXPAND, kBorder);
    // The id goes to the outline container, which is also what the sizer lays out. The text
    // control inside it is returned, because the settings are read from and written to that one.
    auto field = [&](const wxString& label, wxWindowID id) {
        auto* text = new qorThemes::qorStaticText(this, wxID_STATIC, label);
        text->SetThemeStyle(kLabelThemeStyle);
        filters->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
        auto* outline = new qorThemes::qorTextCtrlOutlineContainer(this, id);
        filters->Add(outline, 1, wxALL | wxEXPAND, kBorder);
        return outline->GetTextCtrl();
    };
    m_includeTypes = field(_("Include file types:"), ID_INCLUDE_TYPES);
    m_excludeTypes = field(_("Exclude file types:"), ID_EXCLUDE_TYPES);
    m_excludeFolders = field(_("Exclude folders:"), ID_EXCLUDE_FOLDERS);

    m_minUnit->Bind(wxEVT_COMBOBOX, &FDSetup::OnMinUnit, this);
    m_maxUnit->Bind(wxEVT_COMBOBOX, &FDSetup::OnMaxUnit, this);
    // LoadSettings sets both size values with SetValue, which sends this event, so stored texts
    // pass the same test as typed ones.
    m_minValue->Bind(wxEVT_TEXT, &FDSetup::OnValueText, this);
    m_maxValue->Bind(wxEVT_TEXT, &FDSetup::OnValueText, this);
    KeepCaretAtEndOnLeave(m_minValue);
    KeepCaretAtEndOnLeave(m_maxValue);
    m_pathEntry->Bind(wxEVT_TEXT_ENTER, &FDSetup::OnPathEnter, this);
    m_pathEntry->Bind(wxEVT_COMBOBOX, &FDSetup::OnPathSelected, this);
    m_pathEntry->Bind(wxEVT_ENTER_WINDOW, &FDSetup::OnPathMouseEnter, this);
    // GTK's combo box has no edit window of its own: its keys arrive at the box.
    m_pathEntry->Bind(wxEVT_KEY_UP, &FWFDBase::OnPathEntryKey, static_cast<FWFDBase*>(this));
    // Size, mouse and key events do not climb to the parent window, so they are bound on the list
    // itself; entries in the panel's event table would not see them.
    m_pathList->Bind(wxEVT_SIZE, &FDSetup::OnListSize, this);
    m_pathList->Bind(wxEVT_LEFT_DOWN, &FDSetup::OnListLeftDown, this);
    m_pathList->Bind(wxEVT_LEFT_DCLICK, &FDSetup::OnListDoubleClick, this);
    m_pathList->Bind(wxEVT_RIGHT_DOWN, &FDSetup::OnListRightDown, this);
    m_pathList->Bind(wxEVT_MOTION, &FDSetup::OnListMotion, this);
    m_pathList->Bind(wxEVT_KEY_DOWN, &FDSetup::OnListKeyDown, this);
    FillHistory();
    // A radio group may start with its first button on, which here is "Find files". This panel
    // stands for the duplicates mode, so its own button is set explicitly; SetValue sends no
    // event, and OnFindFilesMode does not run.
    m_findDuplicatesMode->SetValue(true);
}

wxWindow* FDSetup::GetPathList() const
{
    return m_pathList;
}

void FDSetup::RefreshPathList()
{
    // The list keeps its rows in step; they are made anew (losing the
    // selection) only when they are not.
    const wxArrayString& paths = m_locations.GetPaths();
    if (static_cast<size_t>(m_pathList->GetItemCount()) != paths.size()) {
        m_pathList->DeleteAllItems();
        for (size_t i = 0; i < paths.size(); ++i)
            m_pathList->InsertItem(static_cast<long>(i), SearchLocationList::GetDisplayText(paths[i]));
    }
    m_locations.RefitItems(-1);
}

// The clearing entry is appended last, and only when there is something to clear. It is an
// ordinary row of the drop-down, told apart by its text in OnPathSelected, so both places take the
// label from ClearHistoryLabel.
void FDSetup::FillHistory()
{
    m_pathEntry->Clear();
    for (const wxString& path : m_history)
        m_pathEntry->Append(path);
    if (!m_history.empty())
        m_pathEntry->Append(ClearHistoryLabel());
}

// Values are read whether or not their control is enabled. With Size unticked, for example, the
// minimum text and unit are still returned, so they survive saving; whoever uses the options has
// to look at Size first.
DuplicateSearchOptions FDSetup::GetOptions() const
{
    DuplicateSearchOptions options;
    options.Paths = m_locations.GetPaths();
    options.Content = m_content->GetValue();
    options.Name = m_name->GetValue();
    options.IgnoreCase = m_ignoreCase->GetValue();
    options.IgnoreExtension = m_ignoreExtension->GetValue();
    options.Dates = m_dates->GetValue();
    options.CreationDate = m_creationDate->GetValue();
    options.ModifiedDate = m_modifiedDate->GetValue();
    options.Size = m_size->GetValue();
    options.MinSize = m_minSize->GetValue();
    options.MinText = m_minValue->GetValue();
    options.MinUnit = m_minUnit->GetValue();
    options.MaxSize = m_maxSize->GetValue();
    options.MaxText = m_maxValue->GetValue();
    options.MaxUnit = m_maxUnit->GetValue();
    options.IgnoreZeroByte = m_ignoreZeroByte->GetValue();
    options.IgnoreSystemFiles = m_ignoreSystem->GetValue();
    options.IgnoreHiddenFiles = m_ignoreHidden->GetValue();
    options.IgnoreRecycleBin = m_ignoreRecycleBin->GetValue();
    options.IgnoreWindowFiles = m_ignoreWindows->GetValue();
    options.SearchSubdirectories = m_searchSubdirectories->GetValue();
    options.IgnoreHiddenDirectories = m_ignoreHiddenSubdirectories->GetValue();
    options.IncludeFilters = m_includeTypes->GetValue();
    options.ExcludeFilters = m_excludeTypes->GetValue();
    options.ExcludeFolders = m_excludeFolders->GetValue();
    return options;
}

// The order matters, because the handlers called on the way read other boxes and change some of
// them. Plain values come first, then the criteria, then the events that enable what hangs on
// them, and last what those events would overwrite or judge.
void FDSetup::LoadSettings()
{
    const DuplicateSearchOptions options = LoadDuplicateSearchOptions(*ovConfig::Get());
    if (m_locations.GetPaths().empty()) {
        // Loading writes no saved list: adding would store these paths in
        // the list of whichever mode is current.
        m_locations.LoadFindDuplicatesPaths();
        RefreshPathList();
    }
    m_includeTypes->ChangeValue(options.IncludeFilters);
    m_excludeTypes->ChangeValue(options.ExcludeFilters);
    m_excludeFolders->ChangeValue(options.ExcludeFolders);
    m_ignoreCase->SetValue(options.IgnoreCase);
    m_ignoreExtension->SetValue(options.IgnoreExtension);
    m_minSize->SetValue(options.MinSize);
    // The units have to be in place before the size texts further down. OnValueText judges a text
    // by the unit shown: a stored "1.5" in KB would be refused while the list still stood on B,
    // and the field would fall back to its last accepted text.
    m_minUnit->SetStringSelection(options.MinUnit);
    m_maxSize->SetValue(options.MaxSize);
    m_maxUnit->SetStringSelection(options.MaxUnit);
    m_ignoreZeroByte->SetValue(options.IgnoreZeroByte);
    m_ignoreSystem->SetValue(options.IgnoreSystemFiles);
    m_ignoreHidden->SetValue(options.IgnoreHiddenFiles);
    m_ignoreWindows->SetValue(options.IgnoreWindowFiles);
    m_ignoreRecycleBin->SetValue(options.IgnoreRecycleBin);
    m_searchSubdirectories->SetValue(options.SearchSubdirectories);
    m_ignoreHiddenSubdirectories->SetValue(options.IgnoreHiddenDirectories);
    m_content->SetValue(options.Content);
    m_name->SetValue(options.Name);
    m_dates->SetValue(options.Dates);
    m_size->SetValue(options.Size);
    // The boxes' own handlers set what depends on them.
    for (wxCheckBox* box : {static_cast<wxCheckBox*>(m_name), static_cast<wxCheckBox*>(m_dates)}) {
        // SetValue on a check box sends no event, so one is made by hand. The handlers take the
        // state from the event's integer through IsChecked, which is why it has to be set.
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(box->GetValue() ? 1 : 0);
        GetEventHandler()->ProcessEvent(event);
    }
    // Set after the event for Dates, because OnDatesCheck gives both kinds the state of Dates.
    // With Dates on and only the modified date stored, the handler ticks both boxes and these
    // lines untick the creation date again.
    m_creationDate->SetValue(options.CreationDate);
    m_modifiedDate->SetValue(options.ModifiedDate);
    // The limit boxes already hold their stored state here. SetLimitEnabled needs that, as it
    // enables a value and its unit only where the limit is ticked.
    wxCommandEvent size(wxEVT_CHECKBOX, ID_SIZE);
    size.SetInt(options.Size ? 1 : 0);
    GetEventHandler()->ProcessEvent(size);
    m_minValue->SetValue(options.MinText);
    m_maxValue->SetValue(options.MaxText);
}

void FDSetup::SaveSettings()
{
    SaveDuplicateSearchOptions(GetOptions(), *ovConfig::Get());
}

// The value and unit follow only when their limit is ticked. With Size switched on and the minimum
// unticked, the box becomes usable while its field and unit stay disabled until OnLimitCheck
// enables them.
void FDSetup::SetLimitEnabled(wxCheckBox* limit, wxTextCtrl* value, wxComboBox* unit, bool enable)
{
    limit->Enable(enable);
    if (limit->GetValue()) {
        value->Enable(enable);
        unit->Enable(enable);
    }
}

// Locks the search settings while a search runs and frees them afterwards. Controls under an
// unticked criterion are left alone: they are disabled already, and enabling them here would
// offer, for example, "Ignore case" while Name is off. The mode buttons and the path list are
// switched apart from this, by EnableModeAndPaths.
void FDSetup::EnableControls(bool enable)
{
    m_content->Enable(enable);
    m_name->Enable(enable);
    if (m_name->GetValue()) {
        m_ignoreCase->Enable(enable);
        m_ignoreExtension->Enable(enable);
    }
    m_dates->Enable(enable);
    if (m_dates->GetValue()) {
        m_creationDate->Enable(enable);
        m_modifiedDate->Enable(enable);
    }
    m_size->Enable(enable);
    if (m_size->GetValue()) {
        SetLimitEnabled(m_minSize, m_minValue, m_minUnit, enable);
        SetLimitEnabled(m_maxSize, m_maxValue, m_maxUnit, enable);
    }
    for (wxWindow* control : {static_cast<wxWindow*>(m_ignoreZeroByte), static_cast<wxWindow*>(m_ignoreSystem),
                              static_cast<wxWindow*>(m_ignoreHidden), static_cast<wxWindow*>(m_ignoreRecycleBin),
                              static_cast<wxWindow*>(m_ignoreWindows), static_cast<wxWindow*>(m_includeTypes),
                              static_cast<wxWindow*>(m_excludeTypes), static_cast<wxWindow*>(m_excludeFolders),
                              static_cast<wxWindow*>(m_searchSubdirectories),
                              static_cast<wxWindow*>(m_ignoreHiddenSubdirectories),
                              static_cast<wxWindow*>(m_addFolder), static_cast<wxWindow*>(m_addRemote),
                              static_cast<wxWindow*>(m_pathEntry)})
        control->Enable(enable);
}

// One ticked criterion is enough. Missing paths do not disable the button; they are reported by
// RefuseStart when it is pressed.
void FDSetup::UpdateStartButton()
{
    m_start->Enable(m_content->GetValue() || m_name->GetValue() || m_dates->GetValue() || m_size->GetValue());
}

// The two parts are switched separately because they are freed at different times: OnStart passes
// false for both, OnCancel frees the mode buttons but not the list, and OnSearchFinished frees
// both.
void FDSetup::EnableModeAndPaths(bool radios, bool paths)
{
    m_findFilesMode->Enable(radios);
    m_findDuplicatesMode->Enable(radios);
    m_pathList->Enable(paths);
}

void FDSetup::OnContentCheck(wxCommandEvent&)
{
    UpdateStartButton();
}

void FDSetup::OnNameCheck(wxCommandEvent& event)
{
    m_ignoreCase->Enable(event.IsChecked());
    m_ignoreExtension->Enable(event.IsChecked());
    UpdateStartButton();
}

// Serves the Dates box and the two kinds below it, told apart by id. Dates passes its state down
// to both kinds; a kind passes something up only when it was the last one ticked.
void FDSetup::OnDatesCheck(wxCommandEvent& event)
{
    if (event.GetId() == ID_DATES) {
        for (wxCheckBox* kind : {static_cast<wxCheckBox*>(m_creationDate), static_cast<wxCheckBox*>(m_modifiedDate)}) {
            kind->Enable(event.IsChecked());
            kind->SetValue(event.IsChecked());
        }
    } else if (!m_creationDate->GetValue() && !m_modifiedDate->GetValue()) {
        // No kind of date left: the criterion goes with them.
        m_dates->SetValue(false);
        m_creationDate->Disable();
        m_modifiedDate->Disable();
    }
    // The branch above may have unticked Dates through SetValue, which sends no event, so the
    // start button has to be brought up to date here.
    UpdateStartButton();
}

void FDSetup::OnSizeCheck(wxCommandEvent& event)
{
    SetLimitEnabled(m_minSize, m_minValue, m_minUnit, event.IsChecked());
    SetLimitEnabled(m_maxSize, m_maxValue, m_maxUnit, event.IsChecked());
    UpdateStartButton();
}

void FDSetup::OnLimitCheck(wxCommandEvent& event)
{
    const bool min = event.GetId() == ID_MIN_SIZE;
    (min ? m_minValue : m_maxValue)->Enable(event.IsChecked());
    (min ? m_minUnit : m_maxUnit)->Enable(event.IsChecked());
}

// These two settings are stored as soon as they are clicked, while the other check boxes wait for
// SaveSettings.
void FDSetup::OnSubdirectoryCheck(wxCommandEvent& event)
{
    ovConfig* config = ovConfig::Get();
    if (event.GetId() == ID_SEARCH_SUBDIRECTORIES)
        config->SetSearchSubdirectories(event.IsChecked());
    else
        config->SetIgnoreHiddenDirectories(event.IsChecked());
}

// Undoes input that is no size in the current unit. After "12" has been accepted, a following text
// that is refused puts "12" back. The last accepted text is kept for each field on its own.
void FDSetup::OnValueText(wxCommandEvent& event)
{
    const bool min = event.GetEventObject() == m_minValue;
    wxTextCtrl* field = min ? m_minValue : m_maxValue;
    wxString& last = min ? m_lastMinText : m_lastMaxText;
    // The text is put back with ChangeValue, which sends no wxEVT_TEXT; SetValue would call this
    // handler again from within itself.
    if (IsSizeTextAllowed(field->GetValue(), (min ? m_minUnit : m_maxUnit)->GetValue()))
        last = field->GetValue();
    else
        field->ChangeValue(last);
    event.Skip();
}

void FDSetup::OnMinUnit(wxCommandEvent& event)
{
    FitValueToUnit(m_minValue, m_minUnit, m_lastMinText);
    event.Skip();
}

void FDSetup::OnMaxUnit(wxCommandEvent& event)
{
    FitValueToUnit(m_maxValue, m_maxUnit, m_lastMaxText);
    event.Skip();
}

void FDSetup::FitValueToUnit(wxTextCtrl* field, wxComboBox* unit, wxString& last)
{
    // A fraction taken in kilobytes is no count of bytes: the field keeps
    // the whole bytes, which is also what a search would use.
    if (IsSizeTextAllowed(field->GetValue(), unit->GetValue()))
        return;
    // Switching "1.5" from KB to B leaves "1". The accepted text is updated by hand, since
    // ChangeValue does not trigger OnValueText; otherwise the next refused key would bring "1.5"
    // back. A text without a point passes through BeforeFirst unchanged.
    last = field->GetValue().BeforeFirst('.');
    field->ChangeValue(last);
}

void FDSetup::OnAddRemote(wxCommandEvent& event)
{
    m_locations.AddRemotePath();
    event.Skip();
}

void FDSetup::OnFindFilesMode(wxCommandEvent& event)
{
    // The switch is left to the frame. The event is queued, not sent, so it is handled after this
    // handler has returned; wxQueueEvent takes ownership of the new event.
    if (m_findFilesMode->GetValue() && wxTheApp->GetTopWindow() != nullptr)
        wxQueueEvent(wxTheApp->GetTopWindow(),
                     new wxCommandEvent(static_cast<wxEventType>(kFindFilesModeCommand), kFindFilesModeCommand));
    // The panel's own button is put back on, so that it shows the right mode whenever the panel is
    // seen.
    m_findDuplicatesMode->SetValue(true);
    event.Skip();
}

bool FDSetup::AddSearchPath(const wxString& path)
{
    return !path.empty() && AddCheckedPath(path);
}

void FDSetup::OnAddFolder(wxCommandEvent&)
{
    wxString folder;
    FDSearchHost* host = FindSearchHost();
    // The picker starts in the explorer's folder, or is given an empty path when there is no host.
    // If the folder comes back empty, AddSearchPath refuses it and the list stays as it was.
    BrowseForFolder(this, folder, _("Select a folder"), host != nullptr ? host->GetExplorerFolder() : wxString());
    if (AddSearchPath(folder))
        m_pathList->SetFocus();
}

void FDSetup::OnPathEnter(wxCommandEvent& event)
{
    // A typed ftp, ftps or sftp address stands for its account's remote path.
    const wxString path = m_locations.AddUrlPath(m_pathEntry->GetValue());
    // The history takes the path only when the list accepted it. After a refusal the typed text
    // stays in the box and can be corrected.
    if (AddSearchPath(path)) {
        // A path already known moves to the front and is not listed twice. Index compares
        // case-sensitively by default, so "/Data" and "/data" are two entries.
        const int equal = m_history.Index(path);
        if (equal != wxNOT_FOUND)
            m_history.RemoveAt(static_cast<size_t>(equal));
        m_history.Insert(path, 0);
        // With 50 entries and a new one in front the size is 51, and RemoveAt(50, 1) drops the
        // oldest.
        if (m_history.size() > kHistoryLimit)
            m_history.RemoveAt(kHistoryLimit, m_history.size() - kHistoryLimit);
        m_pathEntry->ChangeValue(wxString());
        FillHistory();
        ovConfig::Get()->SetFindDuplicateLocationHistory(m_history);
    }
    event.Skip();
}

// The clearing entry acts as a command: it empties the history, the drop-down and the stored
// setting, and its label is removed from the entry field. Other entries are just passed on, and
// the path is added when Enter is pressed.
void FDSetup::OnPathSelected(wxCommandEvent& event)
{
    if (event.GetString() != ClearHistoryLabel()) {
        event.Skip();
        return;
    }
    m_history.clear();
    FillHistory();
    m_pathEntry->ChangeValue(wxString());
    ovConfig::Get()->SetFindDuplicateLocationHistory(m_history);
}

// The label is the button's state, so the handlers must set exactly these three translated
// strings. With another label a click would do nothing.
void FDSetup::OnStartButton(wxCommandEvent&)
{
    const wxString label = m_start->GetLabel();
    if (label == _("&Start"))
        OnStart();
    else if (label == _("&Pause"))
        OnPause();
    else if (label == _("C&ontinue"))
        OnContinue();
}

// Returns true when the search must not start, after telling the user why. For a faulty size the
// caret goes to the field concerned.
bool FDSetup::RefuseStart(DuplicateStartRefusal refusal)
{
    if (refusal == DuplicateStartRefusal::None)
        return false;
    FDSearchHost* host = FindSearchHost();
    // Whatever is neither a missing path nor a missing criterion counts as a size refusal, and of
    // those all but MaxSizeText lead to the minimum field. A new kind of refusal has to be sorted
    // in here.
    const bool sizeField = refusal != DuplicateStartRefusal::NoPaths && refusal != DuplicateStartRefusal::NoCriteria;
    if (host != nullptr)
        host->ShowMessage(sizeField ? this : nullptr, RefusalMessage(refusal));
    if (sizeField) {
        wxTextCtrl* field = refusal == DuplicateStartRefusal::MaxSizeText ? m_maxValue : m_minValue;
        field->SetFocus();
        field->SetInsertionPointEnd();
    }
    return true;
}

void FDSetup::OnStart()
{
    FDSearchHost* host = FindSearchHost();
    // The same set of options is checked and then turned into the search criteria, so what was
    // approved is what is searched for.
    const DuplicateSearchOptions options = GetOptions();
    if (host == nullptr || RefuseStart(CheckDuplicateStart(options)))
        return;
    // A file system mounted since the last search brings its own trash.
    RefreshRecycleBin();
    SaveSettings();
    SearchRequest request;
    request.Kind = SRK_FIND_DUPLICATES;
    request.Duplicates = BuildDuplicateCriteria(options);
    // Emptied before BeginSearch, so that rows of the new search cannot be wiped and the count in
    // OnSearchFinished leaves out earlier results.
    host->GetDuplicatesOutput()->ClearResults();
    EnableControls(false);
    EnableModeAndPaths(false, false);
    m_cancel->Enable();
    host->ResetProgress(100);
    host->BeginSearch(request);
    host->SetSearchRunning(true);
    m_timer.Start(kTimerMilliseconds);
    m_start->SetLabel(_("&Pause"));
}

// Acts only on a search that is running and not yet paused; otherwise the label and the timer stay
// as they are.
void FDSetup::OnPause()
{
    FDSearchHost* host = FindSearchHost();
    qor::FindBroker* broker = host == nullptr ? nullptr : host->GetFindBroker();
    if (broker == nullptr || broker->IsPaused() || !broker->IsSearching())
        return;
    // Without ticks the status text and the gauge stand still during the pause; OnContinue starts
    // the timer again.
    m_timer.Stop();
    broker->Pause();
    m_start->SetLabel(_("C&ontinue"));
    wxMilliSleep(50);
}

void FDSetup::OnContinue()
{
    FDSearchHost* host = FindSearchHost();
    qor::FindBroker* broker = host == nullptr ? nullptr : host->GetFindBroker();
    // A paused search has to count as searching too, so both tests must hold. One that has ended
    // in the meantime is not resumed.
    if (broker == nullptr || !broker->IsPaused() || !broker->IsSearching())
        return;
    broker->Resume();
    m_timer.Start(kTimerMilliseconds);
    m_start->SetLabel(_("&Pause"));
    wxMilliSleep(50);
}

void FDSetup::OnCancel(wxCommandEvent&)
{
    FDSearchHost* host = FindSearchHost();
    if (host == nullptr)
        return;
    if (qor::FindBroker* broker = host->GetFindBroker()) {
        // A paused search is let go first, so that Cancel is given to a running one.
        if (broker->IsPaused())
            broker->Resume();
        broker->Cancel();
    }
    host->CancelRemoteDownloads();
    m_start->SetLabel(_("&Start"));
    m_cancel->Disable();
    host->HideProgressGauge();
    host->UpdateStatusText(wxString(), 0);
    // The path list stays disabled until OnSearchFinished frees it, while the mode buttons are
    // usable at once.
    EnableModeAndPaths(true, false);
    EnableControls(true);
    // The cancelled search has not reported its end yet: a new one started
    // now would be ended by that report.
    m_start->Disable();
}

// Ticks that arrive when no search is under way change nothing, so a late one cannot overwrite the
// status bar.
void FDSetup::OnTimer(wxTimerEvent&)
{
    FDSearchHost* host = FindSearchHost();
    qor::FindBroker* broker = host == nullptr ? nullptr : host->GetFindBroker();
    if (broker == nullptr || !broker->IsSearching())
        return;
    host->UpdateStatusText(broker->GetStatusText(), 0);
    host->AdvanceProgress();
}

// Also ends a cancelled search: OnCancel leaves the timer and the frame's running flag to it. It
// works without a host too, in which case only the panel's own controls are reset.
void FDSetup::OnSearchFinished()
{
    m_timer.Stop();
    FDSearchHost* host = FindSearchHost();
    if (host != nullptr) {
        host->ShowReadyStatus();
        host->SetSearchRunning(false);
        host->HideProgressGauge();
        // The cast makes the argument match %llu whatever integer type the count has.
        host->UpdateStatusText(_("Results found: ") + wxString::Format("%llu", static_cast<unsigned long long>(
                                                                                host->GetDuplicatesOutput()->GetRowCount())),
                            1);
        host->UpdateStatusText(wxString(), 2);
    }
    m_start->SetLabel(_("&Start"));
    m_cancel->Disable();
    EnableModeAndPaths(true, true);
    EnableControls(true);
    // Comes last, since OnCancel may have disabled the button; it is enabled again only if a
    // criterion is ticked.
    UpdateStartButton();
}

void FDSetup::OnPathMouseEnter(wxMouseEvent& event)
{
    m_pathEntry->SetToolTip(m_pathEntry->GetValue());
    event.Skip();
}

// Gives -1 both for a point below the rows and for one inside a row but off its text, so editing
// and the folder picker react to the label alone.
int FDSetup::LabelRowAt(const wxPoint& point) const
{
    int flags = 0;
    const long row = m_pathList->HitTest(point, flags);
    return row != wxNOT_FOUND && (flags & wxLIST_HITTEST_ONITEMLABEL) != 0 ? static_cast<int>(row) : -1;
}

// The veto keeps remote paths from being edited in place, where the row offers their display text
// and not the stored path.
void FDSetup::OnListBeginEdit(wxListEvent& event)
{
    if (IsRemotePath(m_locations.GetPath(static_cast<int>(event.GetIndex()))))
        event.Veto();
    else
        event.Skip();
}

void FDSetup::OnListEndEdit(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    const wxString text = event.GetLabel();
    // Cancelled, empty and unchanged texts are no edits, and a remote path cannot be typed in
    // here. ReplaceCheckedPath decides on the rest.
    if (!event.IsEditCancelled() && !text.empty() && text != m_pathList->GetItemText(row) && !IsRemotePath(text))
        ReplaceCheckedPath(text, row);
    // The row shows what the list holds, whatever was typed.
    m_locations.RefitItems(-1);
    // Vetoed even after a successful change, because otherwise the control would write the typed
    // text over the row just refitted.
    event.Veto();
}

void FDSetup::OnListLeftDown(wxMouseEvent& event)
{
    event.Skip();
    const int row = LabelRowAt(event.GetPosition());
    // A click on the label of the one selected row starts editing. This has to be tested before
    // SelectClickedRowAlone: in the other order the first click on a row would select it and open
    // the editor at once.
    if (row >= 0 && m_pathList->GetSelectedItemCount() == 1 &&
        m_pathList->GetItemState(row, wxLIST_STATE_SELECTED) != 0)
        m_locations.BeginEditItem(row);
    SelectClickedRowAlone(event);
}

// Clicks with Ctrl or Shift are left to the control, which extends the selection. A row already
// selected is left alone too, so a right click on one of three selected rows keeps all three for
// "remove selected".
void FDSetup::SelectClickedRowAlone(const wxMouseEvent& event)
{
    if (event.ControlDown() || event.ShiftDown())
        return;
    int flags = 0;
    const long row = m_pathList->HitTest(event.GetPosition(), flags);
    if (row != wxNOT_FOUND && m_pathList->GetItemState(row, wxLIST_STATE_SELECTED) == 0)
        m_locations.SelectOnly(static_cast<size_t>(row));
}

void FDSetup::OnListDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    const int row = LabelRowAt(event.GetPosition());
    const wxString path = m_locations.GetPath(row);
    // The picker opens only for a local folder that exists; a path to a file or to a missing
    // folder is left to label editing.
    if (row < 0 || path.empty() || IsRemotePath(path) || !wxDirExists(path))
        return;
    wxString chosen;
    BrowseForFolder(this, chosen, _("Select a folder"), path);
    if (chosen.empty() || chosen == path)
        return;
    if (ReplaceCheckedPath(chosen, row))
        m_pathList->SetFocus();
}

void FDSetup::OnListRightDown(wxMouseEvent& event)
{
    event.Skip();
    // The row is selected before the menu opens, so that the removal applies to the row under the
    // pointer.
    SelectClickedRowAlone(event);
    PopupPathListMenu(ID_REMOVE_SELECTED, ID_REMOVE_ALL);
}

void FDSetup::OnListMotion(wxMouseEvent& event)
{
    event.Skip();
    int flags = 0;
    const long row = m_pathList->HitTest(event.GetPosition(), flags);
    // Off the rows HitTest gives wxNOT_FOUND, which is -1, and that is passed on as the row.
    m_locations.UpdateToolTip(static_cast<int>(row));
}

// Keys other than Delete are skipped, or moving through the list by keyboard would stop working.
void FDSetup::OnListKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE)
        m_locations.RemoveSelected();
    else
        event.Skip();
}

void FDSetup::OnListMenu(wxCommandEvent& event)
{
    if (event.GetId() == ID_REMOVE_SELECTED)
        m_locations.RemoveSelected();
    else
        m_locations.Reset();
}

// Update events come again and again in idle time, so the column is touched only when the client
// width differs from the last one set.
void FDSetup::OnListUpdateUI(wxUpdateUIEvent& /*event*/)
{
    const int width = m_pathList->GetClientSize().x;
    if (width == m_listWidth)
        return;
    m_pathList->SetColumnWidth(0, width);
    m_listWidth = width;
}

// Refits the rows to the new width while the size changes. m_listWidth is only compared here;
// OnListUpdateUI sets it together with the column.
void FDSetup::OnListSize(wxSizeEvent& event)
{
    event.Skip();
    const int width = m_pathList->GetSize().x;
    if (width != m_listWidth)
        m_locations.RefitItems(width);
}
