/*
 * Turns a workbook package into text, sheet by sheet in workbook order. The shared strings and the
 * styles are read first, because cells refer to both by index. Each sheet is then walked tag by
 * tag with one running cell position, and separators are written only when a cell with a value is
 * reached. Numbers pass through the compiled format that the cell's style leads to; other values
 * are written as text.
 */
#include "docconv/OfficeXmlSpreadsheet.h"

#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/NumberFormat.h"
#include "docconv/OfficeXmlRelationships.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/OfficeXmlWriter.h"
#include "docconv/ZipPackage.h"

namespace {

// The largest row and column a worksheet has; cells beyond them name none.
constexpr std::int64_t kRowLimit = 1048576;
constexpr std::int64_t kColumnLimit = 16384;
// Longer numbers are no cell value.
constexpr std::uint64_t kMaxNumberText = 64;

// Gathers a copy in memory; it is never full, so a copy into it ends only at its stop or at the
// end of the part.
struct CollectedText final : XmlTextSink {
    std::u16string text;
    void Put(char16_t unit) override { text.push_back(unit); }
};

struct Tag {
    std::uint64_t start;  // the "<"
    std::uint32_t token;
    // Just past the token: attribute searches start here, and so does the search for the next tag.
    std::uint64_t afterToken;
};

// Finds the next "<" from `at` on. The caller must move `at` past it, or the same tag is found
// again.
bool NextTag(const InputSpan& part, std::uint64_t at, Tag& tag)
{
    if (!FindXmlText(part, at, "<", tag.start))
        return false;
    std::uint64_t length;
    tag.token = HashXmlName(part, tag.start + 1, length);
    tag.afterToken = tag.start + 1 + length;
    return true;
}

// The offset after the ">" that ends the tag at `at`, or the part's size.
std::uint64_t AfterTag(const InputSpan& part, std::uint64_t at)
{
    std::uint64_t gt;
    // A copy started at the part's size ends at once, so an unclosed tag gives no text.
    return FindXmlText(part, at, ">", gt) ? gt + 1 : part.Size();
}

// The shared strings: where each "si" element begins in its part. A string
// is copied from the part each time a cell takes it, so that the table
// costs no second copy of the text.
class SharedStrings {
public:
    void Read(const InputSpan& part)
    {
        m_part = part;
        std::uint64_t at = 0;
        for (Tag tag; NextTag(part, at, tag);) {
            at = tag.afterToken;
            if (tag.token == HashName("si"))
                m_starts.push_back(at);
        }
    }

    std::uint64_t Count() const { return m_starts.size(); }

    // Writes the text of every "t" element of string `index` (phonetic runs
    // included).
    void Put(std::uint64_t index, XmlTextSink& sink) const
    {
        // There is no range check here: the caller compares `index` with Count() first.
        std::uint64_t at = m_starts[index];
        // The next "si" ends the string as well, in case its closing tag is missing.
        for (Tag tag; NextTag(m_part, at, tag) && tag.token != HashName("/si") && tag.token != HashName("si");) {
            at = tag.afterToken;
            // Starts after the whole tag, so attributes are not copied, and leaves `at` at the
            // closing tag. Runs join without a gap: "<t>ab</t>" and "<t>c</t>" in one string give
            // "abc".
            if (tag.token == HashName("t"))
                CopyXmlText(m_part, AfterTag(m_part, at), sink, '<', at);
        }
    }

private:
    InputSpan m_part;
    std::vector<std::uint64_t> m_starts;
};

// Holds the tables that the cells of all sheets share. Convert fills them once and PutValue looks
// values up in them.
class SpreadsheetReader {
public:
    explicit SpreadsheetReader(ConversionContext& context) : m_context(context) {}

    bool Convert()
    {
        m_strings.Read(m_context.package.parts[kPartSharedStrings]);
        ReadStyles(m_context.package.parts[kPartStyles]);
        const std::vector<std::string> sheets = SheetTargets();
        // Counts the distinct targets, including one whose part is then not found.
        m_context.package.sheetCount = static_cast<std::uint32_t>(sheets.size());
        OfficeXmlWriter output(m_context, true);
        for (const std::string& target : sheets) {
            InputSpan sheet;
            if (FindRelatedPart(m_context, "xl/", target, sheet))
                ConvertSheet(sheet, output);
            // Called for a sheet without a part too, so the ends written match the sheet count.
            output.EndSheet();
        }
        output.Finish();
        return true;
    }

private:
    // The targets of the sheets in workbook order, each once.
    std::vector<std::string> SheetTargets()
    {
        const InputSpan& workbook = m_context.package.parts[kPartWorkbook];
        std::vector<std::string> targets;
        InputSpan rels;
        std::uint64_t at, end;
        if (!FindZipEntry(HashName("xl/_rels/workbook.xml.rels"), rels, m_context) ||
            !FindXmlText(workbook, 0, "<sheets>", at) || !FindXmlText(workbook, at, "</sheets>", end))
            return targets;
        std::set<std::string> seen;
        // The space keeps "<sheets>" itself from matching, and `end` confines the search to the
        // list.
        for (; FindXmlText(workbook, at, "<sheet ", at) && at < end; ++at) {
            std::uint64_t value;
            if (!FindXmlAttribute(workbook, at + 1, HashName("r:id"), value))
                continue;
            const std::string target = RelationshipTarget(rels, XmlAttributeBytes(workbook, value));
            // The set only detects repeats; the vector keeps the workbook order, which the set
            // would lose.
            if (!target.empty() && seen.insert(target).second)
                targets.push_back(target);
        }
        return targets;
    }

