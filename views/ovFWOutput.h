#pragma once

// The find-files / find-in-files output: a splitter with the output notebook
// on the left ("Results 1", "Results 2", "Messages") and the preview pane on
// the right.

#include <cstdint>

#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorsplitterwindow.h"
#include "views/ovOutputNotebook.h"

class PreviewSetup;
namespace qor {
class SearchResultDataStore;
}

class ovFWOutput : public qorThemes::qorPanel {
public:
    static constexpr int kMessagesPage = ovOutputNotebook::kMessagesPage;
    static constexpr int kSplitterId = 10046;
    static constexpr int kNotebookId = 10032;
    static constexpr int kPreviewId = 10057;

    ovFWOutput() = default;
    ovFWOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    int GetSelection() const { return m_notebook->GetSelection(); }
    void SetSelection(int page) { m_notebook->SetSelection(static_cast<size_t>(page)); }
    wxWindow* GetCurrentPage() const { return m_notebook->GetCurrentPage(); }
    ovOutputNotebook* GetNotebook() const { return m_notebook; }
    qorThemes::qorSplitterWindow* GetSplitter() const { return m_splitter; }
    PreviewSetup* GetPreview() const { return m_preview; }

    // Splits the preview pane in (notebook left) or out.
    void ShowPreview(bool show);
    bool IsPreviewShown() const { return m_splitter->IsSplit(); }
    // Shows `path` in the preview unless it is the path shown last; "Z"
    // shows nothing.
    void SetPreviewFile(const wxString& path);
    const wxString& GetPreviewedFile() const { return m_lastPreviewed; }
    void ClearPreview();

    // The store a result page shows (page 0 or 1); the notebook follows its
    // sort notices.
    void SetDataStore(int page, qor::SearchResultDataStore* store);
    // The result list of page 0 or 1, else null.
    ovListCtrlVirtual* GetResultList(int page) const { return m_notebook->GetResultList(page); }
    // The rows of a page: results of a result page, lines of the messages.
    std::uint64_t GetPageItemCount(int page) const;
    // A result page is busy while its store sorts.
    bool IsPageBusy(int page) const;
    void ClearResultPage(int page);
    void ClearMessages();
    // The message lines, each followed by CR LF, as the list's copy takes them.
    wxString GetMessagesText() const;
    // Adds message lines to the Messages page.
    void AddMessage(const wxString& text);

private:
    qorThemes::qorSplitterWindow* m_splitter = nullptr;
    ovOutputNotebook* m_notebook = nullptr;
    PreviewSetup* m_preview = nullptr;
    wxString m_lastPreviewed;

    wxDECLARE_DYNAMIC_CLASS(ovFWOutput);
};
