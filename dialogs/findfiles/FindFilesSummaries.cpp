/*
 * Composes the translated summary texts from plain counts, times and flags. The functions share no
 * state; an empty result means that there is nothing to show.
 */
#include "dialogs/findfiles/FindFilesSummaries.h"

#include <wx/intl.h>

#include "search/ElapsedTime.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

wxString Count(const wxString& format, std::uint64_t value)
{
    // "%llu" needs exactly unsigned long long, while std::uint64_t is unsigned long on 64-bit
    // Linux.
    return wxString::Format(format, static_cast<unsigned long long>(value));
}

}  // namespace

wxString ItemsFoundText(std::uint64_t files, std::uint64_t folders)
{
    // 3 files and 2 folders give "Items Found: 5 (3 files, 2 folders)"; a zero count is left out,
    // and with both zero so are the brackets.
    wxString text = Count(_("Items Found: %llu"), files + folders);
    if (files != 0) {
        text << " (" << Count(_("%llu files"), files);
        if (folders != 0)
            text << ", " << Count(_("%llu folders"), folders);
        text << ")";
    } else if (folders != 0) {
        text << " (" << Count(_("%llu folders"), folders) << ")";
    }
    return text;
}

wxString TotalSearchTimeText(std::int64_t milliseconds)
{
    wxString elapsed;
    bool inSeconds = false;
    FormatElapsedTime(milliseconds, elapsed, inSeconds);
    wxString text = _("Total Search Time: ") + elapsed;
    // The unit is added only when FormatElapsedTime reports through inSeconds that its text needs
    // one.
    if (inSeconds)
        text += _(" seconds");
    return text;
}

wxString FilterSummaryText(bool date, bool size, bool attributes)
{
    wxString names;
    const auto add = [&names](bool on, const wxString& name) {
        if (!on)
            return;
        // The separator goes in only after an earlier name, so Size alone gives "Filters: Size".
        if (!names.empty())
            names += ", ";
        names += name;
    };
    add(date, _("Date"));
    add(size, _("Size"));
    add(attributes, _("Attributes"));
    return names.empty() ? wxString() : _("Filters: ") + names;
}

wxString EncodingSummaryText(bool contentSearch, bool useEncoding, int encodingId)
{
    if (!contentSearch || !useEncoding)
        return wxString();
    return _("Encoding: ") + GetEncodingCodePageName(encodingId);
}
