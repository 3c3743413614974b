/*
 * Builds three pages, two result lists and a message list, and directs work to them by page index.
 * The current list is remembered from page changes, while the target list is read from the
 * configuration on each call, so the two can differ. The end of a sort reaches a list either
 * through OnTargetSortFinished or, once FollowStoreEvents has bound an owner, through
 * OnStoreEvent, which matches the notice to a list by its data store.
 */
#include "views/ovOutputNotebook.h"

#include "FindWhat/OutputWindowMessage.h"
#include "config/ovConfig.h"
#include "search/SearchEvent.h"
#include "search/SearchResultDataStore.h"
#include "views/ovListCtrlVirtual.h"
#include "views/ovMessageCtrlVirtual.h"

wxIMPLEMENT_CLASS(ovOutputNotebook, wxAuiNotebook);

namespace {

constexpr int kMessageListThemeStyle = 5;

}  // namespace

ovOutputNotebook::ovOutputNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : qorThemes::qorAuiNotebook(0, parent, id, pos, size, style)
{
    for (int page = 0; page < 2; ++page) {
        // Page 0 gets id 20005 and page 1 gets 20006, so kFirstListId + page names the list here
        // and in OnPageChanged.
        auto* list = new ovListCtrlVirtual(this, kFirstListId + page);
        list->SetMinSize(wxSize(1, 1));
        list->AddResultColumns(page == 1);
        AddPage(list, page == 0 ? _("Results 1") : _("Results 2"), true);
        m_lists[page] = list;
    }
    m_messages = new ovMessageCtrlVirtual(kMessageListThemeStyle, this, kMessageListId);
    m_messages->SetMinSize(wxSize(1, 1));
    m_messages->InsertColumn(0, " ", wxLIST_FORMAT_LEFT);
    m_messages->SetColumnWidth(0, ovMessageCtrlVirtual::kColumnWidth);
    AddPage(m_messages, _("Messages"), true);
    m_messages->OpenBackingFile("TempMessageWinTxt");
    // Each AddPage above asks for its page to be selected, so the first is selected again here.
    SetSelection(0);
    // Bound last, so page changes raised while building do not reach OnPageChanged.
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &ovOutputNotebook::OnPageChanged, this);
}

ovOutputNotebook::~ovOutputNotebook()
{
    // The lists are child windows that the base destructors remove later, so their columns can
    // still be read here.
    for (int page = 0; page < 2; ++page)
        m_lists[page]->SaveResultColumns(page == 1);
}

void ovOutputNotebook::OnPageChanged(wxAuiNotebookEvent& event)
{
    const int page = event.GetSelection();
    // The Messages page leaves the id alone: the result list viewed last stays current while
    // messages are shown.
    if (page == 0 || page == 1)
        m_currentListId = kFirstListId + page;
    event.Skip();
}

void ovOutputNotebook::AddMessage(const wxString& text, const OUTWINSTRUCT* record)
{
    if (record != nullptr && (record->flags & OUTPUT_MESSAGE_LINE) != 0)
        m_messages->AddMessage(text);
}

ovListCtrlVirtual* ovOutputNotebook::GetResultList(int page) const
{
    return page == 0 || page == 1 ? m_lists[page] : nullptr;
}

ovListCtrlVirtual* ovOutputNotebook::GetTargetList() const
{
    return m_lists[ovConfig::Get()->GetFWSendResults() == 1 ? 1 : 0];
}

void ovOutputNotebook::GetText(wxString& text)
{
    text.clear();
    const int page = GetSelection();
    if (page == kMessagesPage) {
        m_messages->GetAllText(text);
        return;
    }
    // Without a selection the page is wxNOT_FOUND, which gives a null list and leaves the text
    // empty.
    ovListCtrlVirtual* list = GetResultList(page);
    qor::SearchResultDataStore* store = list != nullptr ? list->GetDataStore() : nullptr;
    if (store == nullptr)
        return;
    // The names come from the store: the list's first column is the icon
    // column, and rows outside its window are not at hand.
    const std::uint64_t count = list->GetItemCount();
    for (std::uint64_t position = 0; position < count; ++position) {
        SearchResultItem item;
        if (store->GetItem(position, item))
            text << item.GetName() << "\r\n";
    }
}

void ovOutputNotebook::OnTargetSortFinished()
{
    GetTargetList()->OnSortFinished();
}

void ovOutputNotebook::RefreshTargetRows(bool withSelection)
{
    GetTargetList()->RefreshRows(withSelection);
}

void ovOutputNotebook::FollowStoreEvents(wxEvtHandler* owner)
{
    // Binding the same owner twice would run OnStoreEvent twice for each notice.
    if (owner == nullptr || owner == m_followed)
        return;
    m_followed = owner;
    owner->Bind(qorEVT_SEARCH, &ovOutputNotebook::OnStoreEvent, this);
}

void ovOutputNotebook::OnStoreEvent(qor::PayloadEvent& event)
{
    // Both stores report to one owner: the notice ends the sort of the list
    // over the store that sent it.
    if (event.GetId() == qor::SEARCH_EVENT_SORT_DONE)
        for (ovListCtrlVirtual* list : m_lists)
            if (list->GetDataStore() != nullptr && list->GetDataStore() == event.GetEventObject())
                list->OnSortFinished();
    // Skipping lets the owner's other handlers see the notice too.
    event.Skip();
}
