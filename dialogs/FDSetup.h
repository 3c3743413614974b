#pragma once

// The find-duplicates setup panel: the folders to compare, the criteria that
// make two files duplicates with their size limits, the ignore options and
// the file types and folders to include or leave out; Start, Pause,
// Continue and Cancel of the search. The options live in the controls and
// reach the settings object at Start; the criteria are built from there.

#include <memory>

#include <wx/combobox.h>
#include <wx/timer.h>

#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "dialogs/DuplicateSearchOptions.h"
#include "dialogs/FWFDBase.h"
#include "dialogs/SearchLocationList.h"

class FDSearchHost;
class ListCtrlLocationView;
class wxListCtrl;
class wxListEvent;

// The application's top window when it runs duplicates searches, else null.
FDSearchHost* FindSearchHost();

class FDSetup : public FWFDBase {
public:
    enum {
        ID_FIND_FILES_MODE = 10950,
        ID_FIND_DUPLICATES_MODE = 10951,
        ID_CANCEL = 10933,
        ID_START = 10984,
        ID_ADD_FOLDER = 10932,
        ID_UNUSED_BUTTON = 10937,
        ID_ADD_REMOTE = 10942,
        ID_PATH_ENTRY = 10016,
        ID_PATH_PANEL = 10007,
        ID_PATH_LIST = 10948,
        ID_SEARCH_SUBDIRECTORIES = 10934,
        ID_IGNORE_HIDDEN_SUBDIRECTORIES = 10935,
        ID_CONTENT = 10973,
        ID_NAME = 10976,
        ID_IGNORE_CASE = 10974,
        ID_IGNORE_EXTENSION = 10975,
        ID_DATES = 10000,
        ID_CREATION_DATE = 10014,
        ID_MODIFIED_DATE = 10003,
        ID_SIZE = 10001,
        ID_MIN_SIZE = 10004,
        ID_MIN_VALUE = 10002,
        ID_MIN_UNIT = 10017,
        ID_MAX_SIZE = 10005,
        ID_MAX_VALUE = 10012,
        ID_MAX_UNIT = 10018,
        ID_IGNORE_ZERO_BYTE = 10008,
        ID_IGNORE_SYSTEM = 10009,
        ID_IGNORE_HIDDEN = 10010,
        ID_IGNORE_RECYCLE_BIN = 10011,
        ID_IGNORE_WINDOWS = 10979,
        ID_INCLUDE_TYPES = 10006,
        ID_EXCLUDE_TYPES = 10013,
        ID_EXCLUDE_FOLDERS = 10015,
        ID_TIMER = 17000,
        // The path list's menu; "Remove selected" shares its number with the
        // max unit list, told apart by the event type.
        ID_REMOVE_SELECTED = 10018,
        ID_REMOVE_ALL = 10019,
    };
    // The timer's period while a search runs.
    static constexpr int kTimerMilliseconds = 400;

    FDSetup();
    FDSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~FDSetup() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    SearchLocationList& GetSearchLocationList() override { return m_locations; }
    void RefreshPathList();
    // The list control of the "Find where" paths.
    wxWindow* GetPathList() const;

    void LoadSettings() override;
    void SaveSettings() override;
    void EnableControls(bool enable) override;
    void UpdateStartButton();
    // The options as the controls hold them.
    DuplicateSearchOptions GetOptions() const;

