#pragma once

#include <cstdint>
#include <string>

namespace olvex::bench {

// How the find text of a find-in-files run is read.
enum class FindSyntax { Literal, LiteralNoCase, Unix, Editor, Perl };

// What a find-in-files run found, and the seconds from the search's start
// to its end, without the setup and the reading back of its rows.
struct FindInFilesResult {
    std::uint64_t lines = 0;
    double searchSeconds = 0;
};

// Runs one find-in-files search of `folder` for `text` through the find
// broker, its worker and a result store, as the program does, with settings
// of its own (the user's are never read or written). Prints every matching
// line as "path:line:text", the way grep -rn prints it. `scanThreads`
// threads read files ahead (0: one per core). Like the program, it holds the
// running mark while it searches, and Word documents go to the extractor
// Pelmund beside the driver.
FindInFilesResult RunFindInFiles(const std::string& folder, FindSyntax syntax, const std::string& text,
                                 unsigned scanThreads = 0);

}  // namespace olvex::bench
