// The main frame's event table, in the order its entries are tried, and its
// command and update handlers.

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/AppEvents.h"
#include "app/AppIds.h"
#include "app/frame/BrowserStart.h"
#include "app/frame/CommandUpdateRules.h"
#include "Net/NetEvent.h"
#include "Net/manager/NetworkManager.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/appimagelists.h"
#include "QORThemes/wx/qordockart.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/explorer/ExplorerLayoutEvent.h"
#include "dialogs/explorer/placeListCtrl.h"
#include "dialogs/themes/bnManageThemesFrameOVX.h"
#include "app/frame/main.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "util/thread.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

// Ids from kHideToolbarItem to kOpenFolder have no entry of their own in the event table under
// these names. They reach OnMenuCommand through its wildcard entry, so an id added here needs a
// branch there as well.
constexpr int kHideToolbarItem = 2;
constexpr int kCopyOutput = 10001;
constexpr int kCopySelectedMessageLines = 10002;
// The ids from here to kCopyLastVariant must stay one unbroken run: OnMenuCommand passes the
// distance from the first as the variant, so 10022 gives 0, 10024 gives 2 and 10027 gives 5.
constexpr int kCopyAllResults = 10022;
constexpr int kCopyLastVariant = 10027;
constexpr int kCopySelectedLines = 10031;
constexpr int kCopyFileResults = 10032;
constexpr int kOpenContainingFolder = 10008;
constexpr int kOpenResultsInEditor = 10028;
constexpr int kOpenSelectedInDefaultApp = 10030;
constexpr int kOpenMatchLineInEditor = 10033;
constexpr int kOpenFolder = 10114;
// Used both for the browser and for the message shown when no browser starts, so the two name the
// same address.
const char* const kOnlineHelp = "https://www.olvex.invalid/help/";

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ovMain, ovMDIParentFrame)
    EVT_MENU(ID_OUTPUT_WINDOW_SIZING, ovMain::OnOutputWindowSizing)
    EVT_MAXIMIZE(ovMain::OnMaximize)
    EVT_MENU(kOutputPaneButton, ovMain::OnToggleOutputMaximized)
    EVT_MENU(ID_HELP_ONLINE, ovMain::OnMenuCommand)
    EVT_MENU(ID_FIND_WHAT, ovMain::OnSwitchSearchMode)
    EVT_MENU(ID_FIND_DUPLICATE, ovMain::OnSwitchSearchMode)
    EVT_MENU(ID_VIEW_THEMES_MANAGE_THEMES, ovMain::OnManageThemes)
    EVT_MENU_RANGE(ID_VIEW_THEMES_LAYOUT_THEME_FIRST, ID_VIEW_THEMES_LAYOUT_THEME_LAST, ovMain::OnSelectTheme)
    EVT_UPDATE_UI_RANGE(ID_VIEW_THEMES_LAYOUT_THEME_FIRST, ID_VIEW_THEMES_LAYOUT_THEME_LAST, ovMain::OnUpdateThemeItem)
    EVT_UPDATE_UI(ID_FIND_WHAT, ovMain::OnUpdateFindWhat)
    EVT_UPDATE_UI(ID_FIND_DUPLICATE, ovMain::OnUpdateFindDuplicate)
    EVT_CUSTOM(qorEVT_THREAD_COMMAND, ID_PROGRESS_PULSE, ovMain::OnProgressPulse)
    EVT_CUSTOM(qorEVT_THREAD_COMMAND, ID_PROGRESS_START, ovMain::OnProgressStart)
    EVT_CUSTOM(qorEVT_NET_LOG, wxID_ANY, ovMain::OnNetLog)
    EVT_UPDATE_UI(ID_NET_ACCOUNT_MANAGER, ovMain::OnUpdateViewItems)
    EVT_UPDATE_UI(ID_NET_BROWSE, ovMain::OnUpdateViewItems)
    EVT_MENU(wxID_ANY, ovMain::OnMenuCommand)
    EVT_UPDATE_UI(wxID_ANY, ovMain::OnUpdateViewItems)
    EVT_CLOSE(ovMain::OnClose)
    EVT_CUSTOM(wxEVT_MENU_OPEN, wxID_ANY, ovMain::OnSkip)
    EVT_CUSTOM(wxEVT_MENU_CLOSE, wxID_ANY, ovMain::OnSkip)
    EVT_CUSTOM(wxEVT_MENU_HIGHLIGHT, ID_MAIN_FRAME, ovMain::OnSkip)
    EVT_CUSTOM(wxEVT_CONTEXT_MENU, wxID_ANY, ovMain::OnSkip)
    EVT_SIZE(ovMain::OnSize)
    EVT_MOVE(ovMain::OnMove)
    EVT_AUITOOLBAR_RIGHT_CLICK(wxID_ANY, ovMain::OnToolbarContextMenu)
    EVT_MENU(wxID_EXIT, ovMain::OnExitCommand)
    EVT_MENU(ID_FILE_SAVE_RESULT, ovMain::OnSaveResult)
    EVT_UPDATE_UI(ID_FILE_SAVE_RESULT, ovMain::OnUpdateCommand)
    EVT_MENU(ID_FILE_SAVE_ALL_RESULT, ovMain::OnSaveAllResults)
    EVT_UPDATE_UI(ID_FILE_SAVE_ALL_RESULT, ovMain::OnUpdateCommand)
    EVT_MENU(ID_FILE_PRINT_PREVIEW, ovMain::OnPrintPreview)
    EVT_MENU(ID_FILE_PRINT, ovMain::OnPrint)
    EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, ovMain::OnUpdateCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT, ovMain::OnUpdateCommand)
    EVT_CUSTOM(EVT_OUTPUT_REQUEST, wxID_ANY, ovMain::OnOutputRequest)
    EVT_MENU(wxID_HELP_CONTENTS, ovMain::OnHelpContents)
    EVT_MENU(ID_NET_ACCOUNT_MANAGER, ovMain::OnAccountManager)
    EVT_MENU(ID_NET_BROWSE, ovMain::OnNetBrowse)
    EVT_MENU_RANGE(ID_VIEW_TOOLBAR1, ID_VIEW_TOOLBARN, ovMain::OnToggleToolbar)
    EVT_UPDATE_UI_RANGE(ID_VIEW_TOOLBAR1, ID_VIEW_TOOLBARN, ovMain::OnUpdateToolbarItem)
    EVT_MENU(ID_LARGE_ICONS, ovMain::OnLargeIcons)
    EVT_MENU(ID_SMALL_ICONS, ovMain::OnSmallIcons)
    EVT_UPDATE_UI(ID_LARGE_ICONS, ovMain::OnUpdateLargeIcons)
    EVT_UPDATE_UI(ID_SMALL_ICONS, ovMain::OnUpdateSmallIcons)
    EVT_CUSTOM(EVT_SEARCH_STATUS, wxID_ANY, ovMain::OnSearchStatus)
    EVT_MENU(ID_MAXIMIZE_OUTPUT_WINDOW, ovMain::OnToggleOutputMaximized)
    EVT_UPDATE_UI(ID_MAXIMIZE_OUTPUT_WINDOW, ovMain::OnUpdateMaximizeOutput)
    EVT_MENU(ID_EXPAND_ALL, ovMain::OnExpandAll)
    EVT_UPDATE_UI(ID_EXPAND_ALL, ovMain::OnUpdateCommand)
    EVT_MENU(ID_COLLAPSE_ALL, ovMain::OnCollapseAll)
    EVT_UPDATE_UI(ID_COLLAPSE_ALL, ovMain::OnUpdateCommand)
    EVT_MENU(ID_CLEAR_OUTPUT, ovMain::OnClearOutput)
    EVT_UPDATE_UI(ID_CLEAR_OUTPUT, ovMain::OnUpdateCommand)
    EVT_MENU(ID_ACTIVATE_MSG_TAB, ovMain::OnActivateMessageTab)
    EVT_UPDATE_UI(ID_ACTIVATE_MSG_TAB, ovMain::OnUpdateCommand)
    EVT_MENU(ID_SHOW_FD_OUTPUT_SP, ovMain::OnShowPreviewPane)
    EVT_UPDATE_UI(ID_SHOW_FD_OUTPUT_SP, ovMain::OnUpdateShowPreviewPane)
    EVT_MENU(ID_CLEAR_MSG_TAB, ovMain::OnClearMessageTab)
    EVT_UPDATE_UI(ID_CLEAR_MSG_TAB, ovMain::OnUpdateCommand)
    EVT_MENU(ID_MOVE_UP_PARENT, ovMain::OnMoveUpParent)
    EVT_UPDATE_UI(ID_MOVE_UP_PARENT, ovMain::OnUpdateCommand)
    EVT_MENU(ID_MOVE_DOWN_PARENT, ovMain::OnMoveDownParent)
    EVT_UPDATE_UI(ID_MOVE_DOWN_PARENT, ovMain::OnUpdateCommand)
    EVT_MENU(ID_OPEN_IN_BN, ovMain::OnOpenInEditor)
    EVT_UPDATE_UI(ID_OPEN_IN_BN, ovMain::OnUpdateCommand)
    EVT_MENU(ID_OPEN_IN_CV, ovMain::OnOpenInEditor)
    EVT_UPDATE_UI(ID_OPEN_IN_CV, ovMain::OnUpdateCommand)
    EVT_MENU(ID_OPEN_IN_GM, ovMain::OnLoadInCompareTool)
    EVT_UPDATE_UI(ID_OPEN_IN_GM, ovMain::OnUpdateCommand)
    EVT_MENU(ID_FD_REFRESH_AFTER_DEL, ovMain::OnToggleRefreshAfterDelete)
    EVT_UPDATE_UI(ID_FD_REFRESH_AFTER_DEL, ovMain::OnUpdateRefreshAfterDelete)
    EVT_MENU(ID_CLEAR_OUTPUT_WINDOW, ovMain::OnClearOutputWindow)
    EVT_UPDATE_UI(ID_CLEAR_OUTPUT_WINDOW, ovMain::OnUpdateCommand)
    EVT_MENU(ID_SHRED_IN_PY, ovMain::OnShredderMenu)
    EVT_UPDATE_UI(ID_SHRED_IN_PY, ovMain::OnUpdateCommand)
    EVT_MENU(ID_SEND_TO_SHRED_IN_PY, ovMain::OnSendToShredder)
    EVT_MENU(ID_RUN_SHREDDER_IN_PY, ovMain::OnRunShredder)
    EVT_MENU(ID_SAVE_TO_LOCKER_IN_PY, ovMain::OnSaveToLocker)
    EVT_MENU(ID_OPEN_FROM_LOCKER_IN_PY, ovMain::OnOpenFromLocker)
    EVT_MENU(ID_OPEN_FOLDER, ovMain::OnDoNothing)
    EVT_MENU(64000, ovMain::OnMenuCommand)
    EVT_MOUSE_CAPTURE_LOST(ovMain::OnSkipCaptureLost)
    EVT_CUSTOM(EVT_EXPLORER_LAYOUT, wxID_ANY, ovMain::OnExplorerLayout)
    EVT_AUI_PANE_CLOSE(ovMain::OnPaneClose)
    EVT_MENU(ID_SET_ENCODING, ovMain::OnSetEncoding)
    EVT_UPDATE_UI(ID_SET_ENCODING, ovMain::OnUpdateCommand)
    EVT_CUSTOM(EVT_FIND_BROKER, ID_FIND_BROKER_FINISHED, ovMain::OnFindBrokerFinished)
    EVT_TIMER(ID_SEARCH_TIMER, ovMain::OnSearchTimer)
    EVT_UPDATE_UI(ID_NET_ACCOUNT_MANAGER, ovMain::OnUpdateCommand)
    EVT_UPDATE_UI(ID_NET_BROWSE, ovMain::OnUpdateCommand)
    EVT_UPDATE_UI(ID_VIEW_THEMES_MANAGE_THEMES, ovMain::OnUpdateCommand)
