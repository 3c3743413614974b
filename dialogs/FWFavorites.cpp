/*
 * Edits a list of titled texts through a list control and two text boxes. The entries live in
 * m_editor, filled from the settings when the dialog opens; the list only displays them, and
 * m_currentRow says which entry the boxes belong to. Edits stay in the boxes until another row is
 * selected or OK is pressed, when StoreCurrentEdit carries them into m_editor. Any code that
 * changes rows must therefore set m_currentRow correctly before it calls SelectRow, which stores
 * first.
 */
#include "dialogs/FWFavorites.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/ovConfig.h"
#include "dialogs/DialogParts.h"
#include "dialogs/NewFavorite.h"

wxIMPLEMENT_DYNAMIC_CLASS(FWFavorites, ovDialog);

namespace {

constexpr int kFavoriteList = 10157;
constexpr int kTitleBox = 10158;
constexpr int kContentsBox = 10159;
constexpr int kNewButton = 10160;
constexpr int kMoveUpButton = 10161;
constexpr int kMoveDownButton = 10162;
constexpr int kDeleteButton = 10163;

}  // namespace

FWFavorites::FWFavorites(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool FWFavorites::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // Kept for OnNew, which hands it to the NewFavorite dialog.
    m_dialogId = id;
    return OptionDialog::Create(parent, id, title, pos, size, style);
}

void FWFavorites::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    // Only the first column grows, so the buttons beside the list keep their width when the dialog
    // is resized.
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    boxes->Add(new wxStaticText(this, wxID_STATIC, _("Select Favorite:")), 0, wxEXPAND | wxALL, 5);
    m_favList = new wxListCtrl(this, kFavoriteList, wxDefaultPosition, wxSize(410, 100),
                               wxLC_REPORT | wxLC_SINGLE_SEL);
    boxes->Add(m_favList, 1, wxEXPAND | wxALL, 5);
    boxes->Add(new wxStaticText(this, wxID_STATIC, _("Favorite Title:")), 0, wxEXPAND | wxALL, 5);
    m_titleText = new wxTextCtrl(this, kTitleBox);
    boxes->Add(m_titleText, 0, wxEXPAND | wxALL, 5);
    boxes->Add(new wxStaticText(this, wxID_STATIC, _("Favorite Contents")), 0, wxEXPAND | wxALL, 5);
    m_contentsText = new wxTextCtrl(this, kContentsBox, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxTE_MULTILINE);
    boxes->Add(m_contentsText, 1, wxEXPAND | wxALL, 5);
    grid->Add(boxes, 1, wxEXPAND | wxALL, 5);

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(new wxButton(this, kNewButton, _("New")), 0, wxEXPAND | wxALL, 5);
    m_moveUpButton = new wxButton(this, kMoveUpButton, _("Move Up"));
    side->Add(m_moveUpButton, 0, wxEXPAND | wxALL, 5);
    m_moveDownButton = new wxButton(this, kMoveDownButton, _("Move Down"));
    side->Add(m_moveDownButton, 0, wxEXPAND | wxALL, 5);
    m_deleteButton = new wxButton(this, kDeleteButton, _("Delete"));
    side->Add(m_deleteButton, 0, wxEXPAND | wxALL, 5);
    grid->Add(side, 0, wxALL, 5);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    wxStdDialogButtonSizer* buttons = CreateButtonRow(*this, true);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    Bind(wxEVT_INIT_DIALOG, &FWFavorites::OnInitDialog, this);
    m_favList->Bind(wxEVT_LIST_ITEM_SELECTED, &FWFavorites::OnItemSelected, this);
    Bind(wxEVT_BUTTON, &FWFavorites::OnNew, this, kNewButton);
    Bind(wxEVT_BUTTON, &FWFavorites::OnMoveUp, this, kMoveUpButton);
    Bind(wxEVT_BUTTON, &FWFavorites::OnMoveDown, this, kMoveDownButton);
    Bind(wxEVT_BUTTON, &FWFavorites::OnDelete, this, kDeleteButton);
    Bind(wxEVT_BUTTON, &FWFavorites::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &FWFavorites::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &FWFavorites::OnHelp, this, wxID_HELP);
}

void FWFavorites::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    // Init can run again if the same dialog is shown twice; the test keeps the columns from being
    // added a second time.
    if (m_favList->GetColumnCount() == 0) {
        m_favList->AppendColumn(_("Title"), wxLIST_FORMAT_LEFT, 150);
        m_favList->AppendColumn(_("Contents"), wxLIST_FORMAT_LEFT, 250);
    }
    LoadFavorites();
    EnableControls(m_favList->GetItemCount() > 0);
}

void FWFavorites::LoadFavorites()
{
    const ovConfig* config = ovConfig::Get();
    m_editor.Load(config->GetFindFavoritesTitles(), config->GetFindFavorites());
    m_favList->DeleteAllItems();
    // With no current row, the SelectRow below stores nothing; otherwise old box text would
    // overwrite a freshly loaded entry.
    m_currentRow = -1;
    for (size_t row = 0; row < m_editor.GetCount(); ++row) {
        m_favList->InsertItem(row, wxString());
        ShowRow(row);
    }
    if (m_editor.GetCount() > 0)
        SelectRow(0);
}

