#pragma once

// The find-files / find-in-files output: a notebook with the pages "Results 1"
// and "Results 2", each a result list over one of the main frame's result
// stores, and "Messages".

#include <array>

#include <wx/arrstr.h>

#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/wx/qorpanel.h"

class ovListCtrlVirtual;
namespace qor {
class SearchResultDataStore;
}

class ovFWOutput : public qorThemes::qorPanel {
public:
    static constexpr int kMessagesPage = 2;

    ovFWOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    int GetSelection() const { return m_notebook->GetSelection(); }
    wxWindow* GetCurrentPage() const { return m_notebook->GetCurrentPage(); }
    qorThemes::qorAuiNotebook* GetNotebook() const { return m_notebook; }

    // The store a result page shows (page 0 or 1).
    void SetDataStore(int page, qor::SearchResultDataStore* store);
    // The result list of page 0 or 1, else null.
    ovListCtrlVirtual* GetResultList(int page) const;
    // The rows of a page: results of a result page, lines of the messages.
    std::uint64_t GetPageItemCount(int page) const;
    // A result page is busy while its store sorts or saves.
    bool IsPageBusy(int page) const;
    void ClearResultPage(int page);
    void ClearMessages() { m_messages.Clear(); }
    void AddMessage(const wxString& line) { m_messages.Add(line); }
    // Every row of a page, each followed by CR LF.
    wxString GetPageText(int page) const;

private:
    qorThemes::qorAuiNotebook* m_notebook = nullptr;
    std::array<ovListCtrlVirtual*, 2> m_lists{};
    wxArrayString m_messages;
};
