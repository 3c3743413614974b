/*
 * Lets the user edit the date, size and attribute filters of a file search. CreateControls builds
 * the controls, binds the handlers and then fills everything from the settings through LoadValues.
 * While the dialog is open, ticks and radio buttons only enable or disable their dependants, and
 * the size fields fall back to their last accepted text. Nothing reaches the settings until OnOk
 * has read the controls with ReadValues and the check finds no problem.
 */
#include "dialogs/FileSearchFiltersDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/ovConfig.h"
#include "dialogs/DialogParts.h"
#include "util/FieldValidation.h"

wxIMPLEMENT_DYNAMIC_CLASS(FileSearchFiltersDialog, wxDialog);

namespace {

// The labels keep the order of kSizeUnits, so a position in the combo box is also a unit index.
// UnitOf and LoadValues depend on that.
wxArrayString UnitLabels()
{
    wxArrayString labels;
    for (const char* unit : kSizeUnits)
        labels.Add(wxGetTranslation(unit));
    return labels;
}

wxString UnitOf(const wxComboBox* unit)
{
    // The unit is found by position, never by label, so "MB" is returned for item 2 in whatever
    // language it is shown. With no item chosen the unit is "B".
    const int chosen = unit->GetSelection();
    return kSizeUnits[chosen >= 0 ? chosen : 0];
}

}  // namespace

FileSearchFiltersDialog::FileSearchFiltersDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