wxEND_EVENT_TABLE()
// clang-format on

CommandState ovMain::GetCommandState() const
{
    // Gathers what the update rules need into one value, read afresh at each call, so
    // OnUpdateCommand judges a command by the state of this moment. The output and finder setups
    // are used without a null check and must exist before the first update event arrives.
    ovConfig* config = ovConfig::Get();
    CommandState state;
    state.mode = config->Getmode();
    state.results = m_outputSetup->HasResults();
    state.busy = m_outputSetup->IsActiveOutputBusy();
    state.searchRunning = m_searchRunning;
    state.idle = m_finderSetup->GetFWSetup()->IsIdle();
    ovFWOutput* findFiles = m_outputSetup->GetFindFilesOutput();
    const int page = findFiles->GetSelection();
    // A result page counts only outside mode 1, the duplicates mode, and only from 0 up to the
    // page before the messages page. With no page selected the index is negative, which fails the
    // test too.
    state.resultPage = state.mode != 1 && page >= 0 && page < ovFWOutput::kMessagesPage;
    state.duplicateRows = m_outputSetup->GetDuplicatesOutput()->GetList()->GetItemCount() > 0;
    state.nameSearch = config->GetFWSearchCriteria() == 1;
    // Criteria 0 alone is not enough: a search for files without a match, or one with an empty
    // search text, does not count as a text search.
    state.textSearch = config->GetFWSearchCriteria() == 0 && !config->GetFWMatchNoMatchFiles() &&
                       !config->GetFindWhat().empty();
    // GetPane is not a const method in the AUI manager, hence the cast; the pane is only read
    // here. An unknown name yields a null pane rather than an error, so IsOk comes before IsShown.
    const wxAuiPaneInfo& output = const_cast<ovAuiManager&>(m_manager).GetPane("Find_What");
    state.outputShown = output.IsOk() && output.IsShown();
    // The facts about rows are filled in only from the list of a selected result page. In
    // duplicates mode, on the messages page or with no list they keep the initial values of
    // CommandState.
    if (ovListCtrlVirtual* list = state.resultPage ? SelectedResultList() : nullptr) {
        state.saving = list->IsSaving();
        state.canExpand = list->CanExpandAll() && !list->IsAllExpanded();
        state.hasExpanded = list->CanCollapseAll();
        state.rowCount = static_cast<long long>(list->GetItemCount());
        std::uint64_t current = 0;
        // The position is taken over only when the list has a current row and the view could
        // report one; otherwise currentRow keeps its initial value, and the 0 in the local
        // variable is not mistaken for the first row.
        if (list->HasCurrentRow() && list->GetView()->GetLastSelectedPosition(current))
            state.currentRow = static_cast<long long>(current);
    }
    // Unlike resultPage, this looks at the page alone and not at the mode.
    state.messagePage = page == ovFWOutput::kMessagesPage;
    state.messageLines = findFiles->GetPageItemCount(ovFWOutput::kMessagesPage) > 0;
    return state;
}

