#pragma once

#include <string>

#include "commands/MenuStruct.h"

namespace olvex::test {

// A tree in one line, for comparisons: each node as
// kind:label=idName/style@position[!user] with its children in braces
// (white space in ID names collapsed),
// nodes separated by "; ". A null style shows as "0", a blank as "_".
std::string MenuTreeText(const MenuStructList& nodes);

}  // namespace olvex::test
