#pragma once

#include <string>

namespace olvex::test {

// Builds a plocate database at `database` holding the tree below `root`, with
// none of the system's pruning (test trees live under the temporary folder,
// which the system's configuration leaves out). True on success.
bool BuildPlocateDatabase(const std::string& root, const std::string& database);

}  // namespace olvex::test
