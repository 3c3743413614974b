/*
 * Edits a filter text as a two-column list with a pair of text fields above it. The text is parsed
 * into rows once the window exists, and from then on the list holds the working data: each edit in
 * a field is copied straight into the current row. m_currentRow ties fields and list together and
 * is -1 when no row is current. OK turns the rows back into one text, keeps it in the dialog and
 * hands it to the configuration.
 */
#include "dialogs/dlgSetFilters.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "config/ovConfig.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ExplorerFilterText.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgSetFilters, ovDialog);

namespace {

constexpr int kDescriptionField = 10600;
constexpr int kMasksField = 10603;
constexpr int kNewButton = 10000;
constexpr int kFilterList = 10598;
constexpr int kDeleteButton = 10602;

}  // namespace

dlgSetFilters::dlgSetFilters(wxWindow* parent, const wxString& filterText, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : m_filterText(filterText)
{
    // The filter text must be stored before this call, because Create ends by parsing it into
    // rows.
    Create(parent, id, title, pos, size, style);
}

bool dlgSetFilters::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // The rows can be loaded only after this succeeds: they go into the list control, which does
    // not exist until CreateControls has run.
    if (!OptionDialog::Create(parent, id, title, pos, size, style))
        return false;
    LoadFilterList();
    return true;
}

void dlgSetFilters::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);

    auto* fields = new wxFlexGridSizer(2, 2, 0, 0);
    fields->AddGrowableCol(0);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("Description")), 0, wxALL, 5);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("Filter")), 0, wxALL, 5);
    m_description = new wxTextCtrl(this, kDescriptionField);
    fields->Add(m_description, 1, wxEXPAND | wxALL, 5);
    m_masks = new wxTextCtrl(this, kMasksField);
    fields->Add(m_masks, 0, wxALL, 5);
    grid->Add(fields, 1, wxEXPAND);
    grid->Add(new wxButton(this, kNewButton, _("New Filter   ")), 0, wxALIGN_BOTTOM | wxALL, 10);

    m_list = new wxListCtrl(this, kFilterList, wxDefaultPosition, wxSize(300, 200),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // The columns share the client width 70 to 30: a width of 300 gives 210 and 90.
    const int width = m_list->GetClientSize().x;
    m_list->AppendColumn(_("Description"), wxLIST_FORMAT_LEFT, width * 70 / 100);
    m_list->AppendColumn(_("Filter"), wxLIST_FORMAT_RIGHT, width * 30 / 100);
    grid->Add(m_list, 1, wxEXPAND | wxALL, 5);
    grid->Add(new wxButton(this, kDeleteButton, _("Delete Filter")), 0, wxALL, 5);
    top->Add(grid, 1, wxEXPAND);

    wxStdDialogButtonSizer* buttons = CreateButtonRow(*this);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    m_currentRow = -1;

    m_description->Bind(wxEVT_TEXT, &dlgSetFilters::OnDescriptionChanged, this);
    m_masks->Bind(wxEVT_TEXT, &dlgSetFilters::OnFilterChanged, this);
    Bind(wxEVT_BUTTON, &dlgSetFilters::OnNewFilter, this, kNewButton);
    Bind(wxEVT_BUTTON, &dlgSetFilters::OnDeleteFilter, this, kDeleteButton);
    Bind(wxEVT_BUTTON, &dlgSetFilters::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &dlgSetFilters::OnCancel, this, wxID_CANCEL);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &dlgSetFilters::OnItemSelected, this);
}

void dlgSetFilters::LoadFilterList()
{
    for (const ExplorerFilterRow& row : ParseExplorerFilter(m_filterText)) {
        const long index = m_list->InsertItem(m_list->GetItemCount(), row.description);
        m_list->SetItem(index, 1, row.masks);
    }
}

