/*
 * Runs the modal folder chooser and offers it to the folder picker as a FolderPickerPrompts. The
 * tree pushes each selection into the dialog through SetFileFolderText and SetChosenPath, so the
 * path is already stored when OK is pressed. Cancelling or closing clears it before the dialog
 * ends.
 */
#include "dialogs/explorer/ovBrowseDialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "util/FolderPicker.h"

// clang-format off
wxBEGIN_EVENT_TABLE(ovBrowseDialog, wxDialog)
    EVT_CLOSE(ovBrowseDialog::OnClose)
    EVT_SIZE(ovBrowseDialog::OnSize)
    EVT_BUTTON(wxID_OK, ovBrowseDialog::OnOk)
    EVT_BUTTON(wxID_CANCEL, ovBrowseDialog::OnCancel)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

constexpr int kBorder = 5;

class BrowsePrompts : public FolderPickerPrompts {
public:
    bool ChooseFolder(wxWindow* parent, const wxString& title, const wxString& initialFolder,
                      wxString& chosen) override
    {
        // The dialog lives on the stack, so the path is copied out before it goes. After a cancel,
        // `chosen` keeps the value it came with.
        ovBrowseDialog dialog(parent, title, initialFolder);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        chosen = dialog.GetChosenPath();
        return true;
    }
    void ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style) override
    {
        wxMessageBox(text, caption, style, parent);
    }
};

}  // namespace

ovBrowseDialog::ovBrowseDialog(wxWindow* parent, const wxString& title, const wxString& initialPath)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_placeholder = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    top->Add(m_placeholder, 1, wxEXPAND | wxALL, kBorder);
    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    fieldRow->Add(new wxStaticText(this, wxID_STATIC, _("File/Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_fileFolder = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    fieldRow->Add(m_fileFolder, 1, wxEXPAND | wxALL, kBorder);
    top->Add(fieldRow, 0, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, kBorder);
    SetSizerAndFit(top);
    // The tree writes into the fields as it is made: they exist first.
    m_tree = new ovBrowseFolderCtrl(m_placeholder, wxID_ANY, initialPath, wxString(), 0);
    // The placeholder has no sizer of its own: the tree is fitted to it by hand, once here and
    // again at each resize. Skip leaves the event to the panel's other handlers.
    m_tree->SetSize(m_placeholder->GetClientSize());
    m_placeholder->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_tree->SetSize(m_placeholder->GetClientSize());
        event.Skip();
    });
    Centre(wxBOTH);
}

void ovBrowseDialog::SetFileFolderText(const wxString& text)
{
    m_fileFolder->SetValue(text);
}

void ovBrowseDialog::OnOk(wxCommandEvent& /*event*/)
{
    // Ends the dialog directly, without Skip, so the default OK handling of wxDialog does not run
    // as well.
    EndModal(wxID_OK);
}

void ovBrowseDialog::OnCancel(wxCommandEvent& /*event*/)
{
    m_chosenPath.clear();
    EndModal(wxID_CANCEL);
}

void ovBrowseDialog::OnClose(wxCloseEvent& /*event*/)
{
    m_chosenPath.clear();
    // EndModal is valid only while ShowModal runs. A dialog shown without it is just hidden, and
    // deleting it stays with its owner.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void ovBrowseDialog::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}

FolderPickerPrompts& BrowseDialogPrompts()
{
    // Made at the first call and shared by all callers, so the reference stays good while the
    // program runs.
    static BrowsePrompts prompts;
    return prompts;
}
