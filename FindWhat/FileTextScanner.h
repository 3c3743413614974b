#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FindParams;
class ovFile;

namespace qor {
class FindComponent;
}

// What one scan of ovFile looks for and where. Positions are file offsets in
// bytes; -1 stands for none.
struct FileScanArgs {
    int64_t start = 0;
    // Forward: no match at or after it, and the count of matches before it is
    // the result. Backward: the lower bound, no match starts below it.
    int64_t end = -1;
    // The number of the match whose position is the result.
    int64_t limit = -1;
    // When given, the text of each match as UTF-16 followed by a 0 unit, the
    // list closed by a second 0, as long as `outputCapacity` units hold them.
    std::vector<char16_t>* output = nullptr;
    size_t outputCapacity = 0;
    // Forward only: only characters whose column lies after `firstColumn` and
    // not after `lastColumn` and whose position is not below `minPosition`
    // are compared (all when `firstColumn` is -1); line breaks restart the
    // column, tabs move it to the next stop, by `tabWidths` in turn (the last
    // repeating) or every 8.
    int firstColumn = -1;
    int lastColumn = -1;
    const std::vector<int>* tabWidths = nullptr;
    int64_t minPosition = 0;
    bool firstOnly = false;
    // Output entries of a formatted scan are empty texts.
    bool formatted = false;
    // Forward only: asked after each window when option 0x4000000 is set.
    const qor::FindComponent* stopCheck = nullptr;
};

// The scanners of ovFile: searches the file forward or backward in windows
// of 64000 bytes for the find text of `params` (its bytes in the file's
// encoding, the bytes a hexadecimal text stands for, or the compiled editor or
// Unix pattern), with its case and whole-word rules. The result is, by mode:
// the position of the first match (no end and no limit, or `firstOnly`); the
// number of matches before the end (end given, no limit); the position of
// match number `limit`. -1 when there is no such match. Each match's byte
// length goes to `params.MatchLength`.
int64_t ScanFileText(ovFile& file, const FileScanArgs& args, FindParams& params, bool unicode, bool backward);
