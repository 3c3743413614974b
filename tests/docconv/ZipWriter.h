#pragma once

#include <string>
#include <utility>
#include <vector>

namespace olvex::test {

// A ZIP archive of the entries (name, bytes), in order: stored, or with
// `deflate` compressed at zlib's default level.
std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = false);

// An OpenDocument package of `kind` ("text", "spreadsheet",
// "presentation") whose content.xml is `content`.
std::string WriteOpenDocument(const std::string& kind, const std::string& content);

// What the converter makes of a package in memory: the file road's code
// and the text (empty when there is none).
struct PackageText {
    int code;
    std::u16string text;
};
PackageText ConvertPackage(const std::string& package);

}  // namespace olvex::test
