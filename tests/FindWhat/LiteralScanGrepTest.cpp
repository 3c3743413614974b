// The literal scan against GNU grep -F on the same UTF-8 files: the same
// matching lines and the same number of matches.

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/FindWhat/ScanTestSupport.h"
#include "tests/support/TempDir.h"
#include "util/ovConverter/EncodingTable.h"

using olvex::test::Grep;
using olvex::test::ScanFileLiteral;
using olvex::test::TempDir;

namespace {

// Grep serves as an independent reference, which agreement between the scanner's own two ways
// cannot give. The words contain no CR, so both programs split the files into the same lines.
TEST(LiteralScanGrepTest, SameLinesAndMatchesAsGrep)
{
    const TempDir dir;
    std::mt19937 random(777);
    // The accented words and the euro sign put multi-byte characters around the matches.
    const std::vector<std::string> words{"needle", "Needle", "nEEdle", "needles", "pin", "pins", "hay", "stack",
                                         "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "na\xC3\xAFve", " ", " ", "\n"};
    std::vector<std::string> files;
    for (int f = 0; f < 6; ++f) {
        std::string content;
        // The first file is 200000 bytes, to span several windows; the others grow from 8000 to
        // 20000.
        const size_t size = f == 0 ? 200000 : 5000 + 3000 * f;
        while (content.size() < size)
            content += words[random() % words.size()];
        files.push_back(dir.WriteFile("file" + std::to_string(f) + ".txt", content));
    }
    for (const std::string& path : files) {
        for (const char* find : {"needle", "pin", "e n"}) {
            for (const bool matchCase : {true, false}) {
                ScanOptions options;
                options.matchCase = matchCase;
                const auto scan = ScanFileLiteral(path, kEncodingUtf8, find, options);
                long lines = 0;
                // Counts matching lines only: the header and footer events start with H and F.
                for (const std::string& event : scan.events)
                    lines += event.rfind("L0|", 0) == 0 ? 1 : 0;
                const std::string grepOptions = matchCase ? "-F" : "-F -i";
                // With -c grep counts lines, however many matches each holds. With -o it prints
                // every match on a line of its own, so that output is compared with the number of
                // matches.
                EXPECT_EQ(lines, Grep(grepOptions + " -c", find, path, false)) << path << " " << find;
                EXPECT_EQ(static_cast<long>(scan.matches), Grep(grepOptions + " -o", find, path, true))
                    << path << " " << find;
            }
        }
    }
}

}  // namespace
