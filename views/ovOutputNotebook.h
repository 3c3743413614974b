#pragma once

// The notebook of the find-files output: "Results 1" and "Results 2" (the
// result lists over the main frame's two stores) and "Messages". It builds
// the lists' columns from the settings and writes them back when it goes,
// routes message lines to the message list and knows which result list is
// current.

#include "QORThemes/wx/qorauinotebook.h"
#include "util/PayloadEvent.h"

struct OUTWINSTRUCT;
class ovListCtrlVirtual;
class ovMessageCtrlVirtual;

class ovOutputNotebook : public qorThemes::qorAuiNotebook {
public:
    static constexpr int kFirstListId = 20005;
    static constexpr int kSecondListId = 20006;
    static constexpr int kMessageListId = 20007;
    static constexpr int kMessagesPage = 2;

    ovOutputNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~ovOutputNotebook() override;

    // Hands `text` to the message list when `record` marks a message line.
    void AddMessage(const wxString& text, const OUTWINSTRUCT* record);
    bool IsSecondListCurrent() const { return m_currentListId == kSecondListId; }
    // The selected page's text: a result list's file names, or the message
    // lines; each followed by CR LF.
    void GetText(wxString& text);
    // The sort of the target list's store ended.
    void OnTargetSortFinished();
    void RefreshTargetRows(bool withSelection);

    // The result list of page 0 or 1, else null.
    ovListCtrlVirtual* GetResultList(int page) const;
    // The list that receives new results: "FWSendResults", which names a
    // result page only (any other value reads as the first).
    ovListCtrlVirtual* GetTargetList() const;
    ovMessageCtrlVirtual* GetMessageList() const { return m_messages; }
    // Follows the sort notices of the stores' owner, which the stores send
    // to it alone.
    void FollowStoreEvents(wxEvtHandler* owner);

private:
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnStoreEvent(qor::PayloadEvent& event);

    ovListCtrlVirtual* m_lists[2] = {};
    ovMessageCtrlVirtual* m_messages = nullptr;
    int m_currentListId = kFirstListId;
    wxEvtHandler* m_followed = nullptr;

    // Known to the toolkit by name, but never made from it.
    wxDECLARE_CLASS(ovOutputNotebook);
};
