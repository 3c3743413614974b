#pragma once

// The find-files / find-in-files setup panel: what to find, where and how,
// and the Start, Pause, Continue and Cancel of its searches. The search
// options live in the settings object: check boxes the search reads write
// their key at once, the other controls are written at each start, and the
// search is built from the settings.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include "QORThemes/wx/qortextctrl.h"
#include "dialogs/FWFDBase.h"
#include "dialogs/SearchLocationList.h"
#include "dialogs/findfiles/FindFilesPanelStates.h"

class FindFilesHost;
class SearchPathListCtrl;
class wxBitmapButton;
class wxButton;
class wxCheckBox;

class wxListEvent;
class wxMenu;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticText;
struct SearchCriteria;
namespace qor {
class PayloadEvent;
class SearchManager;
}  // namespace qor
namespace qorThemes {
class qorChoice;
class qorComboBox;
class qorComboBoxOutlineContainer;
class qorTextCtrlOutlineContainer;
}  // namespace qorThemes

class FWSetup : public FWFDBase {
public:
    FWSetup() = default;
    FWSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~FWSetup() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // What the panel shows in place of its message boxes: text and caption
    // (tests); an empty sink brings the boxes back.
    using MessageSink = std::function<void(const wxString& text, const wxString& caption)>;
    static void SetMessageSink(MessageSink sink);

    // The main frame's services; the panel runs no search without them.
    void SetHost(FindFilesHost* host) { m_host = host; }

    void LoadSettings() override;
    void SaveSettings() override;
    void EnableControls(bool on) override;
    SearchLocationList& GetSearchLocationList() override { return m_locations; }

    // The list control of the "Find where" paths.
    SearchPathListCtrl* GetPathList() const { return m_pathList; }
    // "Search subdirectories" (10965) and "Ignore hidden subdirectories" (10966).
    void SetSubdirectoryChecks(bool searchSubdirectories, bool ignoreHidden);

    // The find-what boxes: the active one's entry and text (empty while it
    // shows its hint), and which one is shown.
    qorThemes::qorTextCtrl* GetFindWhatCtrl() const;
    wxString GetFindWhatText() const;
    // Shows the multi-line box when `multiLine` and not `singleOnly`.
    void UpdateFindWhatField(bool multiLine, bool singleOnly);
    bool IsMultiLine() const { return m_multiLine; }
    void UpdateMatchOptionChecks();
    void CommitFileType();
    void FillDefaultFileTypes();
    void UpdateFilterSummary();

    // The search road.
    void OnStart();
    // A result store saves (FindFilesHost::IsSavingResults): Start is greyed
    // and no search starts.
    bool IsSaveUnderWay() const;
    void StopSearch();
    void ResumeSearch();
    void PauseContentSearch();
    void PauseNameSearch();
    // One step of the main frame's search timer during a name search.
    void UpdateProgress();
    // The find broker has finished a content search.
    void OnSearchFinished();
    void ResetAfterSearch();
    void ShowReadyStatus();
    bool IsSearchDone() const { return m_searchDone && m_storeDone; }
    // No search of this panel runs.
    bool IsIdle() const;
    // Stops what shows a search's progress: the frame's search timer and the
    // result list's refresh.
    void StopProgressTimers();
    StartLabelState GetStartState() const;
    bool CheckPathListNotEmpty();
    // The criteria of a name search; false (after its message) for an
    // invalid Perl expression, leaving `out` as it was.
    bool BuildSearchCriteria(SearchCriteria& out);

    // Called by the command line and the hand-over of a second start too.
    void OnFileContentsCheck(wxCommandEvent& event);
    void OnNameRadio(wxCommandEvent& event);