// The wildcard entry stands ahead of most command entries in the table, so this handler sees their
// commands first. A branch that returns ends the search for a handler; a command that reaches Skip
// at the end goes on to its own entry further down.
void ovMain::OnMenuCommand(wxCommandEvent& event)
{
    ovConfig* config = ovConfig::Get();
    const int id = event.GetId();
    if (id == kHideToolbarItem) {
        // The toolbar's name travels in the help text of the menu item. A command with this id
        // that does not come from a menu fails the cast and hides nothing, but is still used up.
        wxMenu* menu = wxDynamicCast(event.GetEventObject(), wxMenu);
        wxMenuItem* item = menu != nullptr ? menu->FindItem(kHideToolbarItem) : nullptr;
        if (item != nullptr)
            HideToolbar(item->GetHelp());
        return;
    }
    if (id == CG_ID_VIEW_OUTPUTWINDOW) {
        ToggleOutputPane();
        return;
    }
    if (id == ID_PRJFRAME) {
        TogglePane("File View");
        return;
    }
    if (id == ID_VIEW_STATUS_BAR) {
        // The bar is only shown or hidden, not created or destroyed. The manager's update then
        // lays the panes out again in the changed client area.
        if (wxStatusBar* bar = GetStatusBar())
            bar->Show(!bar->IsShown());
        m_manager.Update();
        return;
    }
    if (id >= ID_TOOLBAR_SIZE16 && id <= ID_TOOLBAR_SIZE48) {
        // The stored type is the distance from the first id: the first item stores 0, the one
        // after it 1. The ids must therefore stay consecutive and in order of size, and
        // OnUpdateViewItems does the same subtraction to find the ticked item.
        config->SetOtherToolbarImageSizeType(id - ID_TOOLBAR_SIZE16);
        HandleToolbarIconSize();
        return;
    }
    if (id >= ID_TOOLBAR_MAIN_SIZE16 && id <= ID_TOOLBAR_MAIN_SIZE48) {
        // Same counting as above, but for the main toolbar, whose size is kept apart from that of
        // the others.
        config->SetMainToolbarImageSizeType(id - ID_TOOLBAR_MAIN_SIZE16);
        HandleToolbarIconSize();
        return;
    }
    if (id == ID_HELP_ONLINE) {
        ShowOnlineHelp(wxString());
        return;
    }
    // Two ids share one method; only kOpenFolder passes true. The chain from here on does its work
    // and still falls through to Skip, unlike the branches above.
    if (id == kOpenContainingFolder || id == kOpenFolder)
        OpenResultFolder(id == kOpenFolder);
    else if (id == kOpenSelectedInDefaultApp)
        OpenSelectedInDefaultApp();
    else if (id == kOpenMatchLineInEditor)
        OpenMatchLineInEditor();
    else if (id == kCopyOutput)
        CopyMessages();
    else if (id == kCopySelectedMessageLines)
        CopySelectedMessageLines();
    else if (id >= kCopyAllResults && id <= kCopyLastVariant)
        CopyResultsToClipboard(id - kCopyAllResults);
    else if (id == kOpenResultsInEditor)
        OpenResultsInEditor();
    else if (id == kCopySelectedLines)
        CopySelectedLines();
    else if (id == kCopyFileResults)
        CopyFileResults();
    // Without this the entries below the wildcard would not get their commands: ID_CLEAR_OUTPUT,
    // for one, passes through here before it reaches OnClearOutput.
    event.Skip();
}

