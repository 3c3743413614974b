#pragma once

// The duplicates list: a virtual report list over the duplicates' row model.
// It holds no row text: every cell is read from the model's backing file
// when the list draws it. Row colours come from the records; rows without a
// colour of their own take the list's theme colours.

#include <array>
#include <memory>

#include <wx/colour.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>

#include "QORThemes/wx/qorlistctrl.h"
#include "views/DuplicateRowModel.h"

class fdListCtrlVirtual : public qorThemes::qorListCtrl {
public:
    // Images of the small-image list: the check boxes, then the sort arrows.
    enum { kUnchecked, kChecked, kArrowUp, kArrowDown };

    fdListCtrlVirtual(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~fdListCtrlVirtual() override;

    DuplicateRowModel& GetModel() { return m_model; }
    // Opens the backing file "<name>.txt" in the run's temporary folder; says
    // so in a message box when it cannot.
    bool OpenRowStore(const wxString& name);
    // Empties the rows and the backing file.
    void ResetRows();
    // Takes the model's row count into the list.
    void SyncItemCount();
    // The column header's picture: kArrowUp, kArrowDown, or -1 for none.
    void SetHeaderImage(int column, int image);

    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

    void OnThemeChanged() override;

private:
    // The header's sort markers, in the colour of its titles.
    void MakeSortArrows();
    wxColour ColourOf(DuplicateRowColour colour, bool text) const;

    // The display callbacks are const; reading a row fills the model's cache.
    mutable DuplicateRowModel m_model;
    mutable wxItemAttr m_attr;
    std::unique_ptr<wxImageList> m_images;

    wxDECLARE_EVENT_TABLE();
};
