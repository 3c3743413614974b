#pragma once

// The window side of a search path list: rows of text with a selection, a
// tooltip and message boxes. SearchLocationList keeps its rows in step with
// its paths through this interface; tests put a recording view in its place.

#include <cstddef>

#include <wx/string.h>

class ovTextMeasurer;

class SearchLocationView {
public:
    virtual ~SearchLocationView() = default;

    virtual size_t GetRowCount() const = 0;
    virtual void InsertRow(size_t row, const wxString& text) = 0;
    virtual void DeleteRow(size_t row) = 0;
    virtual void DeleteAllRows() = 0;
    virtual wxString GetRowText(size_t row) const = 0;
    virtual void SetRowText(size_t row, const wxString& text) = 0;
    virtual bool IsRowSelected(size_t row) const = 0;
    virtual void SelectRow(size_t row, bool selected) = 0;
    // An empty text removes the tooltip.
    virtual void SetRowToolTip(const wxString& text) = 0;
    // Whether the enabled state changed.
    virtual bool EnableRows(bool enable) = 0;
    // Measures row texts in the list's font.
    virtual const ovTextMeasurer& GetMeasurer() const = 0;
    virtual int GetAverageCharWidth() const = 0;
    // A message box captioned "Olvex" with an OK button; `error` adds the
    // error icon and shows it without a parent window.
    virtual void ShowMessage(const wxString& text, bool error) = 0;
};
