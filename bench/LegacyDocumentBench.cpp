// Converting RTF documents beside unrtf and Word 97 documents (.doc) beside
// antiword and catdoc: the committed fixtures and a large generated
// document of each, timed per document (wall time) with the document's
// bytes per second.
#include <fstream>
#include <string>

#include "bench/DocumentBench.h"
#include "tests/docconv/WordDocumentWriter.h"

namespace {

// About 5 MB of RTF: paragraphs of words, some of them Cyrillic in a font
// of that character set, with a font table and an ignorable destination.
const std::string& LargeRtf()
{
    static const std::string path = [] {
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                          "{\\*\\generator bench}";
        for (unsigned i = 0; rtf.size() < (5u << 20); ++i) {
            rtf += "\\pard ";
            for (unsigned w = 0; w < 12; ++w)
                rtf += std::string(BenchWord(i * 7 + w)) + " ";
            rtf += "{\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} " + std::to_string(i) + "\\par\n";
        }
        rtf += "}";
        const std::string file = "/tmp/olvex-bench-large.rtf";
        std::ofstream(file, std::ios::binary) << rtf;
        return file;
    }();
    return path;
}

// About 4 MB of text in one piece of a Word 97 document.
const std::string& LargeDoc()
{
    static const std::string path = [] {
        std::u16string text;
        for (unsigned i = 0; text.size() < (2u << 20); ++i) {
            for (unsigned w = 0; w < 12; ++w) {
                for (const char* c = BenchWord(i * 5 + w); *c; ++c)
                    text.push_back(static_cast<char16_t>(*c));
                text.push_back(u' ');
            }
            text.push_back(u'\r');
        }
        const std::string file = "/tmp/olvex-bench-large.doc";
        std::ofstream(file, std::ios::binary) << olvex::test::WordDocumentOf(text);
        return file;
    }();
    return path;
}

std::string Rtf(std::int64_t index)
{
    return index == 0 ? kDocumentFixtures + "letter.rtf" : LargeRtf();
}

std::string Doc(std::int64_t index)
{
    return index == 0 ? kDocumentFixtures + "report.doc" : LargeDoc();
}

void ConvertRtfOurs(benchmark::State& state)
{
    ConvertWithOurs(state, Rtf(state.range(0)));
}

void ConvertRtfUnrtf(benchmark::State& state)
{
    const std::string path = Rtf(state.range(0));
    ConvertWithPeer(state, {"unrtf", "--text", path}, path);
}

void ConvertDocOurs(benchmark::State& state)
{
    ConvertWithOurs(state, Doc(state.range(0)));
}

void ConvertDocAntiword(benchmark::State& state)
{
    const std::string path = Doc(state.range(0));
    ConvertWithPeer(state, {"antiword", path}, path);
}

void ConvertDocCatdoc(benchmark::State& state)
{
    const std::string path = Doc(state.range(0));
    ConvertWithPeer(state, {"catdoc", path}, path);
}

}  // namespace

BENCHMARK(ConvertRtfOurs)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertRtfUnrtf)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertDocOurs)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertDocAntiword)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertDocCatdoc)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
