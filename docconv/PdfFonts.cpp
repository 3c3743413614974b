/*
 * Turns the font resources of a page or form into `PdfFont` records in the document. Control runs
 * from a resource dictionary through its font dictionary to `LoadFont`, which resets or creates
 * the record for a resource name and then handles the font's keys one by one as the scan meets
 * them. Helpers fill in widths, the encoding kind, a table of single characters or a character
 * map; tables and maps are kept in the document and the record holds their indexes. Since keys
 * come in whatever order the dictionary has, several steps look at what an earlier key has already
 * set before they change it.
 */
#include "docconv/PdfFonts.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/PdfCMap.h"
#include "docconv/PdfFontTables.h"
#include "docconv/PdfForms.h"
#include "docconv/PdfGlyphs.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"
#include "docconv/PdfStreamFilters.h"

namespace {

// Dictionary keys are compared by hash alone, never by text. These constants must therefore come
// from the same hash function that the name scanner and `HashPdfName` apply to names in the
// document.
constexpr std::uint32_t kHashFont = HashName("Font");
constexpr std::uint32_t kHashXObject = HashName("XObject");
constexpr std::uint32_t kHashEncoding = HashName("Encoding");
constexpr std::uint32_t kHashFirstChar = HashName("FirstChar");
constexpr std::uint32_t kHashLastChar = HashName("LastChar");
constexpr std::uint32_t kHashWidths = HashName("Widths");
constexpr std::uint32_t kHashFontDescriptor = HashName("FontDescriptor");
constexpr std::uint32_t kHashBaseFont = HashName("BaseFont");
constexpr std::uint32_t kHashToUnicode = HashName("ToUnicode");
constexpr std::uint32_t kHashAvgWidth = HashName("AvgWidth");
constexpr std::uint32_t kHashFontFile = HashName("FontFile");
constexpr std::uint32_t kHashLength1 = HashName("Length1");
constexpr std::uint32_t kHashBaseEncoding = HashName("BaseEncoding");
constexpr std::uint32_t kHashDifferences = HashName("Differences");
constexpr std::uint32_t kHashSubtype = HashName("Subtype");
constexpr std::uint32_t kHashDescendantFonts = HashName("DescendantFonts");
constexpr std::uint32_t kHashW = HashName("W");
constexpr std::uint32_t kHashDW = HashName("DW");
// One width for each possible two-byte code, 0 to 65535. It also bounds the memory a widths array
// can ask for.
constexpr std::size_t kMaxWidths = 65536;
// The width of a glyph of a composite font that its widths leave out, when
// the font gives none.
constexpr std::uint32_t kCidDefaultWidth = 1000;

// The dictionary or array a value at `pos` stands for: inline, or the body
// of the object a reference names. Empty when neither.
PdfObjectText ValueSpan(const PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end,
                        std::uint32_t* object = nullptr)
{
    // Masking leaves the bare object number. Zero means that no reference stands here, so the
    // value is then looked for inline.
    const std::uint32_t reference = ParsePdfReference(text, pos, end, nullptr) & kPdfIndexMask;
    // The caller gets 0 for an inline value. `LoadEncodingDifferences` relies on this to tell
    // tables it can share from those it cannot.
    if (object)
        *object = reference;
    if (reference != 0)
        return PdfObjectBody(doc, reference);
    PdfObjectText value;
    const std::uint64_t at = SkipPdfSpace(text, pos, end);
    if (at >= end)
        return value;
    value.text = text;
    value.begin = at;
    if (PdfBytesAt(text, at, end, "<<")) {
        // A dictionary without its closing mark extends to the end of the range given, so that a
        // damaged one still yields its keys. The array case below does the same.
        const std::uint64_t close = FindPdfDictionaryEnd(text, at, end);
        value.end = close == kPdfNotFound ? end : close;
    } else if (text.U8(at) == '[') {
        // The array ends at its first "]", which suits flat arrays such as /Widths. An array that
        // holds other arrays, such as /W, has to go through `NestedArray`.
        const std::uint64_t close = FindPdfBytes(text, at, end, "]");
        value.end = close == kPdfNotFound ? end : close + 1;
    }
    return value;
}

// Calls `visit(hash, after)` for each key of the dictionary `dict`.
template <class Visit>
void ForEachKey(const PdfObjectText& dict, Visit visit)
{
    ScanPdfNames(dict.text, dict.begin, dict.end, [&](const PdfName& name) {
        // Depth 1 means directly in this dictionary. Names in dictionaries nested inside it are
        // passed over, so an inner key with the same name cannot be mistaken for one of its own.
        if (name.depth == 1)
            visit(name.hash, name.after);
        return true;
    });
}

// Reads a flat widths array into a vector exactly as long as the count of numbers parsed.
std::vector<std::uint16_t> ReadWidths(const PdfObjectText& array)
{
    // Each number takes at least one byte, so the byte length is enough room for all of them:
    // "[250 333]" gets 9 slots and is then cut to 2. The cap keeps a huge array from forcing a
    // huge allocation.
    std::vector<std::uint16_t> widths(std::min<std::uint64_t>(kMaxWidths, array.end - array.begin));
    widths.resize(ParseNumberArray16(array.text, array.begin, array.end, widths.data(),
                                     static_cast<std::uint32_t>(widths.size())));
    return widths;
}

// The array at `pos`, inline or by reference, up to its matching "]";
// empty when there is none.
PdfObjectText NestedArray(const PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    // Assumes an inline value at first; a reference replaces the text as well as both bounds, so
    // everything below must read through `value` and not through `text`.
    PdfObjectText value{text, pos, end};
    if (const std::uint32_t reference = ParsePdfReference(text, pos, end, nullptr) & kPdfIndexMask)
        value = PdfObjectBody(doc, reference);
    if (!value.Exists())
        return {};
    std::uint64_t at = SkipPdfSpace(value.text, value.begin, value.end);
    if (at >= value.end || value.text.U8(at) != '[')
        return {};
    value.begin = at;
    // Counts brackets to find the matching one: in "[3 [500 600] 7 9 400]" the depth goes 1, 2, 1,
    // 0, and the last "]" ends the array. If the depth never returns to 0, the end stays where it
    // was.
    for (int depth = 0; at < value.end; ++at) {
        const std::uint8_t byte = value.text.U8(at);
        if (byte == '[') {
            ++depth;
        } else if (byte == ']' && --depth == 0) {
            value.end = at + 1;
            break;
        }
    }
    return value;
}

// The number at `at` (a sign allowed), rounded down to a whole one; `at`
// moves past it. False, and `at` past one byte, when no number is there.
bool NextArrayNumber(const PdfObjectText& array, std::uint64_t& at, std::int64_t& value)
{
    // The caller must make sure that `at` is below `array.end`, as this byte is read without a
    // check.
    const bool negative = array.text.U8(at) == '-';
    const std::uint64_t digits = at + (negative ? 1 : 0);
    if (digits >= array.end || (!IsPdfDigit(array.text.U8(digits)) && array.text.U8(digits) != '.')) {
        // Stepping over the unknown byte lets callers loop on this function to skip spaces and
        // stray characters; without it they would never end.
        ++at;
        return false;
    }
    const PdfNumber number = ParseFixedNumber(array.text, digits, array.end);
    // The parsed number counts ten-thousandths: 333.5 arrives as 3335000 and gives 333. The
    // division cuts toward zero, so -1.5 gives -1.
    value = (negative ? -number.value : number.value) / 10000;
    // Moves on by at least one byte even if the parser consumed nothing, so that the callers'
    // loops make progress.
    at = digits + std::max<std::uint64_t>(number.consumed, 1);
    return true;
}

// A composite font's glyph widths, from the /W and /DW of its descendant:
// "c [w1 w2 ...]" gives codes from c on their widths, "first last w" one
// width to a range of codes.
void LoadCidWidths(PdfDocument& doc, const PdfObjectText& descendants, int fontIndex)
{
    // Starts just behind the "[" of the /DescendantFonts array, so the first descendant is the one
    // used, whether it is a reference or an inline dictionary.
    const PdfObjectText cidFont = ValueSpan(doc, descendants.text, descendants.begin + 1, descendants.end);
    if (!cidFont.Exists())
        return;
    std::uint32_t defaultWidth = kCidDefaultWidth;
    std::vector<std::uint16_t> widths;
    ForEachKey(cidFont, [&](std::uint32_t hash, std::uint64_t after) {
        if (hash == kHashDW) {
            defaultWidth = static_cast<std::uint32_t>(
                std::clamp<std::int64_t>(ReadPdfIntegerValue(doc, cidFont.text, after, cidFont.end), 0, 0xFFFF));
            return;
        }
        if (hash != kHashW)
            return;
        const PdfObjectText array = NestedArray(doc, cidFont.text, after, cidFont.end);
        if (!array.Exists())
            return;
        // Starts with a zero for every code because /W may list codes in any order; the unused
        // tail is trimmed once all keys are read.
        widths.assign(kMaxWidths, 0);
        const auto set = [&](std::int64_t code, std::int64_t width) {
            // Codes outside the table are dropped rather than wrapped, and widths are clamped to
            // what 16 bits hold.
            if (code >= 0 && code < static_cast<std::int64_t>(kMaxWidths))
                widths[static_cast<std::size_t>(code)] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(width, 0, 0xFFFF));
        };
        // Numbers wait here until it is clear which form they belong to. With "[3 [500 600] 7 9
        // 400]", the 3 is pending when the inner "[" comes, so codes 3 and 4 get 500 and 600; then
        // 7, 9 and 400 make three, and codes 7 to 9 get 400.
        std::int64_t numbers[3] = {};
        int count = 0;
        for (std::uint64_t at = array.begin + 1; at < array.end;) {
            if (array.text.U8(at) == '[') {
                // The latest pending number is the first code of the list. If there is none, -1
                // makes the loop read past the widths without storing them.
                std::int64_t code = count > 0 ? numbers[count - 1] : -1;
                count = 0;
                for (++at; at < array.end && array.text.U8(at) != ']';) {
                    std::int64_t width = 0;
                    // The number is read before `code` is tested, so that `at` advances even when
                    // the width is not kept.
                    if (NextArrayNumber(array, at, width) && code >= 0)
                        set(code++, width);
                }
                ++at;
            } else if (NextArrayNumber(array, at, numbers[count]) && ++count == 3) {
                // Both ends are brought into the table before the loop, so a range up to some
                // enormous code costs at most 65536 steps. A range whose last code is below its
                // first sets nothing.
                const std::int64_t last = std::min<std::int64_t>(numbers[1], kMaxWidths - 1);
                for (std::int64_t code = std::max<std::int64_t>(numbers[0], 0); code <= last; ++code)
                    set(code, numbers[2]);
                count = 0;
            }
        }
    });
    PdfFont& font = doc.fonts[static_cast<std::size_t>(fontIndex)];
    font.defaultWidth = defaultWidth;
    // Trailing zeros go, so that `lastChar` is the highest code with a width. Zeros between other
    // widths stay, because the index in the vector is the code itself.
    while (!widths.empty() && widths.back() == 0)
        widths.pop_back();
    font.firstChar = 0;
    font.lastChar = widths.empty() ? 0 : static_cast<std::uint32_t>(widths.size() - 1);
    font.widths = std::move(widths);
}

