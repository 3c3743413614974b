#pragma once

#include <cstdint>
#include <string>

namespace olvex::bench {

// What a generated corpus holds, for checking the counts a search reports.
struct MixedCorpusCounts {
    std::uint64_t Files = 0;
    std::uint64_t Bytes = 0;
    // Files named "*.txt".
    std::uint64_t TextFiles = 0;
    // Sets of files with equal contents; each set has two files.
    std::uint64_t DuplicateGroups = 0;
};

// Fills `root` with `files` files of mixed text (words in lines, about 10 KB
// each on average, so 100,000 files make about 1 GB), 100 to a folder, with
// names ending in .txt, .log, .c, .md or .csv. Every 40th file repeats the
// contents of the file 20 before it; no other two files are equal. The same
// seed gives the same tree on every machine.
MixedCorpusCounts FillMixedCorpus(const std::string& root, std::uint64_t files, std::uint32_t seed);

}  // namespace olvex::bench
