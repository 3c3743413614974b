#include "search/ResultKeeping.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace qor {

wxString ResultLossMessage(const ResultKeeping& keeping, const wxString& folder, bool lines)
{
    wxString shown = folder;
    if (shown.length() > 1 && shown.EndsWith(wxFileName::GetPathSeparator()))
        shown.RemoveLast();
    const auto number = [](std::uint64_t value) { return static_cast<unsigned long long>(value); };
    if (lines)
        return wxString::Format(_("The search is incomplete: the disk of the results folder %s is full; %llu of "
                                  "the %llu files and %llu of the %llu lines found were kept. Free room on that "
                                  "disk and search again."),
                                shown, number(keeping.rowsKept), number(keeping.rowsFound),
                                number(keeping.linesKept), number(keeping.linesFound));
    return wxString::Format(_("The search is incomplete: the disk of the results folder %s is full; %llu of the "
                              "%llu items found were kept. Free room on that disk and search again."),
                            shown, number(keeping.rowsKept), number(keeping.rowsFound));
}

}  // namespace qor
