#pragma once

#include <string_view>

namespace qor {

// Whether `line`, read as a listing of `serverType` and given no entry by
// its parser, is a line such listings hold besides their entries: a total,
// a heading (an OpenVMS folder's, a Stratus VOS section's, the columns'
// titles of Tandem, HP 3000 and MVS listings), or the MLSD line of the
// folder listed or its parent. Such a line is no row left out.
bool GivesNoEntry(int serverType, std::string_view line);

}  // namespace qor
