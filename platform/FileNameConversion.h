#pragma once

namespace platform {

// A Linux file name is any bytes, not always valid UTF-8. Makes the toolkit's
// file-name conversion (used by every path the program opens, lists, shows or
// deletes) UTF-8 that maps each invalid byte to a private-use character and
// back, so that every file keeps its own bytes through a search, its results
// and the operations on them. Call once at start, before any other thread runs.
void UseLosslessFileNames();

}  // namespace platform