// The update side of OnMenuCommand, also bound as a wildcard ahead of the specific entries. It
// settles the view items itself and passes the others on.
void ovMain::OnUpdateViewItems(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // One icon size is ticked at a time: the toolkit ticks the item a person
    // chose, this takes the tick off the one before.
    if (id >= ID_TOOLBAR_SIZE16 && id <= ID_TOOLBAR_SIZE48) {
        // With type 1 stored, the item one after ID_TOOLBAR_SIZE16 gets the tick and its
        // neighbours in the range lose it, as each of them sends its own update event.
        event.Check(id - ID_TOOLBAR_SIZE16 == ovConfig::Get()->GetOtherToolbarImageSizeType());
        return;
    }
    switch (id) {
    case CG_ID_VIEW_OUTPUTWINDOW:
        // A pane the manager does not know counts as hidden, so the item is unticked instead of
        // asking a null pane.
        event.Check(m_manager.GetPane("Find_What").IsOk() && m_manager.GetPane("Find_What").IsShown());
        return;
    case ID_PRJFRAME:
        event.Check(m_manager.GetPane("File View").IsOk() && m_manager.GetPane("File View").IsShown());
        return;
    case ID_VIEW_STATUS_BAR:
        event.Check(GetStatusBar() != nullptr && GetStatusBar()->IsShown());
        return;
    default:
        // Enabled is the starting point, not the verdict: after Skip a later entry such as
        // OnUpdateCommand can still disable the item. Without a later rule the item stays enabled.
        event.Enable(true);
        event.Skip();
    }
}

