#pragma once

#include <string_view>

namespace qor {

// Whether `line`, read as a listing of `serverType` of the folder `folder`
// (its path as the server knows it, empty when unknown) and given no entry
// by its parser, is a line such listings hold besides their entries, each
// only where and as its server writes it: a total as the listing's first
// line (`firstLine`), a heading (an OpenVMS folder's, a Stratus VOS
// section's, the columns' titles of Tandem, HP 3000 and MVS listings), or
// the MLSD line of the folder listed or its parent that names it. Such a
// line is no row left out. A list of names alone has no such line.
bool GivesNoEntry(int serverType, std::string_view line, bool firstLine, std::string_view folder);

}  // namespace qor
