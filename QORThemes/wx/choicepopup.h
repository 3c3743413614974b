#pragma once

// The drop-down list of the themed choice: the items in the field's
// colours under the control; a click or Enter chooses, Escape or a click
// outside closes it without a choice.

#include <functional>

#include <wx/arrstr.h>
#include <wx/popupwin.h>

#include "QORThemes/wx/fieldcolors.h"

class wxVListBox;

namespace qorThemes {

class ChoicePopup : public wxPopupTransientWindow {
public:
    // `chosen` gets the index of the chosen item.
    ChoicePopup(wxWindow* owner, std::function<void(int)> chosen);

    // Shows the items below the owner with `selection` marked.
    void Open(const wxArrayString& items, int selection, const FieldColors& colors);
    // Chooses the list's current item.
    void ChooseCurrent();
    wxVListBox* GetList() const { return m_list; }

private:
    wxWindow* m_owner;
    wxVListBox* m_list;
    std::function<void(int)> m_chosen;
};

}  // namespace qorThemes