    // Builds the two steps from a cell's style to its format. A cell with s="2" takes the third
    // "xf" of cellXfs; if that names numFmtId 164, the format is m_formats[164].
    void ReadStyles(const InputSpan& styles)
    {
        std::uint64_t at = 0, end = 0;
        if (FindXmlText(styles, 0, "<numFmts", at) && FindXmlText(styles, at, "</numFmts>", end)) {
            // Stops at `end`, so "numFmt" elements elsewhere in the styles are not taken.
            for (Tag tag; NextTag(styles, at, tag) && tag.start < end;) {
                at = tag.afterToken;
                std::uint64_t id, code;
                if ((tag.token == HashName("numFmt") || tag.token == HashName("numFmt/")) &&
                    FindXmlAttribute(styles, at, HashName("numFmtId"), id) &&
                    FindXmlAttribute(styles, at, HashName("formatCode"), code)) {
                    CollectedText text;
                    std::uint64_t ignored;
                    // The stop is compared with the raw bytes, so "&quot;" inside the code becomes
                    // a quotation mark without ending the copy.
                    CopyXmlText(styles, code, text, '"', ignored);
                    m_formats[static_cast<std::uint32_t>(ParseXmlInteger(styles, id))] =
                        CompileNumberFormat(text.text, NumberFormatDialect::kOfficeXml);
                }
            }
        }
        // Searches from the start again, independently of the custom formats. Without this list
        // every number uses format 0.
        if (!FindXmlText(styles, 0, "<cellXfs", at) || !FindXmlText(styles, at, "</cellXfs>", end))
            return;
        for (Tag tag; NextTag(styles, at, tag) && tag.start < end;) {
            at = tag.afterToken;
            if (tag.token != HashName("xf") && tag.token != HashName("xf/"))
                continue;
            std::uint64_t id;
            const bool hasId = FindXmlAttribute(styles, at, HashName("numFmtId"), id);
            // An "xf" without a format number still takes its place with 0; leaving it out would
            // shift the index of all later entries.
            m_cellFormats.push_back(hasId ? static_cast<std::uint32_t>(ParseXmlInteger(styles, id)) : 0);
        }
    }

    // kShared holds an index into the shared strings, while kText has its characters in the sheet
    // itself.
    enum class CellType { kNumber, kShared, kBoolean, kText };

    // One object serves a whole sheet. `row` and `column` count from 1 and give the cell being
    // read, with 0 meaning before the first; `lastRow` and `lastColumn` give the position the
    // output has reached, which starts at the first cell because no separator comes before it.
    struct Cell {
        std::int64_t row = 0, column = 0, lastRow = 1, lastColumn = 1;
        CellType type = CellType::kNumber;
        std::uint32_t style = 0;
    };

    static void ReadCellReference(const InputSpan& sheet, std::uint64_t value, Cell& cell)
    {
        std::int64_t column = 0;
        std::uint64_t at = value;
        // Letters are digits in base 26 with A as 1, and the mask folds lower case to upper:
        // "AB12" gives 1 * 26 + 2 = 28. The cap at one past the limit prevents overflow and still
        // lets MoveTo reject the cell.
        for (std::uint8_t c; at < sheet.Size() && (c = sheet.U8(at) & 0xDF) >= 'A' && c <= 'Z'; ++at)
            column = std::min<std::int64_t>(column * 26 + (c - 'A' + 1), kColumnLimit + 1);
        // A reference that lacks its letters or its number leaves the counted column or row in
        // place.
        if (column > 0)
            cell.column = column;
        const std::int64_t row = ParseXmlInteger(sheet, at);
        if (row > 0)
            cell.row = row;
    }

    static void ReadCellAttributes(const InputSpan& sheet, std::uint64_t tagStart, Cell& cell)
    {
        std::uint64_t value;
        // A cell without a reference stands just right of the one before it; a reference then
        // overrides this.
        ++cell.column;
        if (FindXmlAttribute(sheet, tagStart, HashName("r"), value))
            ReadCellReference(sheet, value, cell);
        // The object is reused, so type and style are set afresh to keep the previous cell's from
        // carrying over.
        cell.type = CellType::kNumber;
        if (FindXmlAttribute(sheet, tagStart, HashName("t"), value)) {
            switch (sheet.U8(value)) {
            case 's':
                // The second letter tells "str", text in the cell, from "s", a shared string
                // index.
                cell.type = sheet.U8(value + 1) == 't' ? CellType::kText : CellType::kShared;
                break;
            case 'b':
                cell.type = CellType::kBoolean;
                break;
            case 'n':
                break;
            default:  // "e", "inlineStr"
                cell.type = CellType::kText;
                break;
            }
        }
        const bool styled = FindXmlAttribute(sheet, tagStart, HashName("s"), value);
        cell.style = styled ? static_cast<std::uint32_t>(ParseXmlInteger(sheet, value)) : 0;
    }

