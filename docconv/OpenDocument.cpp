/*
 * Extracts the text of OpenDocument text, presentation and spreadsheet packages by scanning the
 * tags of content.xml, without building a tree. ConvertOpenDocument picks the reader from the
 * mimetype part. Text documents and presentations share ConvertFlow, which adds list labels;
 * spreadsheets have their own loop, which counts rows and columns to tell real repeats from the
 * empty rest of a sheet. Both loops take tags from NextTag and move the scan on by setting "at",
 * and both end with the writer's Finish.
 */
#include "docconv/OpenDocument.h"

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/OfficeXmlWriter.h"
#include "docconv/OpenDocumentLists.h"

namespace {

// Rows and columns a spreadsheet can have: repeats that reach them are the
// empty rest of a sheet and write nothing of their own.
constexpr std::int64_t kRowLimit = 0xFFFFF;
// A repeat counts as real only while the current position plus the repeat stays below the limit.
constexpr std::int64_t kColumnLimit = 0x3FFF;

// The list styles of content.xml's automatic styles, or else of styles.xml.
OdfListStyles ReadListStyles(const ConversionContext& context)
{
    OdfListStyles styles;
    // Order matters: styles.xml is read only when content.xml yields no list style. The 24 added
    // below steps over the 23 characters of the element name and the one after it.
    for (const PackagePartSlot slot : {kPartContent, kPartStyles}) {
        const InputSpan& part = context.package.parts[slot];
        std::uint64_t region;
        if (FindXmlText(part, 0, "office:automatic-styles", region))
            ReadOdfListStyles(part, region + 24, styles);
        if (!styles.empty())
            break;
    }
    return styles;
}

std::uint64_t Occurrences(const InputSpan& part, const char* text)
{
    std::uint64_t count = 0;
    // The search writes the match position back into "at", and the increment moves past it so that
    // the same match is not found again. Callers end the text with a blank, which keeps
    // "table:table-row" from counting as "table:table".
    for (std::uint64_t at = 0; FindXmlText(part, at, text, at); ++at)
        ++count;
    return count;
}

// One tag met by a scan: its token and where it starts and ends.
struct Tag {
    std::uint32_t token;
    std::uint64_t start;  // after its "<"
    std::uint64_t afterToken;
    std::uint64_t end;  // after its ">", or the end of the part
    bool selfClosing;
};

// The token keeps a leading slash, and a trailing one when no attributes stand between: "text:p/"
// is an empty paragraph without attributes, while one with attributes gives "text:p" and sets
// selfClosing. Callers therefore need both the token and the flag.
bool NextTag(const InputSpan& part, std::uint64_t from, Tag& tag)
{
    std::uint64_t lt;
    if (!FindXmlText(part, from, "<", lt))
        return false;
    std::uint64_t length;
    tag.token = HashXmlName(part, lt + 1, length);
    tag.start = lt + 1;
    tag.afterToken = tag.start + length;
    std::uint64_t gt;
    // An unfinished last tag is still returned, with its end at the end of the part, so the
    // caller's next search finds nothing more.
    if (!FindXmlText(part, tag.afterToken, ">", gt)) {
        tag.end = part.Size();
        tag.selfClosing = false;
        return true;
    }
    tag.end = gt + 1;
    tag.selfClosing = gt > lt && part.U8(gt - 1) == '/';
    return true;
}

// A missing attribute or a count below 1 gives 1, so callers can use the result as a count of at
// least one cell or row.
std::int64_t Repeat(const InputSpan& part, const Tag& tag, const char* attribute)
{
    std::uint64_t value;
    if (!FindXmlAttribute(part, tag.start, HashName(attribute), value))
        return 1;
    const std::int64_t count = ParseXmlInteger(part, value);
    return count < 1 ? 1 : count;
}

// The ends of cells and rows, which every scan writes alike.
void WriteTableEnd(std::uint32_t token, OfficeXmlWriter& output)
{
    if (token == HashName("/table:table-row"))
        output.EndRow();
    else if (token == HashName("/table:table-cell") || token == HashName("table:table-cell/"))
        output.PutCellEnd();
}

// The scan of text documents and presentations.
bool ConvertFlow(ConversionContext& context, bool presentation)
{
    const InputSpan& content = context.package.parts[kPartContent];
    std::uint64_t at = 0;
    if (presentation) {
        context.package.slideCount = static_cast<std::uint32_t>(Occurrences(content, "<draw:page "));
    } else {
        // A text document without a body is reported as not converted. The 12 steps over the 11
        // characters of "office:body" and the one after it.
        if (!FindXmlText(content, 0, "office:body", at))
            return false;
        at += 12;
    }
    OdfListStyles styles = ReadListStyles(context);
    // Points into "styles", which therefore has to live as long as the scan.
    OdfListStyle* style = nullptr;
    std::uint32_t listDepth = 0;
    std::uint64_t tableDepth = 0;
    OfficeXmlWriter output(context, false);
    for (Tag tag; NextTag(content, at, tag);) {
        at = tag.afterToken;
        switch (tag.token) {
        case HashName("text:p"):
        case HashName("text:p/"):
        case HashName("text:h"):
        case HashName("text:h/"):
            at = tag.end;
            if (tag.selfClosing) {
                // Within a table the cell and row ends separate the text, so paragraphs there add
                // no line end.
                if (tableDepth == 0)
                    output.PutLineEnd();
                break;
            }
            if (listDepth > 0)
                WriteOdfListLabel(output, listDepth, style);
            // Copying stops at the next "<" and leaves "at" there, so the loop goes on with the
            // tag that follows the text.
            CopyXmlText(content, tag.end, output, '<', at, XmlSpace::kCollapse);
            break;
        case HashName("/text:p"):
        case HashName("/text:h"):
            if (tableDepth == 0)
                output.PutLineEnd();
            break;
        case HashName("text:tab/"):
            output.Put(u'\t');
            break;
        case HashName("table:table-cell"):
            // A cell with content gets its TAB from its closing tag; a self-closing one has no
            // such tag, so the TAB is written here.
            if (tag.selfClosing)
                output.PutCellEnd();
            break;
        case HashName("table:table"):
            tableDepth += tag.selfClosing ? 0 : 1;
            break;
        case HashName("/table:table"):
            tableDepth -= tableDepth > 0 ? 1 : 0;
            break;
        case HashName("text:list"): {
            std::uint64_t name, length;
            // A list without a style name, as nested lists often are, or with an unknown one keeps
            // the style already in force.
            if (FindXmlAttribute(content, tag.start, HashName("text:style-name"), name)) {
                if (OdfListStyle* named = FindOdfListStyle(styles, HashXmlName(content, name, length)))
                    style = named;
            }
            // A self-closing list has no closing tag to take the level off again, so it adds none.
            listDepth += tag.selfClosing ? 0 : 1;
            break;
        }
        case HashName("/text:list"):
            listDepth -= listDepth > 0 ? 1 : 0;
            break;
        case HashName("/draw:page"):
            if (presentation)
                output.PutLineEnd();
            break;
        case HashName("text:span"):
        case HashName("/text:span"):
        case HashName("text:s/"):
            // In a presentation, paragraph text goes on after these tags, so copying resumes
            // behind each of them.
            if (presentation)
                CopyXmlText(content, tag.end, output, '<', at, XmlSpace::kCollapse);
            break;
        case HashName("/office:body"):
            // Moving to the end of the part makes the next NextTag fail, which ends the loop.
            at = content.Size();
            break;
        default:
            WriteTableEnd(tag.token, output);
            break;
        }
    }
    output.Finish();
    return true;
}

}  // namespace

