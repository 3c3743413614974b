#include "views/ovFWOutput.h"

#include <wx/sizer.h>

#include "search/ResultDataStore.h"

ovFWOutput::ovFWOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : qorThemes::qorPanel(parent, id, pos, size, style)
{
    m_notebook = new qorThemes::qorAuiNotebook(0, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    for (const wxString& caption : {_("Results 1"), _("Results 2"), _("Messages")})
        m_notebook->AddPage(new wxPanel(m_notebook), caption);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_notebook, 1, wxEXPAND);
    SetSizer(sizer);
}

void ovFWOutput::SetDataStore(int page, qor::ResultDataStore* store)
{
    if (page == 0 || page == 1)
        m_stores[static_cast<size_t>(page)] = store;
}

std::uint64_t ovFWOutput::GetPageItemCount(int page) const
{
    if (page == kMessagesPage)
        return m_messages.size();
    const qor::ResultDataStore* store = page == 0 || page == 1 ? m_stores[static_cast<size_t>(page)] : nullptr;
    return store != nullptr ? const_cast<qor::ResultDataStore*>(store)->GetCount() : 0;
}

bool ovFWOutput::IsPageBusy(int /*page*/) const
{
    return false;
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
