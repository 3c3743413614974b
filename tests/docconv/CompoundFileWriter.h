#pragma once

#include <string>
#include <vector>

namespace olvex::test {

// One stream of a compound file to write.
struct CompoundStreamData {
    std::u16string name;
    std::string data;
};

// How to damage the written file.
struct CompoundFileDamage {
    bool loopChains = false;     // every chain's last sector leads back to its first
    bool loopDirectory = false;  // the last directory entry links back to the first stream
};

// Writes a compound file (512-byte sectors, streams below 4096 bytes in the
// mini stream) holding `streams` below the root entry, with as many FAT
// sectors as it needs, listed beyond the header's 109 in DIFAT sectors.
std::string WriteCompoundFile(const std::vector<CompoundStreamData>& streams, const CompoundFileDamage& damage = {});

// A SummaryInformation stream with a title and an author.
std::string SummaryInformation(const std::string& title, const std::string& author);

}  // namespace olvex::test
