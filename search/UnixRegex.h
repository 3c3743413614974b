#pragma once

#include "search/RegularExpression.h"

namespace qor {

// The Unix pattern syntax.
class UnixRegex : public RegularExpression {
public:
    UnixRegex();
};

}  // namespace qor
