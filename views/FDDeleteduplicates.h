#pragma once

// The confirmation before the duplicates window deletes files: the question,
// the paths about to go and how to delete them (to the trash, permanently,
// or into the shredder's queue).

#include <functional>

#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxListBox;
class wxStaticText;

class FDDeleteduplicates : public wxDialog {
public:
    enum Method { ToTrash = 0, Permanently = 1, ToShredQueue = 2 };

    FDDeleteduplicates() = default;
    FDDeleteduplicates(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    void SetQuestion(const wxString& question);
    // Shows the paths in the order given.
    void SetItems(const wxArrayString& paths);
    int GetDeleteMethod() const;
    // Whether the shredder is there when its method is chosen; replaceable
    // so that tests need no installed shredder.
    void SetShredderCheck(std::function<bool()> check) { m_shredderInstalled = std::move(check); }

    wxListBox* GetList() const { return m_list; }
    wxComboBox* GetMethodChoice() const { return m_method; }
    wxButton* GetDeleteButton() const { return m_delete; }

private:
    void CreateControls();
    void OnMethodSelected(wxCommandEvent& event);

    wxStaticText* m_question = nullptr;
    wxListBox* m_list = nullptr;
    wxComboBox* m_method = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_cancel = nullptr;
    std::function<bool()> m_shredderInstalled;

    wxDECLARE_DYNAMIC_CLASS(FDDeleteduplicates);
    wxDECLARE_EVENT_TABLE();
};
