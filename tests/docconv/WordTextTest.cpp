/*
 * Converts Word documents in memory and compares the text and the result code. Some documents are
 * fixture files; others are built from a WordDocumentPlan, which Doc fills with text and the
 * property lists made by Sprm. Text expects success and returns the text, while Convert also hands
 * back the code for damaged input. The number formatters and character maps are called directly.
 */
#include "docconv/DocumentConverter.h"
#include "docconv/WordCharacters.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/docconv/WordDocumentWriter.h"

namespace {

using olvex::test::WordDocumentPlan;
using olvex::test::WriteWordDocument;

const std::string kFixtures = OLVEX_TEST_DATA_DIR "/docconv/";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The memory road's code (the negated converter code) and text.
int Convert(const std::string& document, std::u16string& text)
{
    ExtractedText extracted;
    const int code =
        ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(document.data()), document.size(), extracted);
    // Without a text the string is emptied, so a failed conversion cannot leave the previous
    // case's text behind.
    text = extracted.text ? *extracted.text : std::u16string();
    return code;
}

std::u16string Text(const std::string& document)
{
    std::u16string text;
    EXPECT_EQ(Convert(document, text), 0);
    return text;
}

std::string Sprm(std::uint16_t sprm, std::initializer_list<std::uint8_t> operand)
{
    // The property code goes first, low byte leading, then the operand: 0x083C with {1} gives 3C
    // 08 01. The operand's length is not checked against the code.
    std::string bytes{static_cast<char>(sprm & 0xFF), static_cast<char>(sprm >> 8)};
    for (const std::uint8_t b : operand)
        bytes += static_cast<char>(b);
    return bytes;
}

WordDocumentPlan Doc(const std::u16string& text, const std::string& charSprms = {},
                     const std::string& paraSprms = {})
{
    WordDocumentPlan plan;
    plan.text = text;
    plan.charSprms = charSprms;
    plan.paraSprms = paraSprms;
    return plan;
}

std::u16string Formatted(int (*format)(std::uint32_t, std::uint8_t*, bool, int), std::uint32_t value, bool flag)
{
    // With step 2 each character takes two bytes, hence the doubled buffer. The formatter returns
    // bytes, not characters, so the loop moves by two.
    std::uint8_t out[kMaxFormattedNumber * 2];
    const int bytes = format(value, out, flag, 2);
    std::u16string text;
    for (int i = 0; i < bytes; i += 2)
        text += static_cast<char16_t>(out[i] | out[i + 1] << 8);
    return text;
}

TEST(WordTextTest, NumberFormattersWriteListAndNoteNumbers)
{
    struct Case {
        int (*format)(std::uint32_t, std::uint8_t*, bool, int);
        std::uint32_t value;
        bool flag;
        std::u16string text;
    };
    // The flag has opposite senses: true gives small letters from FormatLetterNumber but capitals
    // from FormatRomanNumber. Past z the letter repeats instead of counting on, so 27 is "aa", and
    // 53, one past two full rounds of 26, is "aaa".
    const Case cases[] = {
        {FormatLetterNumber, 1, true, u"a"},     {FormatLetterNumber, 26, true, u"z"},
        {FormatLetterNumber, 27, true, u"aa"},   {FormatLetterNumber, 53, true, u"aaa"},
        {FormatLetterNumber, 2, false, u"B"},    {FormatLetterNumber, 0, true, u""},
        {FormatRomanNumber, 4, false, u"iv"},    {FormatRomanNumber, 1994, true, u"MCMXCIV"},
        {FormatRomanNumber, 3888, false, u"mmmdccclxxxviii"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.format, c.value, c.flag), c.text) << c.value;
    // With step 1 the returned count is also the string's length. Repeated letters for 999999999
    // would run to over 38 million, so the formatters have to limit their output to this buffer.
    std::uint8_t out[kMaxFormattedNumber];
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), FormatDecimalNumber(907, out, 1)), "907");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), FormatDecimalNumber(0, out, 1)), "0");
    // Huge values stay within the formatters' bound.
    EXPECT_LE(FormatLetterNumber(999999999, out, true, 1), kMaxFormattedNumber);
    EXPECT_LE(FormatRomanNumber(999999999, out, true, 1), kMaxFormattedNumber);
}