bool ConvertOpenDocument(ConversionContext& context)
{
    const InputSpan& mimetype = context.package.parts[kPartMimetype];
    std::uint64_t length;
    switch (HashXmlName(mimetype, 0, length)) {
    case HashName("application/vnd.oasis.opendocument.text"):
        context.docKind = kDocOdfText;
        return ConvertOdfText(context);
    case HashName("application/vnd.oasis.opendocument.spreadsheet"):
        return ConvertOdfSpreadsheet(context);
    case HashName("application/vnd.oasis.opendocument.presentation"):
        context.docKind = kDocOdfPresentation;
        return ConvertOdfPresentation(context);
    default:
        return false;
    }
}

bool ConvertOdfText(ConversionContext& context)
{
    return ConvertFlow(context, false);
}

bool ConvertOdfPresentation(ConversionContext& context)
{
    return ConvertFlow(context, true);
}

bool ConvertOdfSpreadsheet(ConversionContext& context)
{
    const InputSpan& content = context.package.parts[kPartContent];
    context.package.sheetCount = static_cast<std::uint32_t>(Occurrences(content, "<table:table "));
    std::uint64_t at;
    // Content without a spreadsheet element counts as converted, with no text written.
    if (!FindXmlText(content, 0, "office:spreadsheet", at))
        return true;
    at += 18;
    // Line ends are held back here, so the empty rows at the end of a sheet write nothing.
    OfficeXmlWriter output(context, true);
    std::int64_t row = 0, column = 0, paragraphRepeat = 1;
    for (Tag tag; NextTag(content, at, tag);) {
        at = tag.afterToken;
        switch (tag.token) {
        case HashName("table:table"):
            row = column = 0;
            break;
        case HashName("table:table-row"): {
            column = 1;
            ++row;
            const std::int64_t repeat = Repeat(content, tag, "table:number-rows-repeated");
            // A repeat of 3 on the first row moves "row" from 1 to 3 and holds two line ends; the
            // third comes from EndRow at the closing tag. In row 5 a repeat of 1048571 reaches the
            // limit and adds no lines.
            if (repeat > 1 && row + repeat < kRowLimit) {
                row += repeat - 1;
                for (std::int64_t i = 1; i < repeat; ++i)
                    output.PutLineEnd();
            }
            break;
        }
        case HashName("table:table-cell"): {
            const std::int64_t repeat = Repeat(content, tag, "table:number-columns-repeated");
            // Has to be worked out before "column" moves on, as the limit is tested from the
            // cell's own first column.
            paragraphRepeat = repeat > 1 && column + repeat < kColumnLimit ? repeat : 1;
            column += repeat;
            if (tag.selfClosing) {
                // The whole repeat goes in as one held count, so even a huge one costs nothing
                // unless text follows in the row.
                output.PutCellEnd(static_cast<std::uint64_t>(repeat));
                paragraphRepeat = 1;
            }
            break;
        }
        case HashName("table:covered-table-cell"):
        case HashName("table:covered-table-cell/"):
            output.PutCellEnd(static_cast<std::uint64_t>(Repeat(content, tag, "table:number-columns-repeated")));
            break;
        case HashName("text:p"):
        case HashName("text:p/"): {
            at = tag.end;
            if (tag.selfClosing) {
                output.PutLineEnd();
                break;
            }
            // Held separators must be out before the position is taken; otherwise the first
            // character copied would flush them into the measured range and they would be repeated
            // with the text.
            output.Flush();
            const std::uint64_t first = output.Written();
            CopyXmlText(content, tag.end, output, '<', at, XmlSpace::kCollapse);
            const std::uint64_t copied = output.Written() - first;
            // For a repeat of 3 and the text "x" this gives "x", TAB, "x", TAB, "x"; the closing
            // cell tag adds the last TAB.
            for (std::int64_t i = 1; i < paragraphRepeat; ++i) {
                output.PutCellEnd();
                output.Repeat(first, copied);
            }
            // A further paragraph in the same cell is written once.
            paragraphRepeat = 1;
            break;
        }
        case HashName("text:s/"):
            output.Put(u' ');
            break;
        case HashName("/table:table"):
            output.EndSheet();
            break;
        case HashName("/office:spreadsheet"):
            at = content.Size();
            break;
        default:
            WriteTableEnd(tag.token, output);
            break;
        }
    }
    output.Finish();
    return true;
}
