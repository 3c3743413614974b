/*
 * Turns the header, body and footer parts of a word-processing package into plain text with list
 * labels. ConvertWordPackage first reads the numbering part into a WordNumbering, then runs
 * ConvertWordPart over the three parts in that order with one writer. Both readers step from tag
 * to tag with NextWordTag and compare hashed names, without building a tree. The list counters
 * live in the WordNumbering, so each label written changes it and the count carries on from part
 * to part.
 */
#include "docconv/OfficeXmlWord.h"

#include <algorithm>

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/OfficeXmlWriter.h"
#include "docconv/OpenDocumentLists.h"

namespace {

// Format code of a level whose text is copied as it stands, with no "%1" to "%9" replaced.
constexpr std::uint32_t kBullet = 23;
// Longer level texts are cut.
constexpr std::size_t kMaxLevelText = 64;
// Cap for starts and counters: a counter that reaches it stays there.
constexpr std::int64_t kMaxCounter = 999999999;

// A tag of a word-processing part with its namespace prefix removed:
// "w:p" gives "p", "/w:p" gives "p" closing; other closing tags keep their
// name after the slash.
struct WordTag {
    std::uint32_t name;
    bool closing;
    std::uint64_t start;  // after the "<"
    std::uint64_t afterName;
};

// A slash that directly follows the name stays part of it: "w:br/" gives "br/", while a
// self-closing "w:br" with attributes gives "br". Callers list both forms where both count.
bool NextWordTag(const InputSpan& part, std::uint64_t from, WordTag& tag)
{
    std::uint64_t lt, consumed;
    if (!FindXmlText(part, from, "<", lt))
        return false;
    tag.start = lt + 1;
    HashXmlName(part, tag.start, consumed);
    tag.afterName = tag.start + consumed;
    std::uint64_t begin = tag.start;
    while (begin < tag.afterName && part.U8(begin) <= ' ')
        ++begin;
    std::uint64_t length = tag.afterName - begin;
    tag.closing = length > 0 && part.U8(begin) == '/';
    // Two bytes go for "w:", three for "/w:" and one for the slash of a closing tag with another
    // prefix. The colon is not tested: "wp:inline" becomes ":inline", which no case names.
    if (length >= 2 && part.U8(begin) == 'w') {
        begin += 2, length -= 2;
    } else if (length >= 3 && tag.closing && part.U8(begin + 1) == 'w') {
        begin += 3, length -= 3;
    } else if (tag.closing) {
        begin += 1, length -= 1;
    }
    tag.name = HashBytes(part.At(begin, length), length);
    return true;
}

struct LevelTextSink final : XmlTextSink {
    explicit LevelTextSink(std::u16string& to) : text(to) {}
    void Put(char16_t unit) override
    {
        if (text.size() < kMaxLevelText)
            text.push_back(unit);
    }
    bool Full() const override { return text.size() >= kMaxLevelText; }
    std::u16string& text;
};

bool Value(const InputSpan& part, const WordTag& tag, std::uint64_t& value)
{
    return FindXmlAttribute(part, tag.start, HashName("w:val"), value);
}

// A missing attribute gives -1, which the callers turn away through InRange or a test for negative
// values.
std::int64_t IntegerAttribute(const InputSpan& part, const WordTag& tag, const char* name)
{
    std::uint64_t value;
    return FindXmlAttribute(part, tag.start, HashName(name), value) ? ParseXmlInteger(part, value) : -1;
}

// Names outside the five cases, "decimal" among them, give 0.
std::uint32_t ListFormat(const InputSpan& part, std::uint64_t value)
{
    std::uint64_t length;
    switch (HashXmlName(part, value, length)) {
    case HashName("bullet"): return kBullet;
    case HashName("lowerLetter"): return 4;
    case HashName("lowerRoman"): return 2;
    case HashName("upperLetter"): return 3;
    case HashName("upperRoman"): return 1;
    default: return 0;
    }
}

// Guards indexing into the two id tables, which have kWordListIds entries: 0 to 1023 pass.
bool InRange(std::int64_t id)
{
    return id >= 0 && id < static_cast<std::int64_t>(kWordListIds);
}

}  // namespace

