#pragma once

// "Set Filters": edits the explorer's file filters as rows of a description
// and its masks; OK rebuilds the filter text and stores it in
// "Settings/Explorer Filter", Cancel changes nothing.

#include "dialogs/OptionDialog.h"
#include "dialogs/common/ovDialog.h"

class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class dlgSetFilters : public OptionDialog<ovDialog> {
public:
    dlgSetFilters() = default;
    dlgSetFilters(wxWindow* parent, const wxString& filterText, wxWindowID id = 10597,
                  const wxString& title = _("Set Filters"), const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    // After OK: the rebuilt filter text.
    const wxString& GetFilterText() const { return m_filterText; }
    int GetCurrentRow() const { return m_currentRow; }

private:
    void CreateControls() override;
    void LoadFilterList();
    // Makes `row` the current row and loads it into the fields.
    void SelectRow(long row);
    // Writes a field into the current row, refusing "|" in it.
    void CopyFieldToRow(wxTextCtrl* field, int column);

    void OnDescriptionChanged(wxCommandEvent& event);
    void OnFilterChanged(wxCommandEvent& event);
    void OnNewFilter(wxCommandEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnDeleteFilter(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxString m_filterText;
    int m_currentRow = -1;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_masks = nullptr;
    wxListCtrl* m_list = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgSetFilters);
};
