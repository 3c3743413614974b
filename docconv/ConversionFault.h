#pragma once

// Raised by every checked read or write that would leave the document or the
// work area, and by a reader that gives up on a damaged structure. Caught
// only at the guard points: the whole conversion (which then gives -1 with
// everything released) and the parts a reader guards on its own.
struct ConversionFault {};

[[noreturn]] inline void RaiseConversionFault()
{
    throw ConversionFault{};
}