// Applies the shared rules to one menu or toolbar item. UpdateCommand decides from the id and the
// state alone, so a change to when a command is available belongs in the rules or in
// GetCommandState, not here.
void ovMain::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const CommandUpdate update = UpdateCommand(event.GetId(), GetCommandState());
    // An unset value means the rules have no opinion: the event then keeps what an earlier handler
    // gave it, such as the enabled state from OnUpdateViewItems. The tick below works the same
    // way.
    if (update.enabled)
        event.Enable(*update.enabled);
    if (update.checked)
        event.Check(*update.checked);
    // The update of this one item doubles as a regular look at the selected list: as long as it is
    // saving, the status text is written again with each such event.
    if (event.GetId() == ID_CLEAR_OUTPUT) {
        ovListCtrlVirtual* list = SelectedResultList();
        if (list != nullptr && list->IsSaving())
            UpdateStatusText(_("Saving result..."), 0);
    }
}

// Bound ahead of the wildcard and not skipped, so OnUpdateViewItems does not see this id and the
// rules alone decide its state. The same holds for OnUpdateFindDuplicate.
void ovMain::OnUpdateFindWhat(wxUpdateUIEvent& event)
{
    OnUpdateCommand(event);
}

void ovMain::OnUpdateFindDuplicate(wxUpdateUIEvent& event)
{
    OnUpdateCommand(event);
}

// The menu ids carry no theme name, only a place in the library. The menu must therefore list the
// themes in the library's own order, which OnUpdateThemeItem relies on as well.
void ovMain::OnSelectTheme(wxCommandEvent& event)
{
    qorThemes::ThemeLibrary* library = qorThemes::ThemeLibrary::Get();
    if (library == nullptr)
        return;
    int position = event.GetId() - ID_VIEW_THEMES_LAYOUT_THEME_FIRST;
    // The position counts down as the entries go by: for the first id plus 2 it is 2, 1, then 0 at
    // the third entry, which is taken. An id beyond the last theme runs off the end and changes
    // nothing.
    for (auto entry = library->begin(); entry != library->end(); ++entry, --position) {
        if (position != 0)
            continue;
        library->SetCurrentIterator(entry);
        RefreshLayout();
        // The choice is stored by name, not by position. The library holds names as UTF-8, so the
        // conversion is spelled out to keep other than ASCII letters whole.
        ovConfig::Get()->SetSelectedTheme(wxString::FromUTF8((*entry)->name));
        return;
    }
}

