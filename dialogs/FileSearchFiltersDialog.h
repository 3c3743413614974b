#pragma once

// "File filters": the date, size and attribute filters of a file search,
// loaded from the settings and written back, every key, only on an OK that
// passes the checks.

#include "dialogs/FileFilterRules.h"
#include "dialogs/OptionDialog.h"

class wxCheckBox;
class wxComboBox;
class wxDateEvent;
class wxDatePickerCtrl;
class wxFocusEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class FileSearchFiltersDialog : public OptionDialog<wxDialog> {
public:
    FileSearchFiltersDialog() = default;
    FileSearchFiltersDialog(wxWindow* parent, wxWindowID id = 10024, const wxString& title = _("File filters"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

private:
    void CreateControls() override;
    void LoadValues(const FileFilterValues& values);
    FileFilterValues ReadValues() const;
    void EnableDateControls();
    void EnableSizeControls();
    void EnableAttributeControls();
    // Keeps a size text to digits (and one "." beside a unit other than "B").
    void FilterSizeText(wxTextCtrl* field, wxComboBox* unit, wxString& lastValid);
    // Focus to a size text with the caret at its end.
    static void FocusAtEnd(wxTextCtrl* field);

    void OnDateCheck(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnSizeCheck(wxCommandEvent& event);
    void OnAttributeCheck(wxCommandEvent& event);
    void OnMinTextChanged(wxCommandEvent& event);
    void OnMaxTextChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxCheckBox* m_date = nullptr;
    wxComboBox* m_dateKind = nullptr;
    wxRadioButton* m_inTheLast = nullptr;
    wxSpinCtrl* m_days = nullptr;
    wxStaticText* m_daysLabel = nullptr;
    wxRadioButton* m_between = nullptr;
    wxDatePickerCtrl* m_begin = nullptr;
    wxStaticText* m_andLabel = nullptr;
    wxDatePickerCtrl* m_end = nullptr;
    wxCheckBox* m_size = nullptr;
    wxCheckBox* m_min = nullptr;
    wxTextCtrl* m_minText = nullptr;
    wxComboBox* m_minUnit = nullptr;
    wxCheckBox* m_max = nullptr;
    wxTextCtrl* m_maxText = nullptr;
    wxComboBox* m_maxUnit = nullptr;
    wxCheckBox* m_attribute = nullptr;
    wxCheckBox* m_readOnly = nullptr;
    wxCheckBox* m_hidden = nullptr;
    wxCheckBox* m_system = nullptr;
    wxCheckBox* m_archive = nullptr;
    wxString m_lastValidMinText;
    wxString m_lastValidMaxText;

    wxDECLARE_DYNAMIC_CLASS(FileSearchFiltersDialog);
};
