// Characters per second of MatchStep over a 100 MB text, driven the way the
// file scanners drive it (a new attempt after every rejection), for a
// literal, a class with repetition and an alternation. The text driver with
// its prefilter and give-backs is measured on the same text.
#include <string>

#include <benchmark/benchmark.h>

#include "search/PatternCompiler.h"
#include "search/PatternSearch.h"
#include "search/TextMatch.h"

namespace {

constexpr size_t kTextSize = 100u << 20;

const std::u16string& Text()
{
    static const std::u16string text = [] {
        const std::u16string line = u"The quick brown fox jumps over the lazy dog 0123 times; ARCHIVE-77 lists.\r\n";
        std::u16string t;
        t.reserve(kTextSize + line.size());
        while (t.size() < kTextSize)
            t += line;
        t.resize(kTextSize);
        return t;
    }();
    return text;
}

const char16_t* const kPatterns[] = {
    u"needle",             // a literal that never occurs
    u"[a-z]+[0-9]x",       // a class with repetition
    u"(lazy|brown)cat",    // an alternation
};

void StepOverText(benchmark::State& state)
{
    PatternTable table = MakePatternTable();
    CompilePattern(kPatterns[state.range(0)], true, true, table.get(), kPatternTableSize, true, '^');
    const std::u16string& text = Text();
    for (auto _ : state) {
        TextMatch match;
        ResetMatchState(match, table.get(), kPatternTableSize, true);
        int node = 0;
        int length = 0;
        int complete = 0;
        for (char16_t c : text) {
            bool completedBefore = false;
            if (MatchStep(c, node, length, completedBefore, match) && table[node].kind == PN_END) {
                ++complete;
                node = 0;
            }
        }
        benchmark::DoNotOptimize(complete);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel("characters");
}

void SearchText(benchmark::State& state)
{
    PatternTable table = MakePatternTable();
    CompilePattern(kPatterns[state.range(0)], true, true, table.get(), kPatternTableSize, true, '^');
    const std::u16string& text = Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPatternMatch(table.get(), kPatternTableSize, text, true, false));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel("characters");
}

}  // namespace

BENCHMARK(StepOverText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