void ovMain::OnUpdateThemeItem(wxUpdateUIEvent& event)
{
    qorThemes::ThemeLibrary* library = qorThemes::ThemeLibrary::Get();
    if (library == nullptr)
        return;
    const auto current = library->GetCurrentIterator();
    const long position = event.GetId() - ID_VIEW_THEMES_LAYOUT_THEME_FIRST;
    long at = 0;
    for (auto entry = library->begin(); entry != library->end(); ++entry, ++at)
        if (at == position) {
            // Iterators are compared, not names, so two themes of the same name would not both be
            // ticked.
            event.Check(entry == current);
            return;
        }
    // Reached when the id lies beyond the last theme; such an item must not keep an old tick.
    event.Check(false);
}

void ovMain::OnManageThemes(wxCommandEvent&)
{
    if (qorThemes::ThemeLibrary::Get() == nullptr)
        return;
    // At most one theme window is in use: one that is open comes to the front with its edits
    // untouched, and only a hidden one is replaced.
    if (m_themeManager != nullptr && m_themeManager->IsShown()) {
        m_themeManager->Raise();
        m_themeManager->SetFocus();
    } else {
        // A hidden window gave up its edits: a new one opens on its category.
        int category = 0;
        if (m_themeManager != nullptr) {
            // The category must be read before Destroy, after which the old window is no longer to
            // be used. The pointer is replaced straight away below. The first time there is no old
            // window and category 0 is opened.
            category = m_themeManager->GetSelectedCategory();
            m_themeManager->Destroy();
        }
        m_themeManager = new bnManageThemesFrameOVX(*this);
        m_themeManager->Create(this, category, 10000, _("Manage Themes"), wxDefaultPosition, wxSize(400, 300),
                               wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT);
        m_themeManager->Show();
    }
    // Both paths end here, so a window that was already open is brought back onto the screen as
    // well.
    m_themeManager->KeepOnScreen();
}

void ovMain::OnToolbarContextMenu(wxAuiToolBarEvent& event)
{
    ShowToolbarContextMenu(wxDynamicCast(event.GetEventObject(), wxWindow));
}

// Takes the name of the toolbar's pane. The name is noted in m_hiddenToolbars even if no such pane
// exists at the moment, and OnToggleToolbar takes it out again when the toolbar is shown.
void ovMain::HideToolbar(const wxString& name)
{
    wxAuiPaneInfo& pane = m_manager.GetPane(name);
    // An unknown name gives the manager's shared null pane, which must not be written to.
    if (pane.IsOk())
        pane.Hide();
    m_manager.Update();
    m_hiddenToolbars.insert(name);
    // Only the main toolbar has its visibility written to the settings here; the others are
    // remembered in the set alone.
    if (name == "Main")
        ovConfig::Get()->SetToolbarlaststate(false);
}

void ovMain::OnToggleToolbar(wxCommandEvent& event)
{
    wxMenuItem* item = m_toolbarsMenu != nullptr ? m_toolbarsMenu->FindItem(event.GetId()) : nullptr;
    if (item == nullptr)
        return;
    // The label, stripped of its mnemonic and accelerator, is the pane name. A menu label that
    // differs from the pane name, for example by translation, would find no pane and do nothing.
    const wxString name = item->GetItemLabelText();
    wxAuiPaneInfo& pane = m_manager.GetPane(name);
    if (!pane.IsOk())
        return;
    if (pane.IsShown()) {
        m_hiddenToolbars.insert(name);
        pane.Hide();
    } else {
        m_hiddenToolbars.erase(name);
        pane.Show();
    }
    // Read after the flip, so it stores the new state: a main toolbar that was shown has just been
    // hidden and stores false.
    if (name == "Main")
        ovConfig::Get()->SetToolbarlaststate(pane.IsShown());
    // Hide and Show only mark the pane; the toolbar appears or goes when the manager applies the
    // change here.
    m_manager.Update();
}

