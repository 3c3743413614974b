#include "search/TooLongPaths.h"

#include <algorithm>
#include <climits>

#include <wx/intl.h>

namespace qor {

wxString TooLongPathsMessage(std::uint64_t count)
{
    // The catalogue chooses the form by a count of its own width.
    const auto form = static_cast<unsigned>(std::min<std::uint64_t>(count, UINT_MAX));
    return wxString::Format(wxPLURAL("%llu item was left out because its path is too long.",
                                     "%llu items were left out because their paths are too long.", form),
                            static_cast<unsigned long long>(count));
}

}  // namespace qor