    // The popup menus: find-what history and favourites at `point`, the
    // regular-expression constructs of the chosen syntax at the mouse.
    void ShowHistoryMenu(int firstId, const wxArrayString& list, const wxPoint& point);
    void ShowFavoritesMenu(int firstId, const wxArrayString& list, const wxPoint& point);
    void ShowRegexMenu();
    // The menu of the syntax at `syntax` of the syntax box (0 to 2), made at
    // the first call.
    wxMenu* GetRegexMenu(int syntax);
    const wxArrayString& GetFindWhatHistory() const { return m_findWhatHistory; }
    void SetFindWhatHistory(const wxArrayString& history) { m_findWhatHistory = history; }
    const wxArrayString& GetFavorites() const { return m_favorites; }
    const wxArrayString& GetLocationHistory() const { return m_locationHistory; }
    qorThemes::qorComboBox* GetFindWhereBox() const;
    qorThemes::qorComboBox* GetFileTypeBox() const;
    wxButton* GetStartButton() const { return m_start; }
    wxButton* GetCancelButton() const { return m_cancel; }
    // The typed, picked or browsed path joins the list and the location history.
    bool AddPathFromUser(const wxString& path);

private:
    // The panel's labels, lines and group boxes, which no handler reaches.
    struct PanelLabels {
        wxWindow* mode = nullptr;
        wxWindow* line = nullptr;
        wxWindow* findWhat = nullptr;
        wxWindow* findWhere = nullptr;
        wxWindow* fileTypes = nullptr;
        wxWindow* ignoreFolders = nullptr;
        wxWindow* ignoreFiles = nullptr;
        wxStaticBox* masks = nullptr;
        wxStaticBox* match = nullptr;
        wxStaticBox* options = nullptr;
    };

    void ShowMessage(const wxString& text, const wxString& caption, long style);
    void CreateControls();
    void LayoutControls(const PanelLabels& labels);
    void BindRunTimeHandlers();
    void FillFindWhereBox();
    void SaveLocationHistory();
    void RefreshFindWhatHint(bool focusGained, bool modeSwitched);
    void UpdateNameModeControls();
    void SetStartState(StartLabelState state);
    void EnableModeRadios(bool on);
    void QueueFrameEvent(int id);
    void StartContentSearch();
    void StartNameSearch();
    void RefuseStart();
    void AddNameSearchSummary();
    void CutFindWhatAtLineBreak();
    void InsertIntoFindWhat(const wxString& text, long caretOffset);

