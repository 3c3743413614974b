#include "protocols/ListingLeftOut.h"

#include <wx/intl.h>

namespace qor {

ListingLeftOut& ListingLeftOut::operator+=(const ListingLeftOut& other)
{
    unreadable += other.unreadable;
    nul += other.nul;
    lineBreaks += other.lineBreaks;
    return *this;
}

wxArrayString ListingLeftOut::Describe(const wxString& listing) const
{
    wxArrayString sentences;
    if (unreadable > 0)
        sentences.Add(wxString::Format(_("%ld lines of %s could not be read and were left out."), unreadable,
                                       listing));
    if (nul > 0)
        sentences.Add(wxString::Format(_("%ld entries of %s name a NUL character and were left out."), nul, listing));
    if (lineBreaks > 0)
        sentences.Add(wxString::Format(_("%ld entries of %s have a line break in their names, which FTP cannot "
                                         "carry, and were left out."),
                                       lineBreaks, listing));
    return sentences;
}

}  // namespace qor
