#pragma once

#include "search/RegularExpression.h"

namespace qor {

// The sibling editor's pattern syntax, with the escape character '^'.
class BrindleRegex : public RegularExpression {
public:
    BrindleRegex();
};

}  // namespace qor
