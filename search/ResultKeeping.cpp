/*
 * Composes the text that tells the user how much of a search was kept when the temporary folder's
 * disk filled up. The counts of a ResultKeeping first become one sentence, which is then set with
 * the folder into the translated message.
 */
#include "search/ResultKeeping.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "util/StringHelpers.h"

namespace qor {

namespace {

// "%llu" takes exactly unsigned long long, while std::uint64_t is unsigned long on some platforms,
// so each count is converted before it is formatted.
unsigned long long Number(std::uint64_t value)
{
    return static_cast<unsigned long long>(value);
}

}  // namespace

wxString ResultLossMessage(const ResultKeeping& keeping, const wxString& folder, bool lines)
{
    wxString shown = folder;
    // The length test keeps a folder that is only a separator, such as "/", from ending up empty.
    if (shown.length() > 1 && shown.EndsWith(wxFileName::GetPathSeparator()))
        shown.RemoveLast();
    // Each line short enough to read whole beside the preview pane.
    wxString held;
    if (lines) {
        // The found count picks the plural form, not the kept one: 1 kept of 3 found reads "1 of 3
        // files".
        const wxString files = wxString::Format(
            wxPLURAL("%llu of %llu file", "%llu of %llu files", PluralCount(keeping.rowsFound)),
            Number(keeping.rowsKept), Number(keeping.rowsFound));
        const wxString found = wxString::Format(
            wxPLURAL("%llu of %llu line", "%llu of %llu lines", PluralCount(keeping.linesFound)),
            Number(keeping.linesKept), Number(keeping.linesFound));
        held = wxString::Format(_("The list holds %s and %s found."), files, found);
    } else {
        held = wxString::Format(_("The list holds %s found."),
                                wxString::Format(wxPLURAL("%llu of %llu item", "%llu of %llu items",
                                                          PluralCount(keeping.rowsFound)),
                                                 Number(keeping.rowsKept), Number(keeping.rowsFound)));
    }
    return wxString::Format(_("The search is incomplete: the disk of the temporary folder is full.\n"
                              "Temporary folder: %s\n"
                              "%s\n"
                              "Free room on that disk and search again."),
                            shown, held);
}

}  // namespace qor
