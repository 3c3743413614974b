#pragma once

// The themed choice of the setup panels: painted by the program, with the
// choice's operations and its wxEVT_CHOICE; the keys move the selection, a
// click, Space or Alt+Down open a drop-down list in the field's colours.
// The toolkit's own choice class cannot be its base: that class takes its
// window for the desktop's choice widget even while it is destroyed.

#include <vector>

#include <wx/choice.h>

#include "QORThemes/wx/paintedcontrol.h"
#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class ChoicePopup;

class qorChoice : public PaintedControl<wxChoiceBase>, public ThemableControl {
public:
    qorChoice();
    qorChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr, long style = 0);
    qorChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, const wxArrayString& choices,
              long style = 0);
    ~qorChoice() override;

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    int GetSelection() const override { return m_selection; }
    void SetSelection(int n) override;
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_items.size()); }
    int FindString(const wxString& s, bool bCase = false) const override;
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& string) override;
    void SetColumns(int) override {}
    int GetColumns() const override { return 1; }

    // Opens the drop-down list; null while it was never opened.
    void ShowList();
    ChoicePopup* GetPopup() const { return m_popup; }

protected:
    wxSize DoGetBestSize() const override;
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int n) override;

private:
    void Build(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
               const wxArrayString& choices, long style);
    void Paint(wxDC& dc);
    // Selects by the user: one wxEVT_CHOICE when the selection changes.
    void Choose(int n);

    struct Item {
        wxString text;
        void* data = nullptr;
    };
    std::vector<Item> m_items;
    int m_selection = wxNOT_FOUND;
    ChoicePopup* m_popup = nullptr;
    ThemePropertyComboBox m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorChoice);
};

}  // namespace qorThemes