    // Handlers of the static table.
    void OnFindDuplicatesRadio(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnStartButton(wxCommandEvent& event);
    void OnHistoryButton(wxCommandEvent& event);
    void OnFavoritesButton(wxCommandEvent& event);
    void OnRegexButton(wxCommandEvent& event);
    void OnToggleFindWhatBox(wxCommandEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    void OnAddFile(wxCommandEvent& event);
    void OnAddRemote(wxCommandEvent& event);
    void OnSearchSubdirectoriesCheck(wxCommandEvent& event);
    void OnIgnoreHiddenCheck(wxCommandEvent& event);
    void OnRegexCheck(wxCommandEvent& event);
    void OnNonMatchingLinesCheck(wxCommandEvent& event);
    void OnMatchIfNotFoundCheck(wxCommandEvent& event);
    void OnSearchMethodChoice(wxCommandEvent& event);
    void OnFileFilters(wxCommandEvent& event);
    void OnRegexMenu(wxCommandEvent& event);
    void OnHistoryMenu(wxCommandEvent& event);
    void OnFavoritesMenu(wxCommandEvent& event);
    void OnPathListMenu(wxCommandEvent& event);
    void OnSearchEnded(qor::PayloadEvent& event);
    void OnSearchWarning(qor::PayloadEvent& event);
    void OnSortStarted(qor::PayloadEvent& event);
    void OnSortFinished(qor::PayloadEvent& event);
    void OnSavingResult(qor::PayloadEvent& event);
    void OnResultSaved(qor::PayloadEvent& event);

    // Run-time handlers of the boxes.
    void OnFindWhatSetFocus(wxFocusEvent& event);
    void OnFindWhatKillFocus(wxFocusEvent& event);
    void OnContentBoxKeyUp(wxKeyEvent& event);
    void OnNameBoxKeyUp(wxKeyEvent& event);
    void OnFindWhereSetFocus(wxFocusEvent& event);
    void OnFindWhereKillFocus(wxFocusEvent& event);
    void OnFindWhereEnter(wxCommandEvent& event);
    void OnFindWhereSelected(wxCommandEvent& event);

    // The path list: hover, remove icon, editing, keys and menu.
    void OnPathListMotion(wxMouseEvent& event);
    void OnPathListLeftDown(wxMouseEvent& event);
    void OnPathListDoubleClick(wxMouseEvent& event);
    void OnPathListRightDown(wxMouseEvent& event);
    void OnPathListKeyUp(wxKeyEvent& event);
    void DrawRemoveIcon(wxDC& dc, const wxRect& rect, size_t row) const;
    wxRect RemoveIconSquare(const wxRect& row) const;
    void BeginPathEdit(int row);
    void EndPathEdit(bool accept);

    FindFilesHost* m_host = nullptr;
    qor::SearchManager* m_searchManager = nullptr;
    SearchLocationList m_locations;

    wxRadioButton* m_findFilesRadio = nullptr;
    wxRadioButton* m_findDuplicatesRadio = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_start = nullptr;
    wxBitmapButton* m_historyButton = nullptr;
    wxBitmapButton* m_favoritesButton = nullptr;
    wxBitmapButton* m_regexButton = nullptr;
    qorThemes::qorTextCtrlOutlineContainer* m_contentBox = nullptr;  // multi-line, 10000
    qorThemes::qorTextCtrlOutlineContainer* m_nameBox = nullptr;     // single-line, 10001
    wxBitmapButton* m_toggleBox = nullptr;
    qorThemes::qorComboBoxOutlineContainer* m_findWhere = nullptr;
    wxBitmapButton* m_addFolder = nullptr;
    wxBitmapButton* m_addFile = nullptr;
    wxBitmapButton* m_addRemote = nullptr;
    wxWindow* m_pathListPanel = nullptr;
    SearchPathListCtrl* m_pathList = nullptr;
    wxCheckBox* m_searchSubdirectories = nullptr;
    wxCheckBox* m_ignoreHidden = nullptr;
    qorThemes::qorComboBoxOutlineContainer* m_fileTypes = nullptr;
    qorThemes::qorTextCtrlOutlineContainer* m_ignoreFolders = nullptr;
    qorThemes::qorTextCtrlOutlineContainer* m_ignoreFiles = nullptr;
    wxRadioButton* m_contentsRadio = nullptr;
    wxRadioButton* m_nameRadio = nullptr;
    wxCheckBox* m_fileNameCheck = nullptr;
    wxCheckBox* m_folderNameCheck = nullptr;
    wxCheckBox* m_regexCheck = nullptr;
    qorThemes::qorComboBoxOutlineContainer* m_syntax = nullptr;
    wxCheckBox* m_wholeWord = nullptr;
    wxCheckBox* m_matchCase = nullptr;
    wxCheckBox* m_nonMatchingLines = nullptr;
    wxCheckBox* m_matchIfNotFound = nullptr;
    wxWindow* m_methodLabel = nullptr;
    wxStaticBitmap* m_methodHelp = nullptr;
    qorThemes::qorChoice* m_method = nullptr;
    wxButton* m_fileFilters = nullptr;

    bool m_multiLine = false;
    wxArrayString m_findWhatHistory;
    wxArrayString m_fileTypeHistory;
    wxArrayString m_favorites;
    wxArrayString m_locationHistory;
    // One menu per syntax (Perl, Unix, Brindle), filled on first use.
    std::array<std::unique_ptr<wxMenu>, 3> m_regexMenus;
    int m_hoveredRow = 0;
    wxTextCtrl* m_pathEditor = nullptr;
    int m_editedRow = -1;
    bool m_searchDone = false;
    bool m_storeDone = false;

    wxDECLARE_DYNAMIC_CLASS(FWSetup);
    wxDECLARE_EVENT_TABLE();
};
