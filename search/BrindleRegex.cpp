/*
 * Starts the expression with an empty pattern, set once its base is constructed.
 */
#include "search/BrindleRegex.h"

namespace qor {

BrindleRegex::BrindleRegex() : RegularExpression(false, '^')
{
    SetPattern(wxEmptyString);
}

}  // namespace qor
