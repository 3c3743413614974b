// Converting word-processing packages (.docx) beside docx2txt: the committed
// fixture and a large generated .docx, each timed per document (wall time)
// with the package's bytes per second. A .docx is what find in files hands
// to Pelmund most.
#include <fstream>
#include <string>

#include "bench/DocumentBench.h"
#include "tests/docconv/ZipWriter.h"

namespace {

// About 5 MB of document.xml: paragraphs of varied words in runs, numbered
// list items on two levels and a table every 40 paragraphs.
const std::string& LargeDocument()
{
    static const std::string path = [] {
        std::string body;
        for (unsigned i = 0; body.size() < (5u << 20); ++i) {
            body += "<w:p>";
            if (i % 10 < 3)
                body += "<w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(i % 10 == 2) +
                        "\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>";
            for (unsigned w = 0; w < 14; w += 2)
                body += std::string("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">") +
                        BenchWord(i * 7 + w * 5) + " " + BenchWord(i + w) + " </w:t></w:r>";
            body += "<w:r><w:t>" + std::to_string(i) + "</w:t></w:r></w:p>";
            if (i % 40 == 39)
                body += "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell " + std::to_string(i) +
                        "</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>tonnage</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
        }
        const std::string numbering =
            "<w:numbering><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
            "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl><w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/>"
            "<w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"%2)\"/></w:lvl></w:abstractNum>"
            "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
        const std::string file = "/tmp/olvex-bench-large.docx";
        std::ofstream(file, std::ios::binary) << olvex::test::WriteZip(
            {{"word/document.xml", "<w:document><w:body>" + body + "</w:body></w:document>"},
             {"word/numbering.xml", numbering}},
            true);
        return file;
    }();
    return path;
}

std::string Document(std::int64_t index)
{
    return index == 0 ? kDocumentFixtures + "memo.docx" : LargeDocument();
}

void ConvertOurs(benchmark::State& state)
{
    ConvertWithOurs(state, Document(state.range(0)));
}

void ConvertDocx2txt(benchmark::State& state)
{
    const std::string path = Document(state.range(0));
    ConvertWithPeer(state, {"docx2txt", path, "-"}, path);
}

}  // namespace

BENCHMARK(ConvertOurs)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertDocx2txt)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
