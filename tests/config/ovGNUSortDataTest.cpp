/*
 * Checks the text form of ovGNUSortData, a single line of 42 tokens joined by '|'. ToString writes
 * the fields in a fixed order, FromString puts each token back by position, and GetText and
 * GetNumber read a field by the same position. Tokens 0 to 12 are single fields, four keys of
 * seven tokens follow, and one flag ends the line.
 */
#include <gtest/gtest.h>
#include <wx/object.h>

#include "config/ovGNUSortData.h"

namespace {

const char* const kDefaultText =
    "0|false|0|false|false|false|false|false|false||false|43|true|||||false|false|0|||||false|false|0|||||false|"
    "false|0|||||false|false|0|false";

TEST(ovGNUSortData, DefaultsWriteTheKnownTextAndReadBack)
{
    const ovGNUSortData fresh;
    EXPECT_EQ(fresh.localeName, "C");
    EXPECT_TRUE(fresh.flag12);
    wxString text;
    fresh.ToString(text);
    EXPECT_EQ(text, kDefaultText);

    ovGNUSortData changed;
    changed.number0 = -7;
    changed.keys[3].number = 9;
    changed.keys[1].texts[2] = "Größe|x";
    // An empty token is a value: it clears the text set in keys[1] above.
    changed.FromString(kDefaultText);
    EXPECT_TRUE(changed == fresh);

    ovGNUSortData empty;
    empty.number2 = 5;
    empty.FromString("");
    EXPECT_EQ(empty.number2, 5) << "the empty text changes nothing";
}

TEST(ovGNUSortData, TokensGoToTheirFieldsByType)
{
    ovGNUSortData data;
    data.keys[0].flag2 = true;
    data.FromString("-12|FALSE|0");
    EXPECT_EQ(data.number0, -12);
    EXPECT_FALSE(data.flag1);
    EXPECT_EQ(data.number2, 0);
    EXPECT_TRUE(data.keys[0].flag2) << "fields without a token keep their values";
    data.FromString("1|0");
    EXPECT_TRUE(data.flag1) << "only \"false\" reads as false";

    ovGNUSortData round;
    round.keys[1].texts[2] = "Größe|x";
    round.keys[2].number = 42;
    round.flags3to8[5] = true;
    round.finalFlag = true;
    wxString text;
    round.ToString(text);
    // The '|' inside the key's text is not counted, so it must be written in another form: 42
    // fields need 41 separators.
    EXPECT_EQ(text.Freq('|'), 41);
    ovGNUSortData back;
    back.FromString(text + "|extra|tokens");
    EXPECT_TRUE(back == round);
    // 13 single fields plus 7 for key 0 put key 1 at 20, so its third text is 22.
    EXPECT_EQ(back.GetText(13 + 7 + 2), "Größe|x");
    EXPECT_EQ(back.GetNumber(13 + 14 + 6), 42);
    EXPECT_EQ(ovGNUSortData::KindOf(41), ovGNUSortData::Kind::Flag);
    EXPECT_EQ(ovGNUSortData::KindOf(19), ovGNUSortData::Kind::Number);
    EXPECT_EQ(back.GetNumber(99), 0);
}

TEST(ovGNUSortData, CanBeCreatedByClassName)
{
    wxObject* object = wxCreateDynamicObject("ovGNUSortData");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<ovGNUSortData*>(object), nullptr);
    delete object;
}

}  // namespace
