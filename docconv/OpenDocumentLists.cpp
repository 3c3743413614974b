/*
 * Collects the list styles of an OpenDocument XML part and writes the labels of list paragraphs
 * from them. ReadOdfListStyles makes one style per list-style element and fills its levels from
 * the number and bullet elements inside it. WriteOdfListLabel builds a label from those levels,
 * formatting numbers through AppendListNumber. The running counters are kept in the styles
 * themselves, so labels have to be written once per item and in document order.
 */
#include "docconv/OpenDocumentLists.h"

#include <algorithm>

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/OfficeXmlWriter.h"
#include "docconv/WordCharacters.h"

namespace {

// More list styles than any document has are not kept.
constexpr std::size_t kMaxListStyles = 1024;
// Longer prefixes, suffixes and bullets are cut.
constexpr std::size_t kMaxLabelText = 32;
constexpr std::int64_t kMaxCounter = 999999999;
constexpr std::uint32_t kFormatUpperRoman = 1, kFormatLowerRoman = 2, kFormatUpperLetter = 3,
                        kFormatLowerLetter = 4;

struct LabelTextSink final : XmlTextSink {
    void Put(char16_t unit) override
    {
        // The bound is applied here as well as reported by Full, so the text stays within it
        // whoever calls.
        if (text.size() < kMaxLabelText)
            text.push_back(unit);
    }
    bool Full() const override { return text.size() >= kMaxLabelText; }
    std::u16string text;
};

std::u16string AttributeText(const InputSpan& part, std::uint64_t tag, std::uint32_t nameHash)
{
    LabelTextSink sink;
    std::uint64_t value, end;
    if (FindXmlAttribute(part, tag, nameHash, value))
        CopyXmlText(part, value, sink, '"', end);
    return sink.text;
}

std::int64_t AttributeInteger(const InputSpan& part, std::uint64_t tag, std::uint32_t nameHash,
                              std::int64_t absent)
{
    std::uint64_t value;
    return FindXmlAttribute(part, tag, nameHash, value) ? ParseXmlInteger(part, value) : absent;
}

std::uint32_t NumberFormat(const InputSpan& part, std::uint64_t tag)
{
    std::uint64_t value;
    if (!FindXmlAttribute(part, tag, HashName("style:num-format"), value) || value >= part.Size())
        return 0;
    switch (const std::uint8_t first = part.U8(value)) {
    case '1': return 0;
    case 'I': return kFormatUpperRoman;
    case 'i': return kFormatLowerRoman;
    case 'A': return kFormatUpperLetter;
    case 'a': return kFormatLowerLetter;
    // Other first characters are passed on as their own code, which AppendListNumber writes as
    // decimal.
    default: return first;
    }
}

void ReadLevel(const InputSpan& part, std::uint64_t tag, bool bullet, OdfListStyle& style)
{
    const std::int64_t number = AttributeInteger(part, tag, HashName("text:level"), 0);
    // A missing level attribute reads as 0 and is dropped here; the check also keeps the index
    // below inside the array.
    if (number < 1 || number > kOdfListLevels)
        return;
    OdfListLevel& level = style.levels[number - 1];
    // Starting from a fresh level means a second definition of the same level replaces the first
    // whole, with nothing of it left behind.
    level = OdfListLevel();
    level.defined = true;
    level.bullet = bullet;
    // Clamped while still signed, as a negative value would turn into a huge count in the unsigned
    // field.
    level.displayLevels =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(AttributeInteger(part, tag, HashName("text:display-levels"), 0), 0, kOdfListLevels));
    if (bullet) {
        level.prefix = AttributeText(part, tag, HashName("text:bullet-char"));
        return;
    }
    level.format = NumberFormat(part, tag);
    level.counter = std::clamp<std::int64_t>(AttributeInteger(part, tag, HashName("text:start-value"), 1), 0, kMaxCounter);
    level.prefix = AttributeText(part, tag, HashName("style:num-prefix"));
    level.suffix = AttributeText(part, tag, HashName("style:num-suffix"));
}

}  // namespace

