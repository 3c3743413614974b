/*
 * Builds a panel with a notebook and a preview pane side by side, and passes requests for a page
 * on to the list behind it. Create has to run before the other methods, because it makes the child
 * windows they use. GetResultList turns a page number into a list, and a page without one gives
 * zero, false or no action. The last previewed path is remembered to skip repeated loads and is
 * forgotten whenever the preview is cleared.
 */
#include "views/ovFWOutput.h"

#include <wx/sizer.h>

#include "FindWhat/OutputWindowMessage.h"
#include "config/ovConfig.h"
#include "search/SearchResultDataStore.h"
#include "views/PreviewSetup.h"
#include "views/ovListCtrlVirtual.h"
#include "views/ovMessageCtrlVirtual.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovFWOutput, qorThemes::qorPanel);

namespace {

// Shared by the first split and the later ones, so a pane that is shown again starts from the same
// position.
constexpr int kSashPosition = 3000;

}  // namespace

ovFWOutput::ovFWOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ovFWOutput::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    qorThemes::qorPanel::Create(parent, id, pos, size, style, "QORPanel");
    CreateControls();
    // Needs the sizer that CreateControls installs, so it cannot move above that call.
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void ovFWOutput::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND, 5);
    m_splitter = new qorThemes::qorSplitterWindow(this, kSplitterId, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    m_splitter->SetMinimumPaneSize(200);
    // Gives all of a size change to the left pane, so the notebook grows and the preview keeps its
    // width.
    m_splitter->SetSashGravity(1.0);
    m_notebook = new ovOutputNotebook(m_splitter, kNotebookId, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    m_preview = new PreviewSetup(m_splitter, kPreviewId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_splitter->SplitVertically(m_notebook, m_preview, kSashPosition);
    row->Add(m_splitter, 1, wxEXPAND, 5);
    m_notebook->SetWindowStyleFlag(wxAUI_NB_BOTTOM | wxAUI_NB_TAB_MOVE);
    // The pane is created and split in even when it is to be hidden, so that ShowPreview can bring
    // it back later without building it.
    if (!ovConfig::Get()->GetFWOutputShowPreviewPane())
        ShowPreview(false);
}

void ovFWOutput::ShowPreview(bool show)
{
    if (show) {
        if (!m_splitter->IsSplit()) {
            // Unsplit hides the window it removes, so it must be shown again before it is split
            // back in.
            m_preview->Show();
            m_splitter->SplitVertically(m_notebook, m_preview, kSashPosition);
        }
    } else {
        m_preview->ClearPreview();
        if (m_splitter->IsSplit())
            m_splitter->Unsplit(m_preview);
        // Without this, asking for the same file after the pane returns would count as already
        // shown and leave the preview empty.
        m_lastPreviewed.clear();
    }
    RedrawFrameAround(this);
}

void ovFWOutput::SetPreviewFile(const wxString& path)
{
    if (path == m_lastPreviewed)
        return;
    m_preview->ShowFile(path);
    m_lastPreviewed = path;
}

void ovFWOutput::ClearPreview()
{
    m_preview->ClearPreview();
    m_lastPreviewed.clear();
}

void ovFWOutput::SetDataStore(int page, qor::SearchResultDataStore* store)
{
    ovListCtrlVirtual* list = GetResultList(page);
    if (list == nullptr)
        return;
    list->SetDataStore(store);
    // A null store still reaches the list above, but it has no owner whose events could be
    // followed.
    if (store != nullptr)
        m_notebook->FollowStoreEvents(store->GetOwner());
}

std::uint64_t ovFWOutput::GetPageItemCount(int page) const
{
    // The messages page has its own kind of list, so it is handled before the lookup of a result
    // list.
    if (page == kMessagesPage)
        return m_notebook->GetMessageList()->GetLineCount();
    ovListCtrlVirtual* list = GetResultList(page);
    return list != nullptr ? list->GetItemCount() : 0;
}

bool ovFWOutput::IsPageBusy(int page) const
{
    ovListCtrlVirtual* list = GetResultList(page);
    return list != nullptr && list->IsBusy();
}

void ovFWOutput::ClearResultPage(int page)
{
    if (ovListCtrlVirtual* list = GetResultList(page))
        list->Clear();
}

void ovFWOutput::ClearMessages()
{
    m_notebook->GetMessageList()->Clear();
}

wxString ovFWOutput::GetMessagesText() const
{
    wxString text;
    m_notebook->GetMessageList()->GetAllText(text);
    return text;
}

void ovFWOutput::AddMessage(const wxString& text)
{
    OUTWINSTRUCT record;
    record.flags = OUTPUT_MESSAGE_LINE;
    m_notebook->AddMessage(text, &record);
}
