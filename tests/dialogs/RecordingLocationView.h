/*
 * Stands in for the path list in tests and keeps its state in public members that a test can set
 * or read directly. The vectors rows and selected run in parallel: inserting, deleting and
 * clearing change both, so code that fills rows directly has to fill selected as well. The object
 * is also its own text measurer.
 */
#pragma once

#include <utility>
#include <vector>

#include <wx/arrstr.h>

#include "dialogs/SearchLocationView.h"
#include "util/ovUtil.h"

namespace olvex::test {

// A path list view without a window: rows, selection and tooltip as data,
// every character 10 pixels wide, messages recorded.
class RecordingLocationView : public SearchLocationView, public ovTextMeasurer {
public:
    size_t GetRowCount() const override { return rows.size(); }
    // A row equal to the current count appends. The new row starts unselected.
    void InsertRow(size_t row, const wxString& text) override
    {
        rows.Insert(text, row);
        selected.insert(selected.begin() + row, false);
    }
    void DeleteRow(size_t row) override
    {
        rows.RemoveAt(row);
        selected.erase(selected.begin() + row);
    }
    void DeleteAllRows() override
    {
        rows.Clear();
        selected.clear();
    }
    wxString GetRowText(size_t row) const override { return rows[row]; }
    void SetRowText(size_t row, const wxString& text) override { rows[row] = text; }
    bool IsRowSelected(size_t row) const override { return selected[row]; }
    void SelectRow(size_t row, bool on) override { selected[row] = on; }
    void SetRowToolTip(const wxString& text) override { toolTip = text; }
    // Returns true only if the state changed, as wxWindow::Enable does.
    bool EnableRows(bool enable) override { return std::exchange(enabled, enable) != enable; }
    const ovTextMeasurer& GetMeasurer() const override { return *this; }
    int GetAverageCharWidth() const override { return 10; }
    void ShowMessage(const wxString& text, bool error) override { messages.emplace_back(text, error); }
    // Three characters measure 30, so expected widths can be worked out by hand.
    int GetTextWidth(const wxString& text) const override { return 10 * static_cast<int>(text.length()); }

    // Returns the indices in ascending order.
    std::vector<size_t> SelectedRows() const
    {
        std::vector<size_t> rowsOn;
        for (size_t row = 0; row < selected.size(); ++row)
            if (selected[row])
                rowsOn.push_back(row);
        return rowsOn;
    }

    wxArrayString rows;
    std::vector<bool> selected;
    wxString toolTip;
    bool enabled = true;
    // The flag beside each text tells whether it was shown as an error.
    std::vector<std::pair<wxString, bool>> messages;
};

}  // namespace olvex::test
