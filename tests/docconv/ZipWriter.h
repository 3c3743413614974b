#pragma once

#include <string>
#include <utility>
#include <vector>

namespace olvex::test {

// A ZIP archive of the entries (name, bytes), in order: stored, or with
// `deflate` compressed at zlib's best level.
std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = false);

// An OpenDocument package of `kind` ("text", "spreadsheet",
// "presentation") whose content.xml is `content`.
std::string WriteOpenDocument(const std::string& kind, const std::string& content);

}  // namespace olvex::test