// Relies on document order: abstractNum opens a definition, lvl selects one of its levels, and
// start, numFmt and lvlText fill the selected level. A num element then sets the list id that its
// abstractNumId child links to a definition.
void ReadWordNumbering(const InputSpan& part, WordNumbering& numbering)
{
    std::int64_t abstractId = -1, numId = -1;
    WordPackageListLevel* level = nullptr;
    std::uint64_t at = 0;
    for (WordTag tag; NextWordTag(part, at, tag);) {
        at = tag.afterName;
        std::uint64_t value;
        // Closing tags become 0 and fall to the default, so an element is handled once, when it
        // opens.
        switch (tag.closing ? 0 : tag.name) {
        case HashName("abstractNum"):
            abstractId = IntegerAttribute(part, tag, "w:abstractNumId");
            // Cleared before emplace_back below, which can move the definitions and leave the
            // pointer dangling.
            level = nullptr;
            // With abstractId at -1, the lvl elements of a definition that is not kept select no
            // level, so their settings are ignored.
            if (!InRange(abstractId) || numbering.abstracts.size() >= kWordListIds) {
                abstractId = -1;
                break;
            }
            // Definitions are packed in file order, and this table maps their ids to positions: if
            // the first one has id 7, entry 7 holds 0. A repeated id leads to its latest
            // definition.
            numbering.abstractByAbstractId[abstractId] = static_cast<std::int32_t>(numbering.abstracts.size());
            numbering.abstracts.emplace_back();
            break;
        case HashName("lvl"): {
            const std::int64_t index = IntegerAttribute(part, tag, "w:ilvl");
            level = abstractId >= 0 && index >= 0 && index < kWordListLevels
                        ? &numbering.abstracts.back()[static_cast<std::size_t>(index)]
                        : nullptr;
            break;
        }
        case HashName("start"):
            if (level && Value(part, tag, value))
                level->start = level->counter = std::clamp<std::int64_t>(ParseXmlInteger(part, value), 0, kMaxCounter);
            break;
        case HashName("numFmt"):
            if (level && Value(part, tag, value))
                level->format = ListFormat(part, value);
            break;
        case HashName("lvlText"):
            if (level && Value(part, tag, value)) {
                LevelTextSink sink(level->text);
                std::uint64_t end;
                level->text.clear();
                CopyXmlText(part, value, sink, '"', end);
            }
            break;
        // Removing the mapping leaves lists of this definition without labels.
        case HashName("numStyleLink"):
            if (abstractId >= 0)
                numbering.abstractByAbstractId[abstractId] = -1;
            break;
        case HashName("num"):
            numId = IntegerAttribute(part, tag, "w:numId");
            break;
        case HashName("abstractNumId"):
            // The target id is tested against the range in WriteWordListLabel, before it serves as
            // an index.
            if (InRange(numId) && Value(part, tag, value))
                numbering.abstractIdByNumId[numId] = static_cast<std::int32_t>(ParseXmlInteger(part, value));
            break;
        default:
            break;
        }
    }
}

// A counter holds the number of the next item. With the texts "%1." and "%1.%2." and starts of 1,
// a top item writes "1. " and moves its counter to 2, the item below it writes "1.1. ", and the
// next top item writes "2. " and sets the lower level back to 1.
void WriteWordListLabel(OfficeXmlWriter& output, std::int64_t level, std::int64_t numId, WordNumbering& numbering)
{
    if (!InRange(numId) || !InRange(numbering.abstractIdByNumId[numId]))
        return;
    const std::int32_t abstract = numbering.abstractByAbstractId[numbering.abstractIdByNumId[numId]];
    if (abstract < 0)
        return;
    // Counters belong to the abstract definition, so numIds linked to the same one share a count.
    auto& levels = numbering.abstracts[static_cast<std::size_t>(abstract)];
    const std::size_t current = static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, kWordListLevels - 1));
    for (std::size_t deeper = current + 1; deeper < kWordListLevels; ++deeper)
        levels[deeper].counter = levels[deeper].start;
    const std::u16string& text = levels[current].text;
    std::u16string label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A percent sign at the end of the text has no digit after it and is copied like other
        // characters.
        const char16_t digit = i + 1 < text.size() ? text[i + 1] : u'\0';
        if (levels[current].format == kBullet || text[i] != u'%' || digit < u'1' || digit > u'9') {
            label.push_back(text[i]);
            continue;
        }
        // The digits 1 to 9 give 0 to 8, which are valid indexes into the nine levels.
        const std::size_t shown = static_cast<std::size_t>(digit - u'1');
        const WordPackageListLevel& source = levels[shown];
        // A shallower level's counter has already moved past the item it labelled, hence the 1
        // taken off.
        AppendListNumber(label, source.counter - (shown < current ? 1 : 0), source.format);
        ++i;
    }
    levels[current].counter = std::min(levels[current].counter + 1, kMaxCounter);
    label.push_back(u' ');
    for (const char16_t unit : label)
        output.Put(unit);
}

