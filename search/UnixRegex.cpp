/*
 * Selects the Unix syntax purely through the arguments given to RegularExpression.
 */
#include "search/UnixRegex.h"

namespace qor {

UnixRegex::UnixRegex() : RegularExpression(true, '\\') {}

}  // namespace qor
