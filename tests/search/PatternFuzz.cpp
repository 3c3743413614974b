// Compiles random patterns in both syntaxes and runs them over random text:
// nothing may crash or read out of bounds, and the compiled table must stay
// inside its size with every jump target inside the pattern.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "search/PatternCompiler.h"
#include "search/PatternSearch.h"
#include "search/TextMatch.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Returns the index of the end node after checking the table's shape.
int CheckTable(const PatternNode* table, int tableSize)
{
    int end = 0;
    while (end < tableSize && table[end].kind != PN_END)
        ++end;
    Require(end < tableSize);
    for (int i = 0; i < end; ++i) {
        const PatternNode& node = table[i];
        Require(node.setChars.size() <= kSetListMax && node.notChars.size() <= kSetListMax);
        switch (node.kind) {
        case PN_ALT_START:
            Require(node.ch > i && node.ch < end && table[node.ch].kind == PN_ALT_SECOND_START);
            Require(table[node.ch - 1].kind == PN_ALT_FIRST_END);
            break;
        case PN_ALT_FIRST_END:
            Require(node.ch > i && node.ch <= end);
            break;
        case PN_ALT_END:
            Require(node.ch == i + 1);
            break;
        case PN_ONE_OR_MORE:
        case PN_ZERO_OR_MORE:
            Require(i > 0 && IsConsumingNode(table[i - 1].kind));
            break;
        case PN_SET:
            Require(i > 0);
            break;
        default:
            break;
        }
    }
    return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    const bool unixSyntax = flags & 1;
    const bool matchCase = flags & 2;
    const bool wholeWord = flags & 4;
    const bool wideText = flags & 8;
    const int tableSize = (flags & 16) ? 1 + data[1] % 16 : kPatternTableSize;
    data += 2;
    size -= 2;

    // Pattern and text are separated by the first zero unit; units are two
    // bytes, or one byte for an 8-bit pattern.
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const size_t cut = units.find(u'\0');
    const std::u16string pattern = units.substr(0, cut);
    const std::u16string text = cut == std::u16string::npos ? std::u16string() : units.substr(cut + 1);

    PatternTable table = MakePatternTable(tableSize);
    if (wideText) {
        CompilePattern(pattern.c_str(), matchCase, true, table.get(), tableSize, unixSyntax, '^');
    } else {
        std::string bytes;
        for (char16_t c : pattern)
            bytes.push_back(static_cast<char>(c & 0xFF ? c & 0xFF : 1));
        CompilePattern(bytes.c_str(), matchCase, false, table.get(), tableSize, unixSyntax, '^');
    }
    const int end = CheckTable(table.get(), tableSize);

    const PatternMatch m = FindPatternMatch(table.get(), tableSize, text, matchCase, wholeWord);
    Require(!m.found || m.start + m.length <= text.size());

    // A plain driver that restarts on every rejection, as a file scanner may.
    TextMatch state;
    ResetMatchState(state, table.get(), tableSize, true);
    int node = 0;
    int length = 0;
    for (char16_t c : text) {
        bool completedBefore = false;
        if (MatchStep(c, node, length, completedBefore, state)) {
            Require(node > 0 && node <= end && length > 0);
            if (node == end || length > kMaxAttemptLength)
                node = 0;
        } else {
            Require(node == 0);
        }
    }
    return 0;
}