// Gives the font the built-in widths and map of the standard font whose name has this hash. For
// any other name the record stays as it is, including widths that an earlier key supplied.
void SetStandardFont(PdfFont& font, std::uint32_t hash)
{
    for (std::size_t i = 0; i < kPdfStandardFontCount; ++i) {
        const PdfStandardFont& standard = kPdfStandardFonts[i];
        if (standard.nameHash != hash)
            continue;
        font.firstChar = 32;
        font.lastChar = standard.lastChar;
        // The built-in widths begin at code 32, so there are `lastChar` - 31 of them: a last code
        // of 126 means 95 widths.
        font.widths.assign(standard.widths, standard.widths + (standard.lastChar - 31));
        font.standardMap = standard.map;
    }
}

// The two-byte map an encoding name selects.
int CjkMapOfName(std::uint32_t hash)
{
    if (hash == HashName("GBK-EUC-H"))
        return kPdfMapGbk;
    if (hash == HashName("ETenms-B5-H") || hash == HashName("ETenms-B5-V"))
        return kPdfMapBig5;
    // Codes in these encodings are UTF-16 units already, so they need no table of their own. The
    // -H and -V forms differ in writing direction, not in the characters, and share one result.
    static constexpr std::uint32_t kUnicodeMaps[] = {
        HashName("UniGB-UCS2-H"),  HashName("UniGB-UCS2-V"),  HashName("UniGB-UTF16-H"),  HashName("UniGB-UTF16-V"),
        HashName("UniCNS-UCS2-H"), HashName("UniCNS-UCS2-V"), HashName("UniCNS-UTF16-H"), HashName("UniCNS-UTF16-V"),
        HashName("UniJIS-UCS2-H"), HashName("UniJIS-UCS2-V"), HashName("UniJIS-UTF16-H"), HashName("UniJIS-UTF16-V"),
        HashName("UniKS-UCS2-H"),  HashName("UniKS-UCS2-V"),  HashName("UniKS-UTF16-H"),  HashName("UniKS-UTF16-V"),
    };
    for (const std::uint32_t name : kUnicodeMaps) {
        if (name == hash)
            return kPdfMapUnicode;
    }
    return kPdfMapNone;
}

}  // namespace