void ovMain::OnUpdateToolbarItem(wxUpdateUIEvent& event)
{
    wxMenuItem* item = m_toolbarsMenu != nullptr ? m_toolbarsMenu->FindItem(event.GetId()) : nullptr;
    if (item == nullptr)
        return;
    const wxAuiPaneInfo& pane = m_manager.GetPane(item->GetItemLabelText());
    // The tick is set on the item in the toolbars menu directly, not through the event. A pane
    // without a window counts as not shown.
    item->Check(pane.IsOk() && pane.window != nullptr && pane.IsShown());
}

// Carries the places of the toolbars across a refresh: describe each pane, store the sizes,
// refresh, then load the descriptions back. The main toolbar is left out and stays as the refresh
// leaves it.
void ovMain::ChangeIconSizes(int mainSize, int otherSize)
{
    // Taken before RefreshToolbars, as the present layout has to be read while it still stands.
    // Names without a pane are skipped.
    std::map<wxString, wxString> saved;
    for (const wxString& name : GetToolbarNames())
        if (name != "Main" && m_manager.GetPane(name).IsOk())
            saved[name] = m_manager.SavePaneInfo(m_manager.GetPane(name));
    ovConfig::Get()->SetMainToolbarImageSizeType(mainSize);
    ovConfig::Get()->SetOtherToolbarImageSizeType(otherSize);
    // Holds back painting so the steps in between do not flicker. Thaw must match it on every
    // path, so no return may be put in between.
    Freeze();
    RefreshToolbars();
    for (const auto& [name, description] : saved) {
        // Looked up again after the refresh instead of keeping a reference from before it; a
        // toolbar that did not come back is passed over.
        wxAuiPaneInfo& pane = m_manager.GetPane(name);
        if (pane.IsOk() && pane.window != nullptr)
            m_manager.LoadPaneInfo(description, pane);
    }
    m_manager.Update();
    Thaw();
}

void ovMain::OnLargeIcons(wxCommandEvent& /*event*/)
{
    // The main toolbar is one step larger than the others in both presets: 2 and 1 here, 1 and 0
    // for small icons.
    ChangeIconSizes(2, 1);
}

void ovMain::OnSmallIcons(wxCommandEvent& /*event*/)
{
    ChangeIconSizes(1, 0);
}

void ovMain::OnUpdateLargeIcons(wxUpdateUIEvent& event)
{
    // The main size alone decides the tick, whatever size the other toolbars have. With main type
    // 0 neither large nor small is ticked.
    event.Check(ovConfig::Get()->GetMainToolbarImageSizeType() == 2);
}

void ovMain::OnUpdateSmallIcons(wxUpdateUIEvent& event)
{
    event.Check(ovConfig::Get()->GetMainToolbarImageSizeType() == 1);
}

void ovMain::OnUpdateMaximizeOutput(wxUpdateUIEvent& event)
{
    event.Check(ovConfig::Get()->GetOutputWindowMaximized());
}

void ovMain::OnUpdateShowPreviewPane(wxUpdateUIEvent& event)
{
    ovConfig* config = ovConfig::Get();
    // Each search mode has its own preview setting, so the tick can change with the mode alone.
    event.Check(config->Getmode() == 1 ? config->GetFDOutputShowPreviewPane() : config->GetFWOutputShowPreviewPane());
}

void ovMain::OnToggleRefreshAfterDelete(wxCommandEvent& /*event*/)
{
    ovConfig* config = ovConfig::Get();
    config->SetFDRefreshAfterDelete(!config->GetFDRefreshAfterDelete());
}

void ovMain::OnUpdateRefreshAfterDelete(wxUpdateUIEvent& event)
{
    // The rules come first, as they decide whether the item is enabled; the tick from the settings
    // is set after them and wins over one they may have set.
    OnUpdateCommand(event);
    event.Check(ovConfig::Get()->GetFDRefreshAfterDelete());
}

void ovMain::OnActivateMessageTab(wxCommandEvent& /*event*/)
{
    m_outputSetup->GetFindFilesOutput()->GetNotebook()->SetSelection(ovFWOutput::kMessagesPage);
}

void ovMain::OnClearMessageTab(wxCommandEvent& /*event*/)
{
    // Clears only while the messages page is the selected one; otherwise the command does nothing.
    if (m_outputSetup->GetFindFilesOutput()->GetSelection() == ovFWOutput::kMessagesPage)
        m_outputSetup->ClearMessages();
}

