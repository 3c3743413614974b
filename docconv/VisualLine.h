#pragma once

#include <string>

// A line of right-to-left script (Hebrew, Arabic) laid out on a page is
// drawn in visual order, left to right; `LogicalOrder` gives it back in the
// order it is read and typed. A line with no right-to-left letter is
// returned as it is.
std::u16string LogicalOrder(const std::u16string& visual);
