#pragma once

// A text carried by each row of a list or choice, and the look-ups by it.

#include <wx/clntdata.h>
#include <wx/ctrlsub.h>
#include <wx/string.h>

namespace qor {

// One text carried by a list row, such as the account id of an account row.
class StringEventData : public wxClientData {
public:
    explicit StringEventData(const wxString& text) : m_text(text) {}
    wxString GetString() const { return m_text; }

private:
    wxString m_text;
};

// The text the entry `index` of a list or choice carries; empty when none.
inline wxString GetItemString(const wxItemContainer& items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.GetCount()))
        return wxString();
    const auto* data = dynamic_cast<StringEventData*>(items.GetClientObject(index));
    return data != nullptr ? data->GetString() : wxString();
}

// The first entry carrying exactly `text`; wxNOT_FOUND when none.
inline int FindItemByString(const wxItemContainer& items, const wxString& text)
{
    for (int index = 0; index < static_cast<int>(items.GetCount()); ++index)
        if (GetItemString(items, index) == text)
            return index;
    return wxNOT_FOUND;
}

}  // namespace qor
