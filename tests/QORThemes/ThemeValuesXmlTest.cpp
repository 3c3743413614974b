/*
 * Checks how colour pairs, single colours, gradients and fonts are taken from one XML element and
 * written back as one. Reading hands the root of an XmlSnippet to ReadXml; writing goes through
 * Written, which lets a value append to a scratch parent and returns the text of what was added.
 * Within a test the same object is read several times, so an expectation also shows what an
 * element leaves untouched.
 */
#include <gtest/gtest.h>

#include "QORThemes/colorbgfg.h"
#include "QORThemes/themecolor.h"
#include "QORThemes/themefont.h"
#include "QORThemes/themegradient.h"
#include "ThemeFixtures.h"

namespace qorThemes {
namespace {

// The element written under a scratch parent, as text.
template <typename Write>
std::string Written(Write write)
{
    XmlSnippet scratch("<Parent/>");
    write(scratch.Root());
    std::string text;
    // A writer that adds nothing gives an empty string, which is how the default font is
    // recognised below.
    for (xmlNode* child = scratch.Root()->children; child != nullptr; child = child->next) {
        xmlBufferPtr buffer = xmlBufferCreate();
        // Level 0 and format 0 keep libxml2 from adding indentation or line breaks, so the text
        // can be compared exactly.
        xmlNodeDump(buffer, scratch.Document(), child, 0, 0);
        text += reinterpret_cast<const char*>(xmlBufferContent(buffer));
        xmlBufferFree(buffer);
    }
    return text;
}

TEST(ThemeValuesXml, PairsWriteForegroundFirstAndOnlyTheAutoPairCarriesAuto)
{
    ColorBgFg pair;
    pair.foreground = Color(1, 2, 3);
    pair.background = Color(255, 254, 253);
    EXPECT_EQ(Written([&](xmlNode* parent) { pair.WriteXml(parent, "Text"); }),
              "<ColorPair Category=\"Text\" Foreground=\"#010203\" Background=\"#FFFEFD\"/>");
    ColorBgFgAuto automatic;
    automatic.isAuto = false;
    EXPECT_EQ(Written([&](xmlNode* parent) { automatic.WriteXml(parent, "Comments"); }),
              "<ColorPair Category=\"Comments\" Foreground=\"#000000\" Background=\"#000000\" Auto=\"false\"/>");
    ColorBgFgAuto other = automatic;
    other.isAuto = true;
    EXPECT_NE(other, automatic) << "the flag is part of an automatic pair's value";
}

TEST(ThemeValuesXml, ColoursAndGradientsTakeWhatTheirElementGives)
{
    ThemeColor color;
    color.id = "ID_KEPT";
    // The temporary snippet lives until the end of the full expression, so the node is valid
    // during the call but not after it.
    color.ReadXml(XmlSnippet("<Gradient ID=\"ID_OTHER\" Value=\"#010101\"/>").Root());
    EXPECT_EQ(color.id, "ID_KEPT") << "another element is ignored";
    color.ReadXml(XmlSnippet("<Color Category=\"Buttons\" Value=\"#zz\"/>").Root());
    EXPECT_EQ(color.id, "ID_KEPT") << "a missing ID leaves the ID";
    EXPECT_EQ(color.color, Color(0, 0, 0)) << "an unreadable value is black";
    EXPECT_FALSE(color.loaded);
    color.color = Color(1, 2, 3);
    EXPECT_EQ(Written([&](xmlNode* parent) { color.WriteXml(parent); }),
              "<Color ID=\"ID_KEPT\" Value=\"#010203\"/>");

    ThemeGradient gradient;
    gradient.ReadXml(XmlSnippet("<Gradient Category=\"Menus\" Finish=\"#0A0B0C\" ID=\"ID_G\"/>").Root());
    EXPECT_EQ(gradient.id, "ID_G");
    EXPECT_EQ(gradient.start, Color(128, 128, 128)) << "a missing end stays";
    EXPECT_EQ(gradient.finish, Color(10, 11, 12));
    // Only Start is given here: the ID and the finish come from the element before, as the written
    // text shows.
    gradient.ReadXml(XmlSnippet("<Gradient Start=\"\"/>").Root());
    EXPECT_EQ(gradient.start, Color(0, 0, 0)) << "an empty end is black";
    EXPECT_EQ(Written([&](xmlNode* parent) { gradient.WriteXml(parent); }),
              "<Gradient ID=\"ID_G\" Start=\"#000000\" Finish=\"#0A0B0C\"/>");
}

TEST(ThemeValuesXml, FontsAreTakenWholeOrNotAtAll)
{
    ThemeFont font;
    font.face = "Kept";
    font.size = 8;
    const ThemeFont before = font;
    // A reader that assigned each attribute as it met it would already have changed face and size
    // when it reached the category.
    EXPECT_FALSE(font.ReadXml(XmlSnippet("<Font Face=\"Serif\" Size=\"12\" Category=\"Other\"/>").Root(), "Mine"));
    EXPECT_EQ(font, before) << "a category found after Face and Size still refuses the element";
    EXPECT_FALSE(font.ReadXml(XmlSnippet("<Color Category=\"Mine\"/>").Root(), "Mine"));
    EXPECT_EQ(font, before);

    // The size is read past a leading space and up to the first letter, so " 12pt" gives 12.
    EXPECT_TRUE(font.ReadXml(XmlSnippet("<Font Face=\"Serif\" Bold=\"true\" Italic=\"TRUE\" Size=\" 12pt\"/>").Root(),
                             "Mine"))
        << "an element without a category is taken for any";
    EXPECT_EQ(font.face, "Serif");
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic) << "only \"true\" is true";
    EXPECT_FALSE(font.underline);
    EXPECT_EQ(font.size, 12);

    // Too large, zero, negative, overflowing, empty and non-numeric sizes all end as 0. The
    // element is still accepted, and size 0 alone makes the font the default one, although its
    // face is "Serif".
    for (const char* size : {"200", "0", "-5", "99999999999999999999", "", "x"}) {
        ASSERT_TRUE(font.ReadXml(
            XmlSnippet(std::string("<Font Category=\"Mine\" Face=\"Serif\" Size=\"") + size + "\"/>").Root(), "Mine"));
        EXPECT_EQ(font.size, 0) << size;
        EXPECT_TRUE(font.IsDefault());
        EXPECT_EQ(Written([&](xmlNode* parent) { font.WriteXml(parent, "Mine"); }), "") << "the default font is not written";
    }
    font.size = 199;
    font.underline = true;
    EXPECT_EQ(Written([&](xmlNode* parent) { font.WriteXml(parent, "Mine"); }),
              "<Font Category=\"Mine\" Face=\"Serif\" Underline=\"true\" Size=\"199\"/>");
}

}  // namespace
}  // namespace qorThemes