void ovMain::OnClearOutputWindow(wxCommandEvent& /*event*/)
{
    // In duplicates mode there is one output to clear. Otherwise only the selected result page is
    // cleared: the messages page and a negative index are left alone, the former having
    // OnClearMessageTab.
    if (ovConfig::Get()->Getmode() == 1) {
        m_outputSetup->GetDuplicatesOutput()->ClearResults();
        return;
    }
    ovFWOutput* output = m_outputSetup->GetFindFilesOutput();
    const int page = output->GetSelection();
    if (page >= 0 && page < ovFWOutput::kMessagesPage)
        output->ClearResultPage(page);
}

void ovMain::OnAccountManager(wxCommandEvent& /*event*/)
{
    if (m_netManager)
        m_netManager->ShowAccountManager(this, wxString(), false);
}

void ovMain::OnNetBrowse(wxCommandEvent& /*event*/)
{
    if (m_netManager)
        m_netManager->ShowBrowser(this);
}

void ovMain::OnHelpContents(wxCommandEvent& /*event*/)
{
    ShowOnlineHelp("Test HELPFILE");
}

void ovMain::ShowOnlineHelp(const wxString& /*topic*/)
{
    // Without a browser to take the page, the person learns where the help is.
    const wxWeakRef<ovMain> frame(this);
    // The callback holds the frame weakly. If the frame has been destroyed by the time it runs,
    // the reference is null and no message is shown, where a plain pointer would dangle.
    BrowserStart::Open(kOnlineHelp, [frame] {
        if (frame)
            frame->m_dialogs->MessageBox(
                wxString::Format(_("No web browser could be started to show the online help.\nIt is at %s"),
                                 kOnlineHelp),
                _("Olvex: Warning"), wxOK | wxICON_WARNING);
    });
}

void ovMain::OnMaximize(wxMaximizeEvent& event)
{
    // The event tells of maximizing only, not of restoring, so nothing here clears the flag. Skip
    // lets the default handling go on.
    m_maximized = true;
    event.Skip();
}

void ovMain::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxAuiPaneInfo* pane = event.GetPane();
    if (pane != nullptr && pane->window != nullptr && pane->name == "Find_What") {
        // The manager sends this event before it closes the pane, so the state and place saved
        // here are those of the pane while still open.
        SavePaneState("Find_What");
        RememberOutputPlace();
    }
    event.Skip();
}

// Brings the splitter in line with the setting. It acts only when the two differ, so repeated
// events are harmless.
void ovMain::OnExplorerLayout(wxEvent& /*event*/)
{
    wxSplitterWindow* splitter = GetExplorerSplitter();
    if (splitter == nullptr)
        return;
    wxWindow* tree = splitter->GetWindow1();
    if (ovConfig::Get()->GetPlacesSplit()) {
        // A sash position of 0 asks the toolkit for its default, an even split. Both windows must
        // exist, as the file list goes below the tree.
        if (!splitter->IsSplit() && tree != nullptr && m_explorerFileList != nullptr)
            splitter->SplitHorizontally(tree, m_explorerFileList, 0);
    } else if (splitter->IsSplit()) {
        // Removes the lower window and leaves the tree as the first one, where the next split
        // looks for it. Unsplit hides the removed window without deleting it, so it can be put
        // back.
        splitter->Unsplit(splitter->GetWindow2());
    }
}

void ovMain::ShowOutputContextMenu()
{
    if (m_outputSetup == nullptr || !m_outputSetup->HasResults())
        return;
    // Runs at each opening and before the install flags are read for the editor item below.
    DetectInstalledTools();
    // The menu can live on the stack because PopupMenu returns only after it has closed. Its copy
    // and editor choices end in OnMenuCommand, while clearing passes through there on its way to
    // OnClearOutput.
    wxMenu menu;
    SetMenuItemCommandBitmap(menu.Append(kCopyOutput, _("Copy to clipboard")), kCopyOutput);
    SetMenuItemCommandBitmap(menu.Append(ID_CLEAR_OUTPUT, _("Clear output")), ID_CLEAR_OUTPUT);
    menu.AppendSeparator();
    const OpenResultsItem editor = ChooseOpenResultsItem(m_editorInstalled, m_editorStudioInstalled);
    // The label is chosen at run time from the two install flags, so it is translated by lookup
    // here and not as a literal.
    wxMenuItem* open = menu.Append(kOpenResultsInEditor, wxGetTranslation(editor.label));
    SetMenuItemCommandBitmap(open, kOpenResultsInEditor);
    open->Enable(editor.enabled);
    PopupMenu(&menu);
}

void ovMain::OnOutputRightUp(wxMouseEvent& /*event*/)
{
    ShowOutputContextMenu();
}
