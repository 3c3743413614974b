#include "protocols/ListingLeftOut.h"

#include <wx/intl.h>

namespace qor {

ListingLeftOut& ListingLeftOut::operator+=(const ListingLeftOut& other)
{
    unreadable += other.unreadable;
    emptyNames += other.emptyNames;
    pathNames += other.pathNames;
    nul += other.nul;
    lineBreaks += other.lineBreaks;
    repeated += other.repeated;
    unsureDates += other.unsureDates;
    return *this;
}

bool ListingLeftOut::CountUnlessEntry(ListedName named)
{
    if (named == ListedName::Empty)
        ++emptyNames;
    else if (named == ListedName::Path)
        ++pathNames;
    return named == ListedName::Entry;
}

wxArrayString ListingLeftOut::Describe(const wxString& listing) const
{
    wxArrayString sentences;
    const auto add = [&](long count, const wxString& format) {
        if (count > 0)
            sentences.Add(wxString::Format(format, count, listing));
    };
    add(unreadable, wxPLURAL("%ld line of %s could not be read and was left out.",
                             "%ld lines of %s could not be read and were left out.", unreadable));
    add(emptyNames, wxPLURAL("%ld entry of %s has an empty name and was left out.",
                             "%ld entries of %s have empty names and were left out.", emptyNames));
    add(pathNames, wxPLURAL("%ld entry of %s has a path for its name and was left out.",
                            "%ld entries of %s have paths for names and were left out.", pathNames));
    add(nul, wxPLURAL("%ld entry of %s has a NUL character in its name and was left out.",
                      "%ld entries of %s have a NUL character in their names and were left out.", nul));
    add(lineBreaks,
        wxPLURAL("%ld entry of %s has a line break in its name, which FTP cannot carry, and was left out.",
                 "%ld entries of %s have a line break in their names, which FTP cannot carry, and were left out.",
                 lineBreaks));
    add(repeated,
        wxPLURAL("%ld entry of %s repeats the name and kind of an entry listed before it and was left out.",
                 "%ld entries of %s repeat the names and kinds of entries listed before them and were left out.",
                 repeated));
    add(unsureDates,
        wxPLURAL("%ld entry of %s is dated so that its name may or may not begin with a time of day, and was left out.",
                 "%ld entries of %s are dated so that their names may or may not begin with a time of day, and were "
                 "left out.",
                 unsureDates));
    return sentences;
}

}  // namespace qor