    // The separators up to the cell; false for a cell outside the sheet.
    static bool MoveTo(Cell& cell, OfficeXmlWriter& output)
    {
        if (cell.row > kRowLimit || cell.column > kColumnLimit)
            return false;
        // Going from row 1, column 3 to row 4, column 2 writes three line ends, restarts at column
        // 1 and then writes one cell end.
        if (cell.row > cell.lastRow) {
            for (std::int64_t i = cell.lastRow; i < cell.row; ++i)
                output.PutLineEnd();
            cell.lastColumn = 1;
        }
        if (cell.column > cell.lastColumn)
            output.PutCellEnd(static_cast<std::uint64_t>(cell.column - cell.lastColumn));
        // The position never moves back, so a cell listed out of order does not cause separators
        // to be written twice.
        cell.lastRow = std::max(cell.lastRow, cell.row);
        cell.lastColumn = std::max(cell.lastColumn, cell.column);
        return true;
    }

    // Expects `at` at the first byte of the element's content, and the separators already written
    // by MoveTo.
    void PutValue(const InputSpan& sheet, std::uint64_t at, const Cell& cell, OfficeXmlWriter& output)
    {
        std::uint64_t end;
        if (cell.type == CellType::kText) {
            CopyXmlText(sheet, at, output, '<', end);
            return;
        }
        if (cell.type == CellType::kShared) {
            const std::int64_t index = ParseXmlInteger(sheet, at);
            // An index beyond the table writes nothing.
            if (index >= 0 && static_cast<std::uint64_t>(index) < m_strings.Count())
                m_strings.Put(static_cast<std::uint64_t>(index), output);
        } else if (cell.type == CellType::kBoolean) {
            for (const char c : std::string(ParseXmlInteger(sheet, at) != 0 ? "TRUE" : "FALSE"))
                output.Put(static_cast<char16_t>(c));
        } else {
            std::string digits;
            for (std::uint64_t i = at; i < sheet.Size() && i - at < kMaxNumberText && sheet.U8(i) != '<'; ++i)
                digits.push_back(static_cast<char>(sheet.U8(i)));
            const char* first = digits.c_str();
            // std::from_chars accepts no leading plus sign, so it is stepped over.
            first += digits.size() > 0 && digits[0] == '+' ? 1 : 0;
            double value;
            // Text that does not begin with a number, or one out of range for a double, writes
            // nothing. A style index beyond the list falls back to format 0.
            if (std::from_chars(first, digits.c_str() + digits.size(), value).ec == std::errc())
                FormatCellNumber(value, cell.style < m_cellFormats.size() ? m_cellFormats[cell.style] : 0,
                                 m_formats, output);
        }
    }

    void ConvertSheet(const InputSpan& sheet, OfficeXmlWriter& output)
    {
        std::uint64_t at;
        // `at` is left on the opening tag itself, so the loop meets it first and an empty
        // "sheetData/" ends the sheet there.
        if (!FindXmlText(sheet, 0, "<sheetData", at))
            return;
        Cell cell;
        for (Tag tag; NextTag(sheet, at, tag);) {
            at = tag.afterToken;
            switch (tag.token) {
            case HashName("row"):
            case HashName("row/"): {
                std::uint64_t value;
                const std::int64_t row =
                    FindXmlAttribute(sheet, at, HashName("r"), value) ? ParseXmlInteger(sheet, value) : 0;
                // A row without a number follows the one before it.
                cell.row = row > 0 ? row : cell.row + 1;
                // The first cell raises this to 1.
                cell.column = 0;
                break;
            }
            case HashName("c"):
            case HashName("c/"):
                ReadCellAttributes(sheet, at, cell);
                break;
            case HashName("t"):
                // A "t" element carries its own text, whatever the cell's type attribute said.
                cell.type = CellType::kText;
                [[fallthrough]];
            case HashName("v"):
                // Separators wait until a value appears, so empty cells at the end of a row write
                // none. A second "t" in the same cell moves nowhere, and its text joins the first.
                if (MoveTo(cell, output))
                    PutValue(sheet, AfterTag(sheet, at), cell, output);
                break;
            case HashName("/sheetData"):
            case HashName("sheetData/"):
                return;
            // Other elements are passed over, among them the formula text of "f".
            default:
                break;
            }
        }
    }

    ConversionContext& m_context;
    SharedStrings m_strings;
    NumberFormatTable m_formats;
    // The format number of each "xf", indexed by a cell's "s" attribute.
    std::vector<std::uint32_t> m_cellFormats;
};

}  // namespace

// Succeeds even when no sheet list can be read: the sheet count is then 0 and the output is still
// finished.
bool ConvertSpreadsheetPackage(ConversionContext& context)
{
    context.docKind = kDocExcel;
    return SpreadsheetReader(context).Convert();
}