void AppendListNumber(std::u16string& text, std::int64_t value, std::uint32_t format)
{
    // The same formatters as the labels of Word binary lists, on ASCII bytes.
    std::uint8_t digits[kMaxFormattedNumber];
    const bool roman = format == kFormatUpperRoman || format == kFormatLowerRoman;
    const bool letter = format == kFormatUpperLetter || format == kFormatLowerLetter;
    if (value < 0)
        text.push_back(u'-');
    // Negating as unsigned is defined even for the smallest 64-bit value, and the cap makes the
    // result fit 32 bits: -5 gives a minus sign and 5.
    const auto magnitude = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        value < 0 ? -static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value), kMaxCounter));
    int length = 0;
    // The two formatters take opposite case flags: true asks for upper case here and for lower
    // case in the letter call.
    if (value >= 1 && roman)
        length = FormatRomanNumber(magnitude, digits, format == kFormatUpperRoman, 1);
    else if (value >= 1 && letter)
        length = FormatLetterNumber(magnitude, digits, format == kFormatLowerLetter, 1);
    else
        length = FormatDecimalNumber(magnitude, digits, 1);
    text.append(digits, digits + length);
}

void ReadOdfListStyles(const InputSpan& part, std::uint64_t regionStart, OdfListStyles& styles)
{
    std::uint64_t regionEnd = part.Size();
    FindXmlText(part, regionStart, "office:automatic-styles", regionEnd);
    OdfListStyle* style = nullptr;
    for (std::uint64_t at = regionStart; FindXmlText(part, at, "<", at) && at < regionEnd;) {
        std::uint64_t length;
        const std::uint32_t token = HashXmlName(part, at + 1, length);
        const std::uint64_t tag = at + 1;
        // Resuming after the name lets the next search find the following tag and not this one
        // again.
        at = tag + length;
        if (token == HashName("text:list-style")) {
            // Cleared before the bound is checked, so that the levels of a style that is not kept
            // cannot land in the one before it.
            style = nullptr;
            if (styles.size() >= kMaxListStyles)
                continue;
            std::uint64_t name, nameLength;
            std::uint32_t nameHash = 0;
            if (FindXmlAttribute(part, tag, HashName("style:name"), name))
                nameHash = HashXmlName(part, name, nameLength);
            // The pointer stays good only until the vector grows, which happens nowhere but here,
            // where it is replaced.
            style = &styles.emplace_back();
            style->nameHash = nameHash;
        } else if (token == HashName("/text:list-style")) {
            style = nullptr;
        } else if (style && token == HashName("text:list-level-style-number")) {
            ReadLevel(part, tag, false, *style);
        } else if (style && token == HashName("text:list-level-style-bullet")) {
            ReadLevel(part, tag, true, *style);
        }
    }
}

OdfListStyle* FindOdfListStyle(OdfListStyles& styles, std::uint32_t nameHash)
{
    for (OdfListStyle& style : styles) {
        if (style.nameHash == nameHash)
            return &style;
    }
    return nullptr;
}

void WriteOdfListLabel(OfficeXmlWriter& output, std::uint32_t depth, OdfListStyle* style)
{
    // The tabs follow the real depth, before it is clamped: depth 12 writes eleven tabs and then
    // uses level 10.
    for (std::uint32_t i = 1; i < depth; ++i)
        output.Put(u'\t');
    depth = std::clamp<std::uint32_t>(depth, 1, kOdfListLevels);
    if (!style || !style->levels[depth - 1].defined)
        return;
    const std::uint32_t first = style->levels[depth - 1].displayLevels == 0 ? depth : 1;
    const bool several = first < depth;
    std::u16string label;
    OdfListLevel* counted = nullptr;
    for (std::uint32_t d = first; d <= depth; ++d) {
        OdfListLevel& level = style->levels[d - 1];
        // A bullet ends the label, and with nothing left in `counted` no counter moves.
        if (level.bullet) {
            label += level.prefix;
            counted = nullptr;
            break;
        }
        if (!several)
            label += level.prefix;
        // An outer level's counter was already moved past its current item. With both levels
        // starting at 1, the first nested item finds 2 and 1 and is labelled 1.1.
        AppendListNumber(label, level.counter - (several && d < depth ? 1 : 0), level.format);
        label += d < depth ? u"." : level.suffix;
        counted = &level;
    }
    // A suffix that ends in a space already separates the label from the text; an empty label
    // still becomes one space.
    if (label.empty() || label.back() != u' ')
        label.push_back(u' ');
    for (const char16_t unit : label)
        output.Put(unit);
    // Counted after writing, so the first item shows the start value; the counter stops at its
    // maximum.
    if (counted)
        counted->counter = std::min(counted->counter + 1, kMaxCounter);
}