// The order matters. Selecting the item and setting the fields both raise events that come back
// into this class. With m_currentRow already set, OnItemSelected sees the same row and stops
// instead of recursing, and the text handlers write the values back into the row they came from;
// set later, they would overwrite the previously current row.
void dlgSetFilters::SelectRow(long row)
{
    m_currentRow = row;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_description->SetValue(m_list->GetItemText(row, 0));
    m_masks->SetValue(m_list->GetItemText(row, 1));
}

void dlgSetFilters::OnItemSelected(wxListEvent& event)
{
    if (event.GetIndex() != m_currentRow)
        SelectRow(event.GetIndex());
}

void dlgSetFilters::CopyFieldToRow(wxTextCtrl* field, int column)
{
    const wxString text = field->GetValue();
    const wxString clean = WithoutFilterSeparator(text);
    if (clean != text) {
        // "|" separates the parts of the stored text: it cannot be typed.
        const long point = field->GetInsertionPoint();
        // ChangeValue sends no text event, unlike SetValue, so the correction does not re-enter
        // this method.
        field->ChangeValue(clean);
        // Steps the caret back over the removed character: after "|" is typed at the end of "ab",
        // position 3 becomes 2. The test keeps it from going below 0.
        field->SetInsertionPoint(point > 0 ? point - 1 : 0);
        wxBell();
    }
    // Without a valid current row the text simply stays in the field, where OnNewFilter can pick
    // it up.
    if (m_currentRow != -1 && m_currentRow < m_list->GetItemCount())
        m_list->SetItem(m_currentRow, column, clean);
}

void dlgSetFilters::OnDescriptionChanged(wxCommandEvent& /*event*/)
{
    CopyFieldToRow(m_description, 0);
}

void dlgSetFilters::OnFilterChanged(wxCommandEvent& /*event*/)
{
    CopyFieldToRow(m_masks, 1);
}

void dlgSetFilters::OnNewFilter(wxCommandEvent& /*event*/)
{
    // Text typed while no row was current is carried into the new row; otherwise the new row
    // starts blank. It has to be read now, since SelectRow loads the blank row and thereby clears
    // both fields.
    const bool noRow = m_currentRow == -1 || m_currentRow >= m_list->GetItemCount();
    const wxString description = noRow ? m_description->GetValue() : wxString();
    const wxString masks = noRow ? m_masks->GetValue() : wxString();
    const long row = m_list->InsertItem(m_list->GetItemCount(), wxString());
    SelectRow(row);
    // SetValue raises the text event, and its handler is what writes the text into the new row. An
    // empty text needs no copy because the row is already blank.
    if (!description.empty())
        m_description->SetValue(description);
    if (!masks.empty())
        m_masks->SetValue(masks);
}

void dlgSetFilters::OnDeleteFilter(wxCommandEvent& /*event*/)
{
    if (m_currentRow == -1 || !m_list->DeleteItem(m_currentRow))
        return;
    // The rows below a deleted one move up, so the same index now means the next row. Deleting
    // index 2 of three rows leaves two, and the current row becomes 1; deleting the only row gives
    // 0 - 1 = -1, which is the mark for no row.
    if (m_currentRow >= m_list->GetItemCount())
        m_currentRow = m_list->GetItemCount() - 1;
    if (m_currentRow != -1)
        SelectRow(m_currentRow);
}

void dlgSetFilters::OnOk(wxCommandEvent& event)
{
    // The list alone is read here, as the field handlers have already copied edits of the current
    // row into it.
    std::vector<ExplorerFilterRow> rows;
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        rows.push_back({m_list->GetItemText(row, 0), m_list->GetItemText(row, 1)});
    m_filterText = BuildExplorerFilter(rows);
    ovConfig::Get()->SetExplorerFilter(m_filterText);
    // Skipping lets the dialog's standard OK handling run and close the window.
    event.Skip();
}

void dlgSetFilters::OnCancel(wxCommandEvent& event)
{
    // The toolkit's handling ends the dialog with Cancel, as closing it does.
    event.Skip();
}