// Gives the encoding kind for a name's hash, or -1 for a name not listed. Callers test for -1 and
// then keep the kind the font already has, so an unfamiliar name does not reset it.
int PdfEncodingKindOfName(std::uint32_t hash)
{
    struct KindName {
        std::uint32_t hash;
        int kind;
    };
    static constexpr KindName kNames[] = {
        {HashName("MacRomanEncoding"), kPdfEncodingMacRoman}, {HashName("WinAnsiEncoding"), kPdfEncodingWinAnsi},
        {HashName("Identity-V"), kPdfEncodingTwoByte},       {HashName("Identity-H"), kPdfEncodingTwoByte},
        {HashName("StandardEncoding"), kPdfEncodingStandard}, {HashName("PDFDocEncoding"), kPdfEncodingPdfDoc},
        {HashName("MacExpertEncoding"), kPdfEncodingMacExpert}, {HashName("Differences"), kPdfEncodingDifferences},
    };
    for (const KindName& name : kNames) {
        if (name.hash == hash)
            return name.kind;
    }
    return -1;
}

// Loads the fonts and external objects of a resource dictionary, given inline or by reference.
// Without a dictionary nothing changes, and records loaded earlier stay in place.
void LoadResources(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    const PdfObjectText dict = ValueSpan(doc, text, pos, end);
    if (!dict.Exists())
        return;
    ForEachKey(dict, [&](std::uint32_t hash, std::uint64_t after) {
        if (hash == kHashFont)
            LoadFontDictionary(doc, dict.text, after, dict.end);
        else if (hash == kHashXObject)
            LoadXObjectDictionary(doc, dict.text, after, dict.end);
    });
}

