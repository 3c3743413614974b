#pragma once

#include <cstdint>

#include <wx/string.h>

namespace qor {

// What a search tells when it left out `count` files and folders because the
// system refuses their paths (SearchResultItem::FitsPathField).
wxString TooLongPathsMessage(std::uint64_t count);

}  // namespace qor