TEST(WordTextTest, CharacterMapsKeepTheEuroAndReplaceSymbolFontCharacters)
{
    // 0x0093 is a quotation mark in Windows Latin and becomes U+201C, while characters already in
    // Unicode, such as U+20AC and U+2018, pass unchanged.
    const std::pair<char16_t, char16_t> special[] = {
        {0x20AC, 0x20AC}, {0x0007, u'\t'}, {0x0093, 0x201C}, {0x2190, u'<'}, {u'A', u'A'}, {0x2018, 0x2018},
    };
    for (const auto& [from, to] : special)
        EXPECT_EQ(MapSpecialCharacter(from), to) << int(from);
    // Symbol font characters lie at 0xF000 plus their 8-bit code, so 0xF070 is that font's "p", a
    // pi. An ordinary u'p' is outside this range and stays, and 0xF07F gives 0xFFFF.
    const std::pair<char16_t, char16_t> symbol[] = {
        {0xF070, 0x03C0}, {0xF041, 0x0391}, {0xF021, u'!'}, {0xF07F, 0xFFFF}, {0xF020, 0xF020}, {u'p', u'p'},
    };
    for (const auto& [from, to] : symbol)
        EXPECT_EQ(MapSymbolCharacter(from), to) << int(from);
}

TEST(WordTextTest, OfficeSuiteReportGivesHeadersTablesListsNotesAndFieldResults)
{
    // The header comes before the body and the footer after it. A table cell ends with a tab, also
    // the last in its row, and the sublist starts again at a) under the second item. Removed text
    // leaves the spaces on both its sides, hence the double ones.
    const std::u16string expected =
        u"Running header quokka\r\n"
        u"Hello report needle with plain words.\r\n"
        u"a\tb\t\r\n"
        u"1. first item\r\n"
        u"a) sub one\r\n"
        u"b) sub two\r\n"
        u"2. second item\r\n"
        u"a) sub three\r\n"
        // Footnotes and endnotes are numbered apart; a custom mark follows its number.
        u"Footnote here[1] and custom[2*] and endnote[i] done.\r\n"
        // Hidden and tracked-deleted text is left out, and so is a date.
        u"Visible  text and kept.\r\n"
        u"Link example site and date  end.\r\n"
        u"Pi is p and price 5 \u20ac here.\r\n"
        u"\r\n"
        u"Running footer wombat\r\n";
    EXPECT_EQ(Text(ReadAll(kFixtures + "report.doc")), expected);
}

TEST(WordTextTest, SixteenBitTextOfASmallDocumentComesThroughTheMiniStream)
{
    // Compound files keep streams under 4096 bytes in a mini stream of small sectors. The Greek,
    // Cyrillic and Chinese characters do not fit in 8 bits, so both bytes of each must survive.
    EXPECT_EQ(Text(ReadAll(kFixtures + "greek.doc")),
              u"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 \u03ba\u03cc\u03c3\u03bc\u03b5, "
              u"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440, \u6771\u4eac and plain words.\r\n\r\n");
}