// Each key here is the resource name of a font and each value is its dictionary, so the key's hash
// becomes the record's `nameHash`.
void LoadFontDictionary(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    const PdfObjectText dict = ValueSpan(doc, text, pos, end);
    if (!dict.Exists())
        return;
    ForEachKey(dict, [&](std::uint32_t hash, std::uint64_t after) { LoadFont(doc, hash, dict.text, after, dict.end); });
}

// Fills the record for one resource name. If the value is no dictionary it returns before touching
// the record, so an earlier font of that name remains.
void LoadFont(PdfDocument& doc, std::uint32_t nameHash, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    std::uint32_t object = 0;
    const PdfObjectText dict = ValueSpan(doc, text, pos, end, &object);
    if (!dict.Exists())
        return;
    // One record is kept per resource name and overwritten on a later load, which leaves the
    // indexes of the other fonts unchanged.
    auto found = std::find_if(doc.fonts.begin(), doc.fonts.end(), [&](const PdfFont& f) { return f.nameHash == nameHash; });
    if (found == doc.fonts.end()) {
        doc.fonts.emplace_back();
        found = doc.fonts.end() - 1;
    }
    const int index = static_cast<int>(found - doc.fonts.begin());
    PdfFont& font = *found;
    // Everything the keys below may leave out has to be cleared here; otherwise a reused record
    // would keep widths, maps or encodings of the previous font with this name.
    font.nameHash = nameHash;
    font.object = object;
    font.firstChar = font.lastChar = 0;
    font.widths.clear();
    font.charMap = font.encoding = -1;
    font.standardMap = kPdfMapNone;
    // A name may stand for another font on another page.
    font.kind = kPdfEncodingStandard;
    font.defaultWidth = 0;
    // Set for just the time the keys are being read and cleared after the scan. There is no return
    // in between that could leave it set.
    doc.fontBeingLoaded = index;
    ForEachKey(dict, [&](std::uint32_t hash, std::uint64_t after) {
        // The record is fetched by index for each key, and again after calls that take the whole
        // document, because an index stays right even if the vector moves its elements.
        PdfFont& current = doc.fonts[static_cast<std::size_t>(index)];
        if (hash == kHashEncoding) {
            const std::uint64_t at = SkipPdfSpace(dict.text, after, dict.end);
            if (at < dict.end && dict.text.U8(at) == '/') {
                std::uint64_t length = 0;
                const std::uint32_t name = HashPdfName(dict.text.Sub(0, dict.end), at + 1, length);
                const int kind = PdfEncodingKindOfName(name);
                // A name that is not known leaves the kind alone. The test for a built-in map
                // comes afterwards so that its two-byte kind has the last word.
                if (kind >= 0)
                    current.kind = static_cast<std::uint8_t>(kind);
                const int map = CjkMapOfName(name);
                if (map != kPdfMapNone) {
                    current.kind = kPdfEncodingTwoByte;
                    current.standardMap = map;
                }
            } else {
                std::uint32_t encodingObject = 0;
                const PdfObjectText encoding = ValueSpan(doc, dict.text, after, dict.end, &encodingObject);
                if (encoding.Exists()) {
                    // Besides returning the table's index, this call may set the font's kind from
                    // /BaseEncoding, which is why it is given the font index.
                    const int table = LoadEncodingDifferences(doc, encodingObject, encoding.text, encoding.begin,
                                                              encoding.end, index);
                    doc.fonts[static_cast<std::size_t>(index)].encoding = table;
                }
            }
        } else if (hash == kHashSubtype) {
            // A composite font's codes are two bytes unless its encoding
            // says otherwise.
            const std::uint64_t at = SkipPdfSpace(dict.text, after, dict.end);
            std::uint64_t length = 0;
            // Applies only while the kind is still the initial one, so an /Encoding met earlier is
            // kept; one met later overwrites the kind anyway.
            if (at < dict.end && dict.text.U8(at) == '/' &&
                HashPdfName(dict.text.Sub(0, dict.end), at + 1, length) == HashName("Type0") &&
                current.kind == kPdfEncodingStandard)
                current.kind = kPdfEncodingTwoByte;
        } else if (hash == kHashFirstChar) {
            // Negative codes become 0 before the cast, which would otherwise turn them into huge
            // unsigned values.
            current.firstChar = static_cast<std::uint32_t>(std::max<std::int64_t>(0, ParsePdfInteger(dict.text, after, dict.end).value));
        } else if (hash == kHashLastChar) {
            current.lastChar = static_cast<std::uint32_t>(std::max<std::int64_t>(0, ParsePdfInteger(dict.text, after, dict.end).value));
        } else if (hash == kHashWidths) {
            const PdfObjectText array = ValueSpan(doc, dict.text, after, dict.end);
            // Widths are replaced only by a real array, so a malformed value leaves those of a
            // standard font in place if /BaseFont came first.
            if (array.Exists() && array.text.U8(array.begin) == '[')
                current.widths = ReadWidths(array);
        } else if (hash == kHashDescendantFonts) {
            const PdfObjectText array = ValueSpan(doc, dict.text, after, dict.end);
            if (array.Exists() && array.text.U8(array.begin) == '[')
                LoadCidWidths(doc, array, index);
        } else if (hash == kHashFontDescriptor) {
            if (const std::uint32_t descriptor = ParsePdfReference(dict.text, after, dict.end, nullptr) & kPdfIndexMask)
                LoadFontDescriptor(doc, descriptor, index);
        } else if (hash == kHashBaseFont) {
            const std::uint64_t at = SkipPdfSpace(dict.text, after, dict.end);
            std::uint64_t length = 0;
            if (at < dict.end && dict.text.U8(at) == '/')
                SetStandardFont(current, HashPdfName(dict.text.Sub(0, dict.end), at + 1, length));
        } else if (hash == kHashToUnicode) {
            if (const std::uint32_t map = ParsePdfReference(dict.text, after, dict.end, nullptr) & kPdfIndexMask) {
                int mapIndex = -1;
                const int sourceBytes = LoadToUnicode(doc, map, mapIndex);
                PdfFont& loaded = doc.fonts[static_cast<std::size_t>(index)];
                loaded.charMap = mapIndex;
                // A map whose source codes are two bytes long shows that the font's codes are too,
                // but this is weaker evidence than a named encoding and yields to any kind already
                // set.
                if (sourceBytes == 2 && loaded.kind == kPdfEncodingStandard)
                    loaded.kind = kPdfEncodingTwoByte;
            }
        }
    });
    doc.fontBeingLoaded = -1;
}

