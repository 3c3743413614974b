/*
 * Formats the count into a translated sentence, singular or plural; the cast gives %llu the exact
 * type it needs whatever std::uint64_t is.
 */
#include "search/TooLongPaths.h"

#include <wx/intl.h>

#include "util/StringHelpers.h"

namespace qor {

wxString TooLongPathsMessage(std::uint64_t count)
{
    return wxString::Format(wxPLURAL("%llu item was left out because its path is too long.",
                                     "%llu items were left out because their paths are too long.", PluralCount(count)),
                            static_cast<unsigned long long>(count));
}

}  // namespace qor
