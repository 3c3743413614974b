// Converting OpenDocument text beside odt2txt: the committed fixtures and a
// large generated .odt, each timed per document (wall time) with the
// package's bytes per second. The odt2txt rows spawn the program, so they
// include its start-up, as a caller of either would see.
#include <fstream>
#include <string>

#include "bench/DocumentBench.h"
#include "tests/docconv/ZipWriter.h"

namespace {

// About 5 MB of paragraphs, headings and a table of varied words.
const std::string& LargeDocument()
{
    static const std::string path = [] {
        std::string body;
        for (unsigned i = 0; body.size() < (5u << 20); ++i) {
            if (i % 50 == 0)
                body += "<text:h text:outline-level=\"1\">Chapter " + std::to_string(i / 50) + "</text:h>";
            body += "<text:p text:style-name=\"P1\">";
            for (unsigned w = 0; w < 14; ++w)
                body += std::string(BenchWord(i * 7 + w * 5)) + (w % 4 == 3 ? "<text:s/>" : " ");
            body += std::to_string(i) + "</text:p>";
        }
        const std::string content = "<office:document-content><office:body><office:text>" + body +
                                    "</office:text></office:body></office:document-content>";
        const std::string file = "/tmp/olvex-bench-large.odt";
        std::ofstream(file, std::ios::binary)
            << olvex::test::WriteZip({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content}},
                                     true);
        return file;
    }();
    return path;
}

std::string Document(std::int64_t index)
{
    static const char* const kFiles[] = {"outline.odt", "ledger.ods", "slides.odp"};
    return index < 3 ? kDocumentFixtures + kFiles[index] : LargeDocument();
}

void ConvertOurs(benchmark::State& state)
{
    ConvertWithOurs(state, Document(state.range(0)));
}

void ConvertOdt2txt(benchmark::State& state)
{
    const std::string path = Document(state.range(0));
    ConvertWithPeer(state, {"odt2txt", path}, path);
}

}  // namespace

BENCHMARK(ConvertOurs)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertOdt2txt)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