// Takes the fallback width from a font descriptor and follows /FontFile to the encoding inside the
// font program. /FontFile2 and /FontFile3 are different keys and are not followed.
void LoadFontDescriptor(PdfDocument& doc, std::uint32_t object, int fontIndex)
{
    const PdfObjectText dict = PdfObjectBody(doc, object);
    if (!dict.Exists())
        return;
    ForEachKey(dict, [&](std::uint32_t hash, std::uint64_t after) {
        if (hash == kHashAvgWidth)
            doc.fonts[static_cast<std::size_t>(fontIndex)].defaultWidth =
                static_cast<std::uint32_t>(std::max<std::int64_t>(0, ReadPdfIntegerValue(doc, dict.text, after, dict.end)));
        else if (hash == kHashFontFile)
            if (const std::uint32_t file = ParsePdfReference(dict.text, after, dict.end, nullptr) & kPdfIndexMask)
                LoadFontFileEncoding(doc, file, fontIndex);
    });
}

// Reads the encoding that a Type 1 font program defines in its clear-text part, from lines such as
// "dup 65 /A put". A font that already has a table keeps it, so an encoding dictionary met earlier
// takes precedence.
void LoadFontFileEncoding(PdfDocument& doc, std::uint32_t object, int fontIndex)
{
    if (doc.fonts[static_cast<std::size_t>(fontIndex)].encoding >= 0)
        return;
    const PdfStream stream = LocatePdfStream(doc, object);
    if (!stream.found)
        return;
    // /Length1 is the length of the clear-text part; the encrypted part follows it and must not be
    // searched. If the key is missing the length stays 0, nothing is found and the font gets no
    // table.
    std::int64_t clearLength = 0;
    ScanPdfNames(stream.text, stream.dictBegin, stream.dictEnd, [&](const PdfName& name) {
        if (name.depth == 1 && name.hash == kHashLength1)
            clearLength = ReadPdfIntegerValue(doc, stream.text, name.after, stream.dictEnd);
        return true;
    });
    const InputSpan data = DecodeStreamObject(doc, object);
    // The stated length may be negative or exceed the decoded data, so it is limited on both sides
    // before it bounds the search.
    const std::uint64_t end = std::min<std::uint64_t>(data.Size(), static_cast<std::uint64_t>(std::max<std::int64_t>(clearLength, 0)));
    const std::uint64_t encoding = FindPdfBytes(data, 0, end, "/Encoding");
    if (!PdfBytesAt(data, 0, end, "%!") || encoding == kPdfNotFound)
        return;
    PdfEncodingTable table;
    table.object = object;
    // Looks for "dup" in either case from /Encoding onward. For "dup 65 /A put" the code is 65 and
    // the name after the slash gives the character, so `values[65]` becomes A and `lastCode` at
    // least 65.
    for (std::uint64_t at = encoding; at + 3 < end; ++at) {
        if (std::tolower(data.U8(at)) != 'd' || std::tolower(data.U8(at + 1)) != 'u' ||
            std::tolower(data.U8(at + 2)) != 'p')
            continue;
        const PdfNumber code = ParsePdfInteger(data, at + 3, end);
        const std::uint64_t slash = FindPdfBytes(data, at + 3 + code.consumed, end, "/");
        if (slash == kPdfNotFound)
            break;
        std::uint64_t length = 0;
        const char16_t value = GlyphNameValue(data.Sub(0, end), slash + 1, length);
        if (code.value >= 0 && code.value < 256) {
            table.values[static_cast<std::size_t>(code.value)] = value;
            table.lastCode = std::max(table.lastCode, static_cast<std::uint32_t>(code.value));
        }
        // Stops on the last byte of the glyph name; the loop's own increment then moves just past
        // it.
        at = slash + length;
    }
    doc.encodings.push_back(table);
    doc.fonts[static_cast<std::size_t>(fontIndex)].encoding = static_cast<int>(doc.encodings.size() - 1);
}

