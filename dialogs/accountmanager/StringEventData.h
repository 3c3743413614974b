#pragma once

#include <wx/clntdata.h>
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

}  // namespace qor
