// The main frame's commands on the output: expanding and collapsing the
// result list, moving between its files, the preview pane and the encoding
// of content searches.

#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/EncodingDialog.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "app/frame/main.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

// A command of the selected result list; nothing without one.
void RunOnList(ovListCtrlVirtual* list, void (ovListCtrlVirtual::*command)())
{
    if (list != nullptr)
        (list->*command)();
}

}  // namespace

void ovMain::OnExpandAll(wxCommandEvent& /*event*/)
{
    RunOnList(SelectedResultList(), &ovListCtrlVirtual::ExpandAll);
}

void ovMain::OnCollapseAll(wxCommandEvent& /*event*/)
{
    RunOnList(SelectedResultList(), &ovListCtrlVirtual::CollapseAll);
}

void ovMain::OnMoveUpParent(wxCommandEvent& /*event*/)
{
    RunOnList(SelectedResultList(), &ovListCtrlVirtual::MoveUpParent);
}

void ovMain::OnMoveDownParent(wxCommandEvent& /*event*/)
{
    RunOnList(SelectedResultList(), &ovListCtrlVirtual::MoveDownParent);
}

void ovMain::OnShowPreviewPane(wxCommandEvent& event)
{
    const bool show = event.IsChecked();
    ovConfig* config = ovConfig::Get();
    if (config->Getmode() == 1) {
        m_outputSetup->GetDuplicatesOutput()->ShowPreview(show);
        config->SetFDOutputShowPreviewPane(show);
        return;
    }
    m_outputSetup->GetFindFilesOutput()->ShowPreview(show);
    config->SetFWOutputShowPreviewPane(show);
}

void ovMain::OnSetEncoding(wxCommandEvent& /*event*/)
{
    EncodingDialog dialog(nullptr, 10023, _("Set encoding"), wxDefaultPosition, wxSize(400, 300),
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    m_dialogs->RunModal(dialog);
    if (FWSetup* panel = m_finderSetup != nullptr ? m_finderSetup->GetFWSetup() : nullptr)
        panel->UpdateFilterSummary();
}