void ConvertWordPart(const InputSpan& part, std::uint64_t offset, OfficeXmlWriter& output, WordNumbering& numbering)
{
    // Above 0, paragraph ends write no line end, since cells and rows do the separating; a count
    // rather than a flag keeps this right after a nested table closes.
    std::uint64_t tableDepth = 0;
    std::int64_t level = -1, numId = -1;
    std::uint64_t at = offset;
    for (WordTag tag; NextWordTag(part, at, tag);) {
        at = tag.afterName;
        std::uint64_t value;
        switch (tag.name) {
        case HashName("p"):
            if (tag.closing && tableDepth == 0)
                output.PutLineEnd();
            break;
        case HashName("br"):
        case HashName("br/"):
            output.PutLineEnd();
            break;
        // Matches only the form without attributes, so tab stop definitions in paragraph
        // properties, which carry attributes, write no TAB.
        case HashName("tab/"):
            output.Put(u'\t');
            break;
        case HashName("noBreakHyphen/"):
        case HashName("noBreakHyphen"):
            // A hyphen that keeps its words on one line is still a hyphen
            // of the text; a soft hyphen, only a place to break, is none.
            if (!tag.closing)
                output.Put(u'-');
            break;
        case HashName("mc:Fallback"):
            // The fallback repeats the choice before it (a text box drawn
            // the older way): its text is written once, from the choice.
            if (!tag.closing && FindXmlText(part, at, "</mc:Fallback>", value))
                at = value;
            break;
        case HashName("t"):
            if (!tag.closing && FindXmlText(part, tag.afterName, ">", value))
                CopyXmlText(part, value + 1, output, '<', at);
            break;
        case HashName("tbl"):
            if (tag.closing) {
                // Stops at 0, as a stray closing tag would otherwise wrap the unsigned depth.
                tableDepth -= tableDepth > 0 ? 1 : 0;
            } else {
                ++tableDepth;
                output.PutLineEnd();
            }
            break;
        case HashName("tc"):
            if (tag.closing)
                output.PutCellEnd();
            break;
        case HashName("tr"):
            if (tag.closing)
                output.EndRow();
            break;
        case HashName("ilvl"):
            if (Value(part, tag, value))
                level = ParseXmlInteger(part, value);
            break;
        case HashName("numId"):
            if (Value(part, tag, value))
                numId = ParseXmlInteger(part, value);
            break;
        // The label waits for the closing tag, when ilvl and numId have been read in whichever
        // order they came. A numId of 0 means no list. Clearing both keeps the next numPr from
        // inheriting them.
        case HashName("numPr"):
            if (tag.closing && numId > 0 && level >= 0)
                WriteWordListLabel(output, level, numId, numbering);
            if (tag.closing)
                level = numId = -1;
            break;
        default:
            break;
        }
    }
}

bool ConvertWordPackage(ConversionContext& context)
{
    const InputSpan* parts = context.package.parts;
    WordNumbering numbering;
    if (parts[kPartNumbering].Size() != 0)
        ReadWordNumbering(parts[kPartNumbering], numbering);
    OfficeXmlWriter output(context, false);
    ConvertWordPart(parts[kPartHeader], 0, output, numbering);
    const InputSpan& body = parts[kPartDocument];
    std::uint64_t start;
    // "<w:body>" with any one-byte prefix.
    for (std::uint64_t at = 0; FindXmlText(body, at, ":body>", start); at = start + 1) {
        // In the closing tag the byte two before the colon is a slash, so only the opening tag
        // passes. Adding 6 steps over ":body>".
        if (start >= 2 && body.U8(start - 2) == '<') {
            ConvertWordPart(body, start + 6, output, numbering);
            break;
        }
    }
    if (parts[kPartFooter].Size() == 0)
        output.PutLineEnd();
    ConvertWordPart(parts[kPartFooter], 0, output, numbering);
    output.Finish();
    return true;
}