    void OnAddRemote(wxCommandEvent& event);
    void OnMinUnit(wxCommandEvent& event);
    void OnMaxUnit(wxCommandEvent& event);
    void OnStartButton(wxCommandEvent& event);
    void OnStart();
    void OnPause();
    void OnContinue();
    void OnCancel(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    // The broker's report that the search has ended, also after a cancel.
    void OnSearchFinished();
    bool IsTimerRunning() const { return m_timer.IsRunning(); }

private:
    void CreateControls();
    qorThemes::qorCheckBox* AddCheckBox(wxWindowID id, const wxString& label, bool checked);
    wxComboBox* AddUnitList(wxWindowID id);
    // Cuts a size value that its newly chosen unit does not take.
    void FitValueToUnit(wxTextCtrl* field, wxComboBox* unit, wxString& last);
    void SetLimitEnabled(wxCheckBox* limit, wxTextCtrl* value, wxComboBox* unit, bool enable);
    void EnableModeAndPaths(bool radios, bool paths);
    bool RefuseStart(DuplicateStartRefusal refusal);
    void FillHistory();

    void OnContentCheck(wxCommandEvent& event);
    void OnNameCheck(wxCommandEvent& event);
    void OnDatesCheck(wxCommandEvent& event);
    void OnSizeCheck(wxCommandEvent& event);
    void OnLimitCheck(wxCommandEvent& event);
    void OnSubdirectoryCheck(wxCommandEvent& event);
    void OnValueText(wxCommandEvent& event);
    void OnFindFilesMode(wxCommandEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    void OnPathEnter(wxCommandEvent& event);
    void OnPathSelected(wxCommandEvent& event);
    bool AddSearchPath(const wxString& path);
    void OnPathMouseEnter(wxMouseEvent& event);

    // The path list: in-place editing of a path, picking a folder again,
    // its menu, the Delete key, the tooltip and the column width.
    void OnListBeginEdit(wxListEvent& event);
    void OnListEndEdit(wxListEvent& event);
    void OnListLeftDown(wxMouseEvent& event);
    void OnListDoubleClick(wxMouseEvent& event);
    void OnListRightDown(wxMouseEvent& event);
    void OnListMotion(wxMouseEvent& event);
    void OnListKeyDown(wxKeyEvent& event);
    void OnListMenu(wxCommandEvent& event);
    void OnListUpdateUI(wxUpdateUIEvent& event);
    void OnListSize(wxSizeEvent& event);
    // The row whose label is at `point`, -1 for none.
    int LabelRowAt(const wxPoint& point) const;
    // A click without Ctrl or Shift on a row not selected selects that row
    // alone: the list's own click leaves the row an add selected selected
    // beside it.
    void SelectClickedRowAlone(const wxMouseEvent& event);

    SearchLocationList m_locations;
    std::unique_ptr<ListCtrlLocationView> m_pathView;
    int m_listWidth = 0;
    wxArrayString m_history;
    wxString m_lastMinText;
    wxString m_lastMaxText;
    wxTimer m_timer;

    qorThemes::qorRadioButton* m_findFilesMode = nullptr;
    qorThemes::qorRadioButton* m_findDuplicatesMode = nullptr;
    qorThemes::qorButton* m_cancel = nullptr;
    qorThemes::qorButton* m_start = nullptr;
    qorThemes::qorBitmapButton* m_addFolder = nullptr;
    qorThemes::qorBitmapButton* m_addRemote = nullptr;
    qorThemes::qorComboBox* m_pathEntry = nullptr;
    wxListCtrl* m_pathList = nullptr;
    qorThemes::qorCheckBox* m_searchSubdirectories = nullptr;
    qorThemes::qorCheckBox* m_ignoreHiddenSubdirectories = nullptr;
    qorThemes::qorCheckBox* m_content = nullptr;
    qorThemes::qorCheckBox* m_name = nullptr;
    qorThemes::qorCheckBox* m_ignoreCase = nullptr;
    qorThemes::qorCheckBox* m_ignoreExtension = nullptr;
    qorThemes::qorCheckBox* m_dates = nullptr;
    qorThemes::qorCheckBox* m_creationDate = nullptr;
    qorThemes::qorCheckBox* m_modifiedDate = nullptr;
    qorThemes::qorCheckBox* m_size = nullptr;
    qorThemes::qorCheckBox* m_minSize = nullptr;
    wxTextCtrl* m_minValue = nullptr;
    wxComboBox* m_minUnit = nullptr;
    qorThemes::qorCheckBox* m_maxSize = nullptr;
    wxTextCtrl* m_maxValue = nullptr;
    wxComboBox* m_maxUnit = nullptr;
    qorThemes::qorCheckBox* m_ignoreZeroByte = nullptr;
    qorThemes::qorCheckBox* m_ignoreSystem = nullptr;
    qorThemes::qorCheckBox* m_ignoreHidden = nullptr;
    qorThemes::qorCheckBox* m_ignoreRecycleBin = nullptr;
    qorThemes::qorCheckBox* m_ignoreWindows = nullptr;
    wxTextCtrl* m_includeTypes = nullptr;
    wxTextCtrl* m_excludeTypes = nullptr;
    wxTextCtrl* m_excludeFolders = nullptr;
    wxWindow* m_currentParent = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FDSetup);
    wxDECLARE_EVENT_TABLE();
};