TEST(WordTextTest, WrittenDocumentsGiveTheirText)
{
    struct Case {
        const char* what;
        WordDocumentPlan plan;
        std::u16string text;
    };
    WordDocumentPlan eightBit = Doc(u"Price 5 \x80 \x93q\x94");
    eightBit.eightBit = true;
    // 0x13 opens a field, 0x14 separates instruction from result and 0x15 closes it. DATE shows
    // nothing, and MACROBUTTON has no separator, so its text comes from the instruction after the
    // macro name. The literals are split where a digit follows, or it would be read as part of the
    // hex escape.
    WordDocumentPlan fields = Doc(u"\x13 HYPERLINK \"http://x\" \x14site\x15|\x13 DATE \\@ \"d\" \x14" u"1/1/20\x15|"
                                  u"\x13 MACROBUTTON Go Press here\x15|\x13 PAGE \x14" u"3\x15");
    // An operand of 1 turns the property on, 0x80 takes the style's setting and 0x81 its opposite.
    // The style does not hide the text here, so 0x80 keeps it and 0x81 hides it.
    const WordDocumentPlan hidden = Doc(u"gone", Sprm(0x083C, {1}));
    const WordDocumentPlan deleted = Doc(u"gone", Sprm(0x0800, {1}));
    const WordDocumentPlan asStyle = Doc(u"kept", Sprm(0x083C, {0x80}));
    const WordDocumentPlan againstStyle = Doc(u"gone", Sprm(0x083C, {0x81}));
    // The last two operand bytes are the character, little-endian 0xF070, which takes the place of
    // the "(" in the text and is mapped to pi.
    const WordDocumentPlan symbol = Doc(u"(", Sprm(0x6A09, {0, 0, 0x70, 0xF0}));
    // Line break, page break and paragraph end each become CR LF, while 0x01, 0x08 and 0x1F
    // vanish. One more CR LF closes the text, as it does in the cases without a paragraph mark.
    const WordDocumentPlan breaks = Doc(u"a\x0b" u"b\x0c" u"c\x01\x08\x1f\r");
    const Case cases[] = {
        {"8-bit Windows Latin", eightBit, u"Price 5 \u20ac \u201cq\u201d\r\n"},
        {"field results only", fields, u"site||Press here|3\r\n"},
        {"hidden", hidden, u"\r\n"},
        {"deleted", deleted, u"\r\n"},
        {"hidden as the style", asStyle, u"kept\r\n"},
        {"hidden against the style", againstStyle, u"\r\n"},
        {"symbol run", symbol, u"\u03c0\r\n"},
        {"breaks and dropped controls", breaks, u"a\r\nb\r\nc\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(WriteWordDocument(c.plan)), c.text) << c.what;
}

// The Data stream of one form field: the object's length word and header
// size (6), then the field's data: version -1, the bits with the result in
// bits 2 to 6, two words, an empty name, the default word, five empty texts
// and the drop-down entries.
std::string FormData(std::uint8_t result, std::uint16_t byDefault, const std::vector<std::u16string>& entries)
{
    std::string data(6, '\0');
    // The header size tells where the field's data begins, right after these 6 bytes.
    data[4] = 6;
    data += std::string(4, '\xFF');
    // Shifting by 2 puts the result in its bits: 25 is stored as 0x64. The five zeros after it are
    // the upper half of this word and the two words that follow.
    data += static_cast<char>(result << 2);
    data += std::string(5, '\0');
    data += std::string(4, '\0');
    data += static_cast<char>(byDefault);
    data += '\0';
    // Each empty text takes 4 bytes, a zero length and a terminator, so five take 20.
    data += std::string(20, '\0');
    // The entry list starts with FF FF and a 32-bit count; just the low byte is filled, so a list
    // must stay below 256 entries.
    data += std::string{'\xFF', '\xFF', static_cast<char>(entries.size()), '\0', '\0', '\0'};
    for (const std::u16string& entry : entries) {
        // Entries carry a 16-bit length and no terminator, unlike the empty texts before them.
        data += static_cast<char>(entry.size());
        data += '\0';
        for (const char16_t c : entry)
            data += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    }
    return data;
}

TEST(WordTextTest, FormFieldsShowTheirStateOrChoice)
{
    struct Case {
        const char* name;
        std::uint8_t result;
        std::uint16_t byDefault;
        std::u16string text;
    };
    const std::vector<std::u16string> entries{u"red", u"gr\u00fcn", u"blue"};
    // A result of 25 means that no answer was stored and the default counts; 0 is a real answer
    // and beats a default of 1. Drop-down results count from zero, so 1 is the second entry, and 7
    // lies past the three entries and shows nothing.
    const Case cases[] = {
        {"FORMCHECKBOX", 1, 0, u"[x] agree\r\n"},
        {"FORMCHECKBOX", 0, 1, u"[ ] agree\r\n"},
        {"FORMCHECKBOX", 25, 1, u"[x] agree\r\n"},
        {"FORMCHECKBOX", 25, 0, u"[ ] agree\r\n"},
        {"FORMDROPDOWN", 1, 0, u"gr\u00fcn agree\r\n"},
        {"FORMDROPDOWN", 25, 0, u"red agree\r\n"},
        {"FORMDROPDOWN", 7, 0, u" agree\r\n"},
    };
    for (const Case& c : cases) {
        const std::string name(c.name);
        // The character 0x01 stands for the field's object, and the 4-byte operand is the place of
        // its data in the Data stream, here 0. Widening the name char by char is enough for ASCII.
        WordDocumentPlan field = Doc(u"\x13 " + std::u16string(name.begin(), name.end()) + u" \x01\x15 agree",
                                     Sprm(0x6A03, {0, 0, 0, 0}));
        field.data = FormData(c.result, c.byDefault, entries);
        EXPECT_EQ(Text(WriteWordDocument(field)), c.text) << c.name << " " << int(c.result);
    }
}

TEST(WordTextTest, OldEncryptedEmptyAndDamagedDocuments)
{
    std::u16string text;
    WordDocumentPlan old = Doc(u"old text");
    // Code 2 reports a format that is too old, 3 an encrypted document and 1 a damaged one.
    old.nFib = 104;
    EXPECT_EQ(Convert(WriteWordDocument(old), text), 2);
    // The ciphertext of an encrypted document is never taken for text.
    WordDocumentPlan encrypted = Doc(u"secret");
    encrypted.fibFlags = 0x0100;
    EXPECT_EQ(Convert(WriteWordDocument(encrypted), text), 3);
    EXPECT_TRUE(text.empty());
    // A document without text gives an empty string, without the closing CR LF that the others
    // get.
    EXPECT_EQ(Convert(WriteWordDocument({}), text), 0);
    EXPECT_EQ(text, u"");

    struct Damage {
        const char* what;
        std::uint32_t fibAt;
        std::uint32_t value;
        int code;
    };
    // Each case overwrites one 32-bit FIB value, either a place or the size 4 bytes after it.
    // Place 0 is in range but holds the piece table, which Build writes first, so the bins read
    // there are sound bytes with the wrong meaning.
    const Damage damages[] = {
        {"story longer than the text", 0x4C, 0xFFFFFFFF, 0},
        {"piece table beyond the table stream", 0x1A6, 0x7FFFFFF0, 1},
        // The bin tables only format the text: damaged, the text is read
        // without them.
        {"character bins placed beyond the table stream", 0xFA, 0x7FFFFFF0, 0},
        {"character bins longer than the table stream", 0xFE, 0x7FFFFFF0, 0},
        {"character bins read from the piece table", 0xFA, 0, 0},
        {"paragraph bins placed beyond the table stream", 0x102, 0xFFFFFFFF, 0},
        {"paragraph bins longer than the table stream", 0x106, 0x7FFFFFF0, 0},
        {"paragraph bins read from the piece table", 0x102, 0, 0},
        {"footnote references beyond the table stream", 0xAE, 0x7FFFFFF0, 1},
        {"headers beyond the table stream", 0xF6, 0x7FFFFFF0, 1},
        {"lists beyond the table stream", 0x2E6, 0x7FFFFFF0, 1},
        {"styles beyond the table stream", 0xA6, 0x7FFFFFF0, 1},
        {"document properties beyond the table stream", 0x196, 0x7FFFFFF0, 1},
    };
    for (const Damage& d : damages) {
        // Both operands are 0 and leave the text as it is; they are there so that character and
        // paragraph bins exist to be damaged.
        WordDocumentPlan plan = Doc(u"text", Sprm(0x083C, {0}), Sprm(0x2416, {0}));
        plan.fibWords[d.fibAt] = d.value;
        EXPECT_EQ(Convert(WriteWordDocument(plan), text), d.code) << d.what;
        EXPECT_EQ(text, d.code == 0 ? u"text\r\n" : u"") << d.what;
    }
}

TEST(WordTextTest, AFaultInOneParagraphsPropertiesEndsOnlyThatList)
{
    // The paragraph's properties lie in the Data stream at a place beyond
    // its end; the text is still written.
    WordDocumentPlan plan = Doc(u"abc", {}, Sprm(0x6646, {0xF0, 0xFF, 0xFF, 0x7F}));
    // Two bytes make the Data stream exist, so the place 0x7FFFFFF0 is tested against a real end.
    plan.data = "xx";
    EXPECT_EQ(Text(WriteWordDocument(plan)), u"abc\r\n");
    // A property running past the end of its list ends the list quietly.
    const WordDocumentPlan cut = Doc(u"abc", {}, std::string("\x08\xD6\xFF\xFF", 4));
    // The list ends right after FF FF, a claimed operand length of 65535 with no bytes behind it.
    EXPECT_EQ(Text(WriteWordDocument(cut)), u"abc\r\n");
}

}  // namespace
