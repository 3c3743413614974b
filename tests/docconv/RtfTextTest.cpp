#include "docconv/DocumentConverter.h"

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace {

// The text of an RTF document, or "(code N)" when it gives none.
std::u16string RtfText(const std::string& rtf)
{
    ExtractedText extracted;
    const int code = ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size(), extracted);
    if (code != 0 || !extracted.text)
        return u"(code " + std::u16string(1, static_cast<char16_t>(u'0' + code)) + u")";
    return *extracted.text;
}

struct RtfCase {
    const char* rtf;
    std::u16string text;
};

void ExpectTexts(std::initializer_list<RtfCase> cases)
{
    for (const RtfCase& c : cases)
        EXPECT_EQ(RtfText(c.rtf), c.text) << c.rtf;
}

TEST(RtfTextTest, WritesTextAndTheCharactersOfControlWords)
{
    ExpectTexts({
        {"{\\rtf1 Hello\\par World}", u"Hello\nWorld"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\pict\\pngblip 89504e47}Text}", u"Text"},
        {"{\\rtf1{\\info{\\title T}{\\author A}}{\\header H}{\\footnote F}body}", u"body"},
        {"{\\rtf1 caf\\'e9 \\'80}", u"caf\u00e9 \u20ac"},
        {"{\\rtf1 a\\tab b\\cell c\\row d\\line e\\page f\\sect g\\column h}", u"a\tb\tc\nd\ne\nf\ng\nh"},
        {"{\\rtf1 a{\\*\\bkmkstart mark}b{\\*\\themedata 0102{\\x y}}c{\\*\\unknown {z}}d}", u"abcd"},
        {"{\\rtf1 \\{x\\}\\\\ \\~\\-\\_}", u"{x}\\  --"},
        {"{\\rtf1 \\ldblquote q\\rdblquote \\emdash \\bullet}", u"\u201cq\u201d\u2014\u2022"},
        {"{\\rtf1 {\\*\\fldinst HYPERLINK x}}", u"HYPERLINK x"},
        {"{\\rtf1\r\nline\r\nbreaks}", u"linebreaks"},
        {"{\\rtf1}", u""},
        {"X\\rtf1 first byte free}", u"Xfirst byte free"},
        {"{\\rtf1{\\*\\objdata 0102}after}", u"after"},
    });
}

// 8-bit text is read in the code page of the document or of its font.
TEST(RtfTextTest, EightBitTextInTheDeclaredCodePage)
{
    ExpectTexts({
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", u"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
         "caf\\'e9 {\\f1 \\'cf\\'f0\\'e8} \\'e9}",
         u"caf\u00e9 \u041f\u0440\u0438 \u00e9"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'82\\'a0x}", u"\u3042x"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\u1055?\\'f0}", u"\u041f\u0440"},
    });
}

TEST(RtfTextTest, UnicodeCharactersSkipTheirFallbacks)
{
    ExpectTexts({
        {"{\\rtf1 a\\u8364?b}", u"a\u20acb"},
        {"{\\rtf1 a\\u8364\\'80b}", u"a\u20acb"},
        {"{\\rtf1\\uc2 a\\u8364\\'80\\'81b}", u"a\u20acb"},
        {"{\\rtf1\\uc0 a\\u8364 b}", u"a\u20acb"},
        {"{\\rtf1 \\u-3913?}", u"\uf0b7"},
        // \uc holds for its group only.
        {"{\\rtf1 {\\uc2 \\u233 xy}\\u233 zb}", u"\u00e9\u00e9b"},
        // A fallback is cut short by the end of its group.
        {"{\\rtf1\\uc3 {\\u233 x}y}", u"\u00e9y"},
    });
}

TEST(RtfTextTest, DamagedRtfStaysInsideTheDocument)
{
    ExpectTexts({
        // Closing braces without an opening one keep the depth at 0.
        {"{\\rtf1 x}}}}\\uc2\\u233 abc", u"x\u00e9c"},
        // \bin data inside a skipped group is stepped over, braces and all.
        {"{\\rtf1{\\pict\\bin5 }}}}}}Z}", u"Z"},
        {"{\\rtf1{\\pict\\bin999999 ab", u""},
        {"{\\rtf1{\\pict\\bin-5 }Z}", u"Z"},
        {"{\\rtf1 ab\\'", u"ab"},
        {"{\\rtf1 ab\\'4", u"ab"},
        {"{\\rtf1 ab\\", u"ab"},
        {"{\\rtf1 ab{\\fonttbl x", u"ab"},
        {"{\\rtf1 ab{\\*\\objdata 0102", u"ab"},
        {"{\\rtf1 \\par99999999999999999999 x}", u"\nx"},
    });
}

}  // namespace
