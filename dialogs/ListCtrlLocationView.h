#pragma once

// The rows of a SearchLocationList in a report-view list control of one
// column, as the find-duplicates panel shows its paths.

#include "dialogs/SearchLocationView.h"
#include "util/ovUtil.h"

class wxListCtrl;
class wxWindow;

class ListCtrlLocationView : public SearchLocationView {
public:
    // `owner` is the setup panel, the parent of the messages.
    ListCtrlLocationView(wxListCtrl& list, wxWindow* owner);

    size_t GetRowCount() const override;
    void InsertRow(size_t row, const wxString& text) override;
    void DeleteRow(size_t row) override;
    void DeleteAllRows() override;
    wxString GetRowText(size_t row) const override;
    void SetRowText(size_t row, const wxString& text) override;
    bool IsRowSelected(size_t row) const override;
    void SelectRow(size_t row, bool selected) override;
    void SetRowToolTip(const wxString& text) override;
    bool EnableRows(bool enable) override;
    const ovTextMeasurer& GetMeasurer() const override { return m_measurer; }
    int GetAverageCharWidth() const override;
    void ShowMessage(const wxString& text, bool error) override;

private:
    class FontMeasurer : public ovTextMeasurer {
    public:
        explicit FontMeasurer(const wxListCtrl& list) : m_list(list) {}
        int GetTextWidth(const wxString& text) const override;

    private:
        const wxListCtrl& m_list;
    };

    wxListCtrl& m_list;
    wxWindow* m_owner;
    FontMeasurer m_measurer;
};