// Builds a table from an encoding dictionary and returns its index in the document's encodings. It
// adds a table even if there are no /Differences, so the result is always a valid index, and a
// font that has it will not take its encoding from the font file.
int LoadEncodingDifferences(PdfDocument& doc, std::uint32_t object, const InputSpan& text, std::uint64_t begin,
                            std::uint64_t end, int fontIndex)
{
    // Fonts that refer to the same encoding object share one table. An inline encoding has object
    // 0 and cannot be recognised again, so it gets a new table each time.
    for (std::size_t i = 0; object != 0 && i < doc.encodings.size(); ++i) {
        if (doc.encodings[i].object == object)
            return static_cast<int>(i);
    }
    PdfEncodingTable table;
    table.object = object;
    bool space = false, any = false;
    ScanPdfNames(text, begin, end, [&](const PdfName& name) {
        if (name.depth != 1)
            return true;
        if (name.hash == kHashBaseEncoding) {
            const std::uint64_t at = SkipPdfSpace(text, name.after, end);
            std::uint64_t length = 0;
            if (at < end && text.U8(at) == '/') {
                const int kind = PdfEncodingKindOfName(HashPdfName(text.Sub(0, end), at + 1, length));
                if (kind >= 0)
                    doc.fonts[static_cast<std::size_t>(fontIndex)].kind = static_cast<std::uint8_t>(kind);
            }
        } else if (name.hash == kHashDifferences) {
            const PdfObjectText array = ValueSpan(doc, text, name.after, end);
            if (!array.Exists())
                return true;
            // A number sets the code and each name after it takes the next one: "[65 /A /B 97 /a]"
            // puts A at 65, B at 66 and a at 97.
            std::int64_t code = 0;
            for (std::uint64_t at = array.begin + 1; at < array.end;) {
                const std::uint8_t byte = array.text.U8(at);
                if (IsPdfDigit(byte)) {
                    const PdfNumber number = ParsePdfInteger(array.text, at, array.end);
                    code = number.value;
                    at += number.consumed;
                } else if (byte == '/') {
                    std::uint64_t length = 0;
                    const char16_t value = GlyphNameValue(array.text.Sub(0, array.end), at + 1, length);
                    // One for the slash plus the name's length, so even an empty name moves the
                    // loop on.
                    at += 1 + length;
                    if (code >= 0 && code < 256) {
                        table.values[static_cast<std::size_t>(code)] = value;
                        table.lastCode = static_cast<std::uint32_t>(code);
                        any = true;
                        if (value == u' ') {
                            space = true;
                            table.spaceCode = static_cast<std::uint32_t>(code);
                        }
                    }
                    // Counts on even when the code lay outside the table, so that later names keep
                    // their right places.
                    ++code;
                } else {
                    ++at;
                }
            }
        }
        return true;
    });
    // Without a space glyph, the codes after the last one stand for a space
    // and a line end.
    if (any && !space && table.lastCode + 2 < 256) {
        table.spaceCode = table.lastCode + 1;
        table.values[table.spaceCode] = u' ';
        table.values[table.lastCode + 2] = u'\r';
        table.lastCode += 2;
    }
    doc.encodings.push_back(table);
    return static_cast<int>(doc.encodings.size() - 1);
}
