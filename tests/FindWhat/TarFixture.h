#pragma once

#include <string>
#include <vector>

namespace olvex::test {

// One entry of a hand-made tar archive: any name, even one the system tar
// would refuse to write.
struct RawTarEntry {
    std::string Name;
    std::string Data;
    char Type = '0';
    long long ModTime = 1700000001;
};

// The bytes of an uncompressed ustar archive holding `entries`, end marker
// included.
std::string MakeRawTar(const std::vector<RawTarEntry>& entries);

// Creates `archive` with the system tar from the given paths relative to
// `folder`; returns whether tar succeeded.
bool SystemTarCreate(const std::string& archive, const std::string& folder, const std::vector<std::string>& paths);

// The entry names the system tar lists, in archive order.
std::vector<std::string> SystemTarList(const std::string& archive);

// One entry's data as the system tar extracts it.
std::string SystemTarRead(const std::string& archive, const std::string& entry);

}  // namespace olvex::test