// Lays out three groups side by side, with the buttons below. The controls belong to the dialog as
// their parent window, and the sizers to the dialog once SetSizer has the outermost one.
void FileSearchFiltersDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);

    auto* dateGroup = new wxBoxSizer(wxVERTICAL);
    m_date = new wxCheckBox(this, 10039, _("Date"));
    dateGroup->Add(m_date, 0, wxALL, 5);
    // The order fixes the stored numbers: item 0 is created, 1 modified and 2 last accessed, as in
    // FileFilterValues::dateKind.
    const wxString kinds[] = {_("Date Created"), _("Date Modified"), _("Date Last Accessed")};
    m_dateKind = new wxComboBox(this, 10040, kinds[1], wxDefaultPosition, wxDefaultSize, 3, kinds, wxCB_DROPDOWN);
    dateGroup->Add(m_dateKind, 0, wxEXPAND | wxALL, 5);
    auto* lastRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group, and m_between, made later without the flag, joins it. That is
    // what makes the two choices exclude each other.
    m_inTheLast = new wxRadioButton(this, 10041, _("In the last:"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    lastRow->Add(m_inTheLast, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_days = new wxSpinCtrl(this, 10044, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 365, 0);
    // GTK draws its spin buttons beside the digits: narrower than this, it cannot lay them out.
    m_days->SetInitialSize(m_days->GetSizeFromTextSize(GetTextExtent("999").x));
    lastRow->Add(m_days, 0, wxALL, 5);
    m_daysLabel = new wxStaticText(this, wxID_STATIC, _("days"));
    lastRow->Add(m_daysLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    dateGroup->Add(lastRow);
    auto* between = new wxFlexGridSizer(2, 2, 0, 0);
    // The second column takes the spare width, so the date pickers grow and their labels do not.
    between->AddGrowableCol(1);
    m_between = new wxRadioButton(this, 10042, _("Between:"));
    between->Add(m_between, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_begin = new wxDatePickerCtrl(this, 10055, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
    between->Add(m_begin, 1, wxEXPAND | wxALL, 5);
    m_andLabel = new wxStaticText(this, wxID_STATIC, _("...and:"));
    between->Add(m_andLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_end = new wxDatePickerCtrl(this, 10005, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
    between->Add(m_end, 1, wxEXPAND | wxALL, 5);
    dateGroup->Add(between, 0, wxEXPAND);
    groups->Add(dateGroup, 0, wxALL, 5);

    auto* sizeGroup = new wxBoxSizer(wxVERTICAL);
    m_size = new wxCheckBox(this, 10045, _("Size"));
    sizeGroup->Add(m_size, 0, wxALL, 5);
    auto* limits = new wxFlexGridSizer(2, 3, 0, 0);
    const wxArrayString units = UnitLabels();
    m_min = new wxCheckBox(this, 10047, _("Min:"));
    m_minText = new wxTextCtrl(this, 10048, wxString(), wxDefaultPosition, wxSize(60, -1));
    m_minUnit = new wxComboBox(this, 10049, units[0], wxDefaultPosition, wxDefaultSize, units, wxCB_READONLY);
    m_max = new wxCheckBox(this, 10002, _("Max:"));
    m_maxText = new wxTextCtrl(this, 10003, wxString(), wxDefaultPosition, wxSize(60, -1));
    m_maxUnit = new wxComboBox(this, 10004, units[0], wxDefaultPosition, wxDefaultSize, units, wxCB_READONLY);
    // Both unit boxes are made just wide enough for a two-letter unit, using the dialog's own font
    // for the measure.
    for (wxComboBox* unit : {m_minUnit, m_maxUnit})
        unit->SetInitialSize(unit->GetSizeFromTextSize(GetTextExtent("GB").x));
    // The grid has three columns and fills row by row, so this order puts tick, text and unit of
    // one limit on one line.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_min, m_minText, m_minUnit, m_max, m_maxText, m_maxUnit})
        limits->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeGroup->Add(limits);
    groups->Add(sizeGroup, 0, wxALL, 5);

    auto* attributeGroup = new wxBoxSizer(wxVERTICAL);
    m_attribute = new wxCheckBox(this, 10050, _("Attribute"));
    attributeGroup->Add(m_attribute, 0, wxALL, 5);
    auto* attributes = new wxGridSizer(2, 2, 0, 0);
    m_readOnly = new wxCheckBox(this, 10051, _("Read-only"));
    m_hidden = new wxCheckBox(this, 10052, _("Hidden"));
    m_system = new wxCheckBox(this, 10053, _("System"));
    m_archive = new wxCheckBox(this, 10054, _("Archive"));
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_readOnly, m_hidden, m_system, m_archive})
        attributes->Add(control, 0, wxALL, 5);
    attributeGroup->Add(attributes);
    groups->Add(attributeGroup, 0, wxALL, 5);
    top->Add(groups, 1, wxEXPAND | wxALL, 5);

    wxStdDialogButtonSizer* buttons = CreateButtonRow(*this);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);

    // The handlers are bound before LoadValues runs, which matters for the two text fields:
    // loading them already goes through their handlers.
    m_date->Bind(wxEVT_CHECKBOX, &FileSearchFiltersDialog::OnDateCheck, this);
    m_inTheLast->Bind(wxEVT_RADIOBUTTON, &FileSearchFiltersDialog::OnRadio, this);
    m_between->Bind(wxEVT_RADIOBUTTON, &FileSearchFiltersDialog::OnRadio, this);
    for (wxCheckBox* box : {m_size, m_min, m_max})
        box->Bind(wxEVT_CHECKBOX, &FileSearchFiltersDialog::OnSizeCheck, this);
    m_attribute->Bind(wxEVT_CHECKBOX, &FileSearchFiltersDialog::OnAttributeCheck, this);
    m_minText->Bind(wxEVT_TEXT, &FileSearchFiltersDialog::OnMinTextChanged, this);
    m_maxText->Bind(wxEVT_TEXT, &FileSearchFiltersDialog::OnMaxTextChanged, this);
    KeepCaretAtEndOnLeave(m_minText);
    KeepCaretAtEndOnLeave(m_maxText);
    // The handler sits on the dialog itself, so it sees the button event before the standard
    // dialog handling does, and can hold it back.
    Bind(wxEVT_BUTTON, &FileSearchFiltersDialog::OnOk, this, wxID_OK);

    // This has to stay last, as it touches controls of all three groups and needs the text
    // handlers in place.
    LoadValues(LoadFileFilters(*ovConfig::Get()));
}

void FileSearchFiltersDialog::LoadValues(const FileFilterValues& values)
{
    m_date->SetValue(values.dateFilter);
    // No stored kind leaves no item chosen, and the box keeps showing the
    // text it was made with rather than going blank.
    if (values.dateKind >= 0)
        m_dateKind->SetSelection(values.dateKind);
    else
        m_dateKind->ChangeValue(_("Date Modified"));
    m_days->SetValue(values.lastDays);
    // Both radio buttons are set explicitly, so one of them is on whichever way the setting reads.
    m_inTheLast->SetValue(values.inTheLast);
    m_between->SetValue(!values.inTheLast);
    // An unreadable stored date was read as today: the picker takes valid dates only.
    m_begin->SetValue(values.begin);
    m_end->SetValue(values.end);
    m_size->SetValue(values.sizeFilter);
    m_min->SetValue(values.minSize);
    m_max->SetValue(values.maxSize);
    // Units are chosen before the texts are set. SetValue on a text field raises wxEVT_TEXT, and
    // the handler tests the text against the unit selected at that moment.
    m_minUnit->SetSelection(SizeUnitIndex(values.minUnit));
    m_maxUnit->SetSelection(SizeUnitIndex(values.maxUnit));
    // Besides filling the field, this lets the handler record the loaded text as the last valid
    // one, to return to after a refused edit.
    m_minText->SetValue(values.minText);
    m_maxText->SetValue(values.maxText);
    m_attribute->SetValue(values.attributeFilter);
    m_readOnly->SetValue(values.readOnly);
    m_hidden->SetValue(values.hidden);
    m_system->SetValue(values.system);
    m_archive->SetValue(values.archive);
    // Setting a check box or radio button from code raises no event, so the enabling has to be
    // brought up to date by hand.
    EnableDateControls();
    EnableSizeControls();
    EnableAttributeControls();
}

// Reads disabled controls as well, so the details of an unticked group are kept and stored with
// the rest.
FileFilterValues FileSearchFiltersDialog::ReadValues() const
{
    FileFilterValues values;
    values.dateFilter = m_date->GetValue();
    // With no item chosen GetSelection gives wxNOT_FOUND, which is -1, the value that also means
    // no kind in FileFilterValues.
    values.dateKind = m_dateKind->GetSelection();
    values.inTheLast = m_inTheLast->GetValue();
    values.lastDays = m_days->GetValue();
    values.begin = m_begin->GetValue();
    values.end = m_end->GetValue();
    values.sizeFilter = m_size->GetValue();
    values.minSize = m_min->GetValue();
    values.maxSize = m_max->GetValue();
    values.minText = m_minText->GetValue();
    values.maxText = m_maxText->GetValue();
    values.minUnit = UnitOf(m_minUnit);
    values.maxUnit = UnitOf(m_maxUnit);
    values.attributeFilter = m_attribute->GetValue();
    values.readOnly = m_readOnly->GetValue();
    values.hidden = m_hidden->GetValue();
    values.system = m_system->GetValue();
    values.archive = m_archive->GetValue();
    return values;
}

// "Date" rules the whole group, and within it the radio buttons decide between the day count and
// the two pickers. With "Date" ticked and "In the last:" chosen, m_days is usable and both pickers
// are not.
void FileSearchFiltersDialog::EnableDateControls()
{
    const bool on = m_date->GetValue();
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_dateKind, m_daysLabel, m_andLabel, m_inTheLast,
                                                             m_between})
        control->Enable(on);
    const bool lastDays = m_inTheLast->GetValue();
    m_days->Enable(on && lastDays);
    m_begin->Enable(on && !lastDays);
    m_end->Enable(on && !lastDays);
}

// A limit's text and unit need two ticks, "Size" and the limit's own. Unticking "Size" disables
// the inner boxes but leaves their ticks, so ticking it again restores the former state.
void FileSearchFiltersDialog::EnableSizeControls()
{
    const bool on = m_size->GetValue();
    m_min->Enable(on);
    m_max->Enable(on);
    m_minText->Enable(on && m_min->GetValue());
    m_minUnit->Enable(on && m_min->GetValue());
    m_maxText->Enable(on && m_max->GetValue());
    m_maxUnit->Enable(on && m_max->GetValue());
}

void FileSearchFiltersDialog::EnableAttributeControls()
{
    for (wxCheckBox* box : {m_readOnly, m_hidden, m_system, m_archive})
        box->Enable(m_attribute->GetValue());
}

void FileSearchFiltersDialog::OnDateCheck(wxCommandEvent& event)
{
    EnableDateControls();
    event.Skip();
}

void FileSearchFiltersDialog::OnRadio(wxCommandEvent& event)
{
    EnableDateControls();
    // Skipping the event here and in the other change handlers lets further handlers see it too.
    event.Skip();
}

void FileSearchFiltersDialog::OnSizeCheck(wxCommandEvent& event)
{
    EnableSizeControls();
    event.Skip();
}

void FileSearchFiltersDialog::OnAttributeCheck(wxCommandEvent& event)
{
    EnableAttributeControls();
    event.Skip();
}

// Undoes an edit that does not pass the check by putting back the last text that did. If "12" was
// accepted and the next edit is refused, the field shows "12" again. Each field has its own
// lastValid, so the two limits do not mix.
void FileSearchFiltersDialog::FilterSizeText(wxTextCtrl* field, wxComboBox* unit, wxString& lastValid)
{
    const wxString text = field->GetValue();
    // The second argument is false for B and true for the larger units, so what may be typed
    // depends on the selected unit.
    if (ValidateNumericText(text, UnitOf(unit) != "B"))
        lastValid = text;
    else
        field->SetValue(lastValid);
}

void FileSearchFiltersDialog::OnMinTextChanged(wxCommandEvent& event)
{
    FilterSizeText(m_minText, m_minUnit, m_lastValidMinText);
    event.Skip();
}

void FileSearchFiltersDialog::OnMaxTextChanged(wxCommandEvent& event)
{
    FilterSizeText(m_maxText, m_maxUnit, m_lastValidMaxText);
    event.Skip();
}

void FileSearchFiltersDialog::FocusAtEnd(wxTextCtrl* field)
{
    // The caret goes to the end after the focus is set, so the user can carry on from the existing
    // text.
    field->SetFocus();
    field->SetInsertionPointEnd();
}

// Stores the filters and lets the dialog close, or explains the first problem and keeps it open
// with the focus on the field to correct.
void FileSearchFiltersDialog::OnOk(wxCommandEvent& event)
{
    const FileFilterValues values = ReadValues();
    const FileFilterProblem problem = CheckFileFilters(values);
    wxString message;
    switch (problem) {
    case FileFilterProblem::None:
        StoreFileFilters(values, *ovConfig::Get());
        // Skipping passes the click on to the standard OK handling, which closes the dialog. The
        // problem cases do not skip, so there it stays open.
        event.Skip();
        return;
    case FileFilterProblem::BeginAfterEnd:
        message = _("Begin date should be smaller than End date.");
        m_begin->SetFocus();
        break;
    case FileFilterProblem::MaxSizeText:
    // Both size problems share one message, so the focus shows which field is meant. If both texts
    // are incomplete, the maximum is reported first, following the order in CheckFileFilters.
    case FileFilterProblem::MinSizeText:
        message = _("Please insert a valid positive decimal number in size criteria option.");
        FocusAtEnd(problem == FileFilterProblem::MaxSizeText ? m_maxText : m_minText);
        break;
    case FileFilterProblem::MaxBelowMin:
        message = _("Min File Size value should be less than Max File Size value.");
        // The comparison involves both fields, and the user is sent to the minimum.
        FocusAtEnd(m_minText);
        break;
    }
    // Reached only with a problem, since the None case has already returned.
    wxMessageBox(message, "Olvex", wxOK, this);
}
