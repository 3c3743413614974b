#include "app/frame/WxFrameDialogs.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "util/ClipboardText.h"
#include "util/qorWriteFailureDialog.h"

int WxFrameDialogs::MessageBox(const wxString& text, const wxString& caption, long style)
{
    return wxMessageBox(text, caption, style, wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
}

wxString WxFrameDialogs::AskSavePath(const wxString& defaultName)
{
    // The catalog's filter ends with the empty pair of the classic form,
    // which the toolkit would read as a filter of its own.
    wxString wildcard = _("Text files (*.txt)|*.txt|All files (*.*)|*.*||");
    while (wildcard.EndsWith("|"))
        wildcard.RemoveLast();
    wxFileDialog dialog(nullptr, _("Save As"), wxString(), defaultName, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void FrameDialogs::TellWriteFailure(const wxString& text, const wxString& caption)
{
    ShowWriteFailure(nullptr, caption, text);
}

int FrameDialogs::RunModal(wxDialog& dialog)
{
    return dialog.ShowModal();
}

bool WxTextClipboard::SetText(const wxString& text)
{
    return CopyTextToClipboard(text);
}
