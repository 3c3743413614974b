#include "app/frame/SiblingToolPrompts.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "dialogs/common/ovMessageDialog.h"
#include "util/qorHtmlMessageDialog.h"

namespace {

class ToolkitPrompts : public SiblingToolPrompts {
public:
    void ShowNotInstalledPage(wxWindow* parent, const wxString& title, const wxString& page,
                              const wxSize& size) override
    {
        qorHtmlMessageDialog dialog(parent, wxID_ANY, title, wxDefaultPosition, size,
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog");
        dialog.LoadURL(page);
        dialog.ShowModal();
    }

    void ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style) override
    {
        wxMessageBox(text, caption, style, parent);
    }

    bool ShowShredNotice(wxWindow* parent) override
    {
        ovMessageDialog dialog(parent, 10854,
                               _("The file has been sent to your shredder queue.\nTo shred file(s), select Run "
                                 "Shredder from the Pyrrow drop down menu."),
                               "Olvex", wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        return dialog.ShowModal() == wxID_OK && dialog.IsChecked();
    }

    void PopupMenu(wxWindow* parent, wxMenu& menu, const wxPoint& position) override
    {
        parent->PopupMenu(&menu, position);
    }
};

SiblingToolPrompts* g_prompts = nullptr;

}  // namespace

void SetSiblingToolPrompts(SiblingToolPrompts* prompts)
{
    g_prompts = prompts;
}

SiblingToolPrompts& GetSiblingToolPrompts()
{
    static ToolkitPrompts toolkit;
    return g_prompts != nullptr ? *g_prompts : toolkit;
}
