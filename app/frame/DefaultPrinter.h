#pragma once

// Whether the desktop's print system has a default printer. Printing without
// the print dialog goes to that printer, and GTK waits for one to appear when
// there is none: such a print is refused up front instead.
bool HasDefaultPrinter();
