/*
 * Lays out a question, a list of paths, a method choice and two buttons, and reports the chosen
 * method; nothing is deleted here. Create makes the controls, so with the default constructor it
 * has to run before the question, the paths or the method are touched; the long constructor runs
 * it itself. Each choice of a method then decides anew whether Delete can be pressed.
 */
#include "views/FDDeleteduplicates.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "util/ovUtil.h"
#include "views/DuplicateMenuRules.h"

wxIMPLEMENT_DYNAMIC_CLASS(FDDeleteduplicates, wxDialog);

wxBEGIN_EVENT_TABLE(FDDeleteduplicates, wxDialog)
    EVT_COMBOBOX(DupDeleteMethod, FDDeleteduplicates::OnMethodSelected)
wxEND_EVENT_TABLE()

FDDeleteduplicates::FDDeleteduplicates(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool FDDeleteduplicates::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // Command events of the controls stop at this dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    // The default check looks for the shredder at each call, not once. Create overwrites whatever
    // check was set before it, so SetShredderCheck belongs after Create.
    m_shredderInstalled = [] {
        wxString path;
        return ovUtil().FindShredderPath(path);
    };
    CreateControls();
    return true;
}

void FDDeleteduplicates::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_question = new wxStaticText(this, wxID_STATIC,
                                  _("Are you sure you wish to delete the following folder including all its "
                                    "contents and subfolders?"));
    m_question->Wrap(650);
    top->Add(m_question, 0, wxALL, 5);
    m_list = new wxListBox(this, DupDeleteList, wxDefaultPosition, wxSize(-1, 180), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    top->Add(m_list, 1, wxGROW | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("How to delete duplicates:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The order is that of the Method enum: GetDeleteMethod returns the bare list index, so moving
    // an entry here would change how files are deleted.
    const wxString methods[] = {_("Send to Recycle Bin"), _("Delete permanently"), _("Send to Pyrrow Shredder queue")};
    m_method = new wxComboBox(this, DupDeleteMethod, methods[0], wxDefaultPosition, wxDefaultSize, 3, methods,
                              wxCB_READONLY);
    m_method->SetSelection(ToTrash);
    row->Add(m_method, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(row, 0, wxGROW | wxALL, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(15, 5, 1, wxGROW, 0);
    m_delete = new wxButton(this, wxID_OK, _("&Delete"));
    m_delete->SetDefault();
    buttons->Add(m_delete, 0, wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(m_cancel, 0, wxALL, 5);
    top->Add(buttons, 0, wxGROW | wxALL, 5);
    SetSizer(top);
}

void FDDeleteduplicates::SetQuestion(const wxString& question)
{
    // Wrap works by putting line breaks into the label, so a new label has to be wrapped again,
    // and Layout then makes room for its new height.
    m_question->SetLabel(question);
    m_question->Wrap(650);
    Layout();
}

void FDDeleteduplicates::SetItems(const wxArrayString& paths)
{
    m_list->Clear();
    m_list->Append(paths);
}

int FDDeleteduplicates::GetDeleteMethod() const
{
    return m_method->GetSelection();
}

// The check runs only for ToShredQueue. If it answers false, index 2 disables Delete, and going
// back to index 0 or 1 enables it again.
void FDDeleteduplicates::OnMethodSelected(wxCommandEvent& /*event*/)
{
    // Without the shredder its queue cannot take the files.
    m_delete->Enable(GetDeleteMethod() != ToShredQueue || (m_shredderInstalled && m_shredderInstalled()));
}
