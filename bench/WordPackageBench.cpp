// Converting word-processing packages (.docx) beside docx2txt: the committed
// fixture and a large generated .docx, each timed per document (wall time)
// with the package's bytes per second. A .docx is what find in files hands
// to Pelmund most.
//
// Then office packages at the package reader's bounds, each converted by
// the built Pelmund with its processor time, peak memory and text: long
// numbered logs of some 70 MB of XML, packages of some 52 KB holding 50 MiB
// of one character repeated, and bombs of 1 GiB and 200 MB.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/DocumentBench.h"
#include "bench/PelmundRun.h"
#include "tests/docconv/ZipWriter.h"
#include "util/DocResult.h"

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

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// Writes `package` to /tmp under `name` and gives its path.
std::string Keep(const std::string& name, const std::string& package)
{
    const std::string file = "/tmp/olvex-bench-" + name;
    std::ofstream(file, std::ios::binary) << package;
    return file;
}

// A numbered log of `bytes` of XML, each line `open`, its number, varied
// words and numbers, and `close`: it deflates some five times over, as a
// sound document's XML does.
std::string NumberedLog(std::uint64_t bytes, const std::string& open, const std::string& close)
{
    std::string log;
    log.reserve(bytes + 4096);
    std::uint32_t seed = 11;
    for (std::uint32_t line = 0; log.size() < bytes; ++line) {
        seed = seed * 1103515245u + 12345u;
        log.append(open).append(std::to_string(line)).append(" 2026-12-15 ").append(std::to_string(seed >> 8));
        log.append(" ").append(BenchWord(seed >> 4)).append(" ").append(BenchWord(seed >> 9)).append(" berth ");
        log.append(std::to_string(seed % 977)).append(close);
    }
    return log.append(open + "closing tonnage entry" + close);
}

std::pair<std::string, std::string> OpenDocumentMimetype(const char* kind)
{
    return {"mimetype", std::string("application/vnd.oasis.opendocument.") + kind};
}

std::string OpenDocumentText(const std::string& paragraphs)
{
    return "<office:document-content><office:body><office:text>" + paragraphs +
           "</office:text></office:body></office:document-content>";
}

// A workbook of one sheet whose one cell holds `text` inline.
std::string InlineCellWorkbook(const std::string& text)
{
    return olvex::test::WriteZip(
        {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {"xl/worksheets/sheet1.xml",
          "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text +
              "</t></is></c></row></sheetData></worksheet>"}},
        true);
}

// An OpenDocument text of `bytes` spaces in one paragraph; with `declared`,
// its content part declares that size instead of its own.
std::string SpacesBomb(std::uint64_t bytes, std::uint32_t declared = 0)
{
    std::string package = olvex::test::WriteZip(
        {OpenDocumentMimetype("text"), {"content.xml", OpenDocumentText("<text:p>Bomb" + std::string(bytes, ' ') + "end</text:p>")}},
        true);
    if (declared != 0) {
        const std::size_t header = package.rfind("PK\x01\x02");  // the content part's
        for (int i = 0; i < 4; ++i)
            package[header + 24 + i] = static_cast<char>(declared >> (8 * i));
    }
    return package;
}

struct LargePackage {
    std::string path;
    int code;  // what Pelmund ends with
};

const std::vector<LargePackage>& LargePackages()
{
    static const std::vector<LargePackage> packages = [] {
        std::vector<LargePackage> made;
        made.push_back({Keep("log.docx", olvex::test::WriteZip({{"word/document.xml",
                                                                   "<w:document><w:body>" +
                                                                       NumberedLog(70 * kMiB, "<w:p><w:r><w:t>",
                                                                                   "</w:t></w:r></w:p>") +
                                                                       "</w:body></w:document>"}},
                                                                 true)),
                        doc_OK});
        made.push_back({Keep("log.odt", olvex::test::WriteZip({OpenDocumentMimetype("text"),
                                                                {"content.xml", OpenDocumentText(NumberedLog(
                                                                                    73 * kMiB, "<text:p>", "</text:p>"))}},
                                                               true)),
                        doc_OK});
        const std::string letters(50 * kMiB, 'x');
        made.push_back({Keep("letters.odt", olvex::test::WriteZip({OpenDocumentMimetype("text"),
                                                                    {"content.xml", OpenDocumentText("<text:p>Bomb" + letters +
                                                                                                     " end</text:p>")}},
                                                                   true)),
                        doc_OK});
        made.push_back({Keep("spaces.odt", SpacesBomb(50 * kMiB)), doc_OK});
        made.push_back(
            {Keep("letters.ods",
                  olvex::test::WriteZip(
                      {OpenDocumentMimetype("spreadsheet"),
                       {"content.xml", "<office:document-content><office:body><office:spreadsheet><table:table "
                                       "table:name=\"S\"><table:table-row><table:table-cell><text:p>Bomb" +
                                           letters +
                                           " end</text:p></table:table-cell></table:table-row></table:table>"
                                           "</office:spreadsheet></office:body></office:document-content>"}},
                      true)),
             doc_OK});
        made.push_back({Keep("letters.xlsx", InlineCellWorkbook("Bomb" + letters + " end")), doc_OK});
        made.push_back({Keep("spaces.xlsx", InlineCellWorkbook("Bomb" + std::string(50 * kMiB, ' ') + "end")), doc_OK});
        // Bombs: all of 1 GiB declared, 1 GiB declaring 60 MB (its part
        // stops there and is left out), 200 MB declared.
        made.push_back({Keep("bomb-1g.odt", SpacesBomb(1024 * kMiB)), doc_Corrupted});
        made.push_back({Keep("bomb-1g-lying.odt", SpacesBomb(1024 * kMiB, 60 * kMiB)), doc_Unsupported});
        made.push_back({Keep("bomb-200m.odt", SpacesBomb(200 * kMiB)), doc_Corrupted});
        return made;
    }();
    return packages;
}

void ConvertLargeWithPelmund(benchmark::State& state)
{
    const LargePackage& package = LargePackages()[static_cast<std::size_t>(state.range(0))];
    ConvertWithPelmund(state, package.path, package.code);
}

}  // namespace

BENCHMARK(ConvertOurs)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertDocx2txt)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertLargeWithPelmund)->DenseRange(0, 9)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
