/*
 * Holds the creation steps shared by dialogs that are built in two stages, the wxDialog object
 * first and its window afterwards.
 */
#include "dialogs/common/DialogWindow.h"

#include <wx/sizer.h>

#include "QORThemes/wx/appimagelists.h"

void CreateDialogWindow(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style, const std::function<void()>& createControls)
{
    dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog.Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    // Controls built without a sizer leave the dialog at the size given to Create.
    if (dialog.GetSizer() != nullptr)
        dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.Centre();
}

void SetProgramIcon(wxDialog& dialog)
{
    wxIcon icon;
    GetAppIcon(icon, kAppIconImageIndex, 0, 0);
    dialog.SetIcon(icon);
}
