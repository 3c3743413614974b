#include "views/ovFWOutput.h"

#include <wx/sizer.h>

#include "views/ovListCtrlVirtual.h"

namespace {

// The window ids of the two result lists, which the output context menu's
// mouse binding names.
constexpr int kFirstResultListId = 20005;

}  // namespace

ovFWOutput::ovFWOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : qorThemes::qorPanel(parent, id, pos, size, style)
{
    m_notebook = new qorThemes::qorAuiNotebook(0, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    for (int page = 0; page < 2; ++page) {
        m_lists[static_cast<size_t>(page)] = new ovListCtrlVirtual(m_notebook, kFirstResultListId + page);
        m_lists[static_cast<size_t>(page)]->AddResultColumns(page == 1);
        m_notebook->AddPage(m_lists[static_cast<size_t>(page)], page == 0 ? _("Results 1") : _("Results 2"));
    }
    m_notebook->AddPage(new wxPanel(m_notebook), _("Messages"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_notebook, 1, wxEXPAND);
    SetSizer(sizer);
}

ovListCtrlVirtual* ovFWOutput::GetResultList(int page) const
{
    return page == 0 || page == 1 ? m_lists[static_cast<size_t>(page)] : nullptr;
}

void ovFWOutput::SetDataStore(int page, qor::SearchResultDataStore* store)
{
    if (ovListCtrlVirtual* list = GetResultList(page))
        list->SetDataStore(store);
}

std::uint64_t ovFWOutput::GetPageItemCount(int page) const
{
    if (page == kMessagesPage)
        return m_messages.size();
    ovListCtrlVirtual* list = GetResultList(page);
    return list != nullptr ? list->GetItemCount() : 0;
}

bool ovFWOutput::IsPageBusy(int page) const
{
    ovListCtrlVirtual* list = GetResultList(page);
    return list != nullptr && list->IsBusy();
}

void ovFWOutput::ClearResultPage(int /*page*/) {}

wxString ovFWOutput::GetPageText(int page) const
{
    wxString text;
    if (page == kMessagesPage)
        for (const wxString& line : m_messages)
            text << line << "\r\n";
    return text;
}
