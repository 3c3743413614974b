#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FindWhat/LineScanner.h"
#include "FindWhat/ScanOutput.h"

namespace olvex::test {

// Records what a scan reports, one text per call:
//   "H<style>", "L<style>|<line>|<text>|<positions>|<offset>", "F<style>|<count>".
class RecordingScanOutput : public ScanOutput {
public:
    bool IsStopped() override { return stopAfterChecks >= 0 && ++checks > stopAfterChecks; }
    void Header(int style) override;
    void Line(int style, const wxString& text, std::int64_t lineNumber, const std::vector<int>& positions,
              std::int64_t offset) override;
    void Footer(int style, std::uint64_t count) override;

    std::vector<std::string> events;
    int stopAfterChecks = -1;
    int checks = 0;
};

// The result of scanning one file for a literal text.
struct LiteralScan {
    std::uint64_t matches = 0;
    ScanTotals totals;
    std::vector<std::string> events;
};

// Scans the file: as bytes in `encoding`, or decoded (UTF-16 and UTF-32).
// `findText` is UTF-8; it is converted to the file's encoding.
LiteralScan ScanFileLiteral(const std::string& path, std::int32_t encoding, const std::string& findText,
                            ScanOptions options);

// The syntaxes of the own pattern engine.
enum class PatternSyntax { Editor, Unix };

// Scans the file for `pattern` (UTF-8), compiled with the case rule of
// `options`.
LiteralScan ScanFilePattern(const std::string& path, std::int32_t encoding, const std::string& pattern,
                            PatternSyntax syntax, ScanOptions options);

// The number that GNU grep prints for `options` on one file, or with
// `countMatches` the number of lines it prints (tests only make paths and
// patterns without quotes).
long Grep(const std::string& options, const std::string& pattern, const std::string& path, bool countMatches);

}  // namespace olvex::test