void FWFavorites::EnableControls(bool on)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_favList, m_titleText, m_contentsText, m_deleteButton,
                                                             m_moveUpButton, m_moveDownButton})
        control->Enable(on);
}

// Copies an entry into its list row, which must already exist. The title column gets the display
// form, while the entry keeps the title as typed, so the boxes are filled from the entry and not
// from the list.
void FWFavorites::ShowRow(long row)
{
    const FavoriteEntry& entry = m_editor.GetEntry(row);
    m_favList->SetItem(row, 0, FavoritesEditor::DisplayTitle(entry.title));
    m_favList->SetItem(row, 1, entry.contents);
}

void FWFavorites::SelectRow(long row)
{
    // Must come before the boxes are refilled, or the edits of the row being left are lost.
    StoreCurrentEdit();
    const long last = m_favList->GetItemCount() - 1;
    // With three rows last is 2: row 0 can only move down, row 1 both ways, row 2 only up. A
    // single row can do neither.
    m_moveUpButton->Enable(row > 0);
    m_moveDownButton->Enable(row < last);
    const FavoriteEntry& entry = m_editor.GetEntry(row);
    // ChangeValue, unlike SetValue, sends no text event.
    m_titleText->ChangeValue(entry.title);
    m_contentsText->ChangeValue(entry.contents);
    // Set before the selection changes, because SetItemState raises the selected event and
    // OnItemSelected must find the row already current; otherwise it would call SelectRow again.
    m_currentRow = row;
    m_favList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void FWFavorites::OnItemSelected(wxListEvent& event)
{
    if (event.GetIndex() != m_currentRow)
        SelectRow(event.GetIndex());
}

void FWFavorites::StoreCurrentEdit()
{
    // Without a current row the boxes belong to no entry.
    if (m_currentRow == -1)
        return;
    m_editor.Store(m_currentRow, m_titleText->GetValue(), m_contentsText->GetValue());
    ShowRow(m_currentRow);
}

void FWFavorites::OnNew(wxCommandEvent& /*event*/)
{
    NewFavorite dialog(this, m_dialogId);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The controls may be off because the list was empty. This precedes SelectRow, which then sets
    // the move buttons to suit the new row.
    EnableControls(true);
    // The entry has to exist before ShowRow reads it, and the list row goes to the end so that row
    // and entry numbers stay equal.
    m_editor.Append({dialog.GetFavoriteTitle(), dialog.GetContents()});
    const long row = m_favList->InsertItem(m_favList->GetItemCount(), wxString());
    ShowRow(row);
    SelectRow(row);
}

// Takes the entry's new row, or -1 when nothing moved. If row 2 moves up to 1, both rows are
// redrawn and 1 becomes current, so SelectRow stores the unsaved box text into entry 1. Left at 2,
// it would overwrite the entry that changed places with it.
void FWFavorites::Moved(int row)
{
    if (row == -1)
        return;
    ShowRow(row);
    ShowRow(m_currentRow);
    // The boxes still belong to the moved entry, which the current row follows.
    m_currentRow = row;
    SelectRow(row);
}

void FWFavorites::OnMoveUp(wxCommandEvent& /*event*/)
{
    Moved(m_editor.MoveUp(m_currentRow));
}

void FWFavorites::OnMoveDown(wxCommandEvent& /*event*/)
{
    Moved(m_editor.MoveDown(m_currentRow));
}

void FWFavorites::OnDelete(wxCommandEvent& /*event*/)
{
    if (m_currentRow == -1)
        return;
    const int deleted = m_currentRow;
    // The editor answers with the row to select next, or -1 when there is none.
    m_currentRow = m_editor.Delete(deleted);
    m_favList->DeleteItem(deleted);
    if (m_currentRow != -1) {
        const int next = m_currentRow;
        // The boxes still hold the deleted entry's text. Without this reset, deleting row 1 and
        // going on with the entry now at 1 would store the deleted text over it.
        m_currentRow = -1;
        SelectRow(next);
        return;
    }
    m_titleText->ChangeValue(wxString());
    m_contentsText->ChangeValue(wxString());
    m_deleteButton->Disable();
}

void FWFavorites::OnOK(wxCommandEvent& /*event*/)
{
    // The row being edited has not reached the editor yet, since that otherwise happens only on a
    // change of row.
    StoreCurrentEdit();
    ovConfig* config = ovConfig::Get();
    config->SetFindFavoritesTitles(m_editor.GetTitles());
    config->SetFindFavorites(m_editor.GetContents());
    EndModal(wxID_OK);
}

// The settings were not touched while editing, so closing is enough to drop the changes.
void FWFavorites::OnCancel(wxCommandEvent& /*event*/)
{
    EndModal(wxID_CANCEL);
}

// The event is queued, so this handler returns before it is processed; QueueEvent takes ownership
// of it.
void FWFavorites::OnHelp(wxCommandEvent& /*event*/)
{
    // The main frame opens the program's help.
    if (wxWindow* top = wxTheApp->GetTopWindow())
        top->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTENTS));
}
