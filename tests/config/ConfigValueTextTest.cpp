/*
 * Pins the conversions between configuration values and their stored texts. Readers take a text
 * and fill an output argument, writers do the reverse, and several tests chain the two to see that
 * a value survives. Texts inside lists and records are stored as hex digits, which keeps bars and
 * colons free to act as separators.
 */
#include "config/ConfigValueText.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "config/ovGNUSortData.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

wxArrayString List(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.push_back(wxString::FromUTF8(item));
    return list;
}

TEST(SplitPieces, KeepsInnerEmptyPiecesAndDropsTrailingOnes)
{
    // Leading and inner empty pieces count, so "||a" gives two empty ones and a. A text of bars
    // alone still gives one empty piece, while the empty text gives none.
    const struct {
        const char* text;
        std::vector<wxString> pieces;
    } cases[] = {
        {"", {}},
        {"a||b", {"a", "", "b"}},
        {"a|", {"a"}},
        {"a||", {"a"}},
        {"|a", {"", "a"}},
        {"||a", {"", "", "a"}},
        {"|", {""}},
        {"||", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPieces(c.text, '|'), c.pieces) << c.text;
}

TEST(ScalarTexts, MalformedTextsYieldTheDocumentedValues)
{
    // The number column reads a decimal prefix, the character column a hexadecimal one cut to its
    // low byte. Thus "12abc" is 12 and 0x12abc, low byte 0xBC; "FALSE" stops at L and leaves 0xFA;
    // "-15" is -0x15, or -21, which wraps to 235, 0xEB. Overflow gives 0 in both columns.
    const struct {
        const char* text;
        bool flag;
        int32_t number;
        unsigned char character;
    } cases[] = {
        {"", true, 0, 0},
        {"0", true, 0, 0},
        {"no", true, 0, 0},
        {"FALSE", false, 0, 0xFA},
        {"7 ", true, 7, 7},
        {"12abc", true, 12, 0xBC},
        {"-15", true, -15, 0xEB},
        {"99999999999", true, 0, 0},
        {"c", true, 0, 12},
        {"0xC", true, 0, 12},
        {" 0x0c", true, 0, 12},
        {"0x1ff", true, 0, 255},
        {"zz", true, 0, 0},
    };
    for (const auto& c : cases) {
        // The outputs start at values that differ from the expected ones, so a reader that leaves
        // its argument untouched fails.
        bool flag = !c.flag;
        int32_t number = 99;
        unsigned char character = 99;
        ParseBool(c.text, flag);
        TextToInt(c.text, number);
        TextToChar(c.text, character);
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(character, c.character) << c.text;
    }
    wxString text;
    CharToText(12, text);
    EXPECT_EQ(text, "0x0c");
}

TEST(ScalarTexts, SixtyFourBitNumbersSaturate)
{
    int64_t value = 1;
    TextToInt64("99999999999999999999", value);
    EXPECT_EQ(value, INT64_MAX);
    TextToInt64("-99999999999999999999", value);
    EXPECT_EQ(value, INT64_MIN);
    // value still holds INT64_MIN from the call before, so a 0 proves that the reader wrote it.
    TextToInt64("x", value);
    EXPECT_EQ(value, 0);
}

TEST(ScalarTexts, EncodingZeroOrNoNumberIsTheDefaultEncoding)
{
    for (const char* text : {"0", "", "abc"}) {
        int32_t encoding = -5;
        TextToEncoding(text, encoding);
        EXPECT_EQ(encoding, GetDefaultEncoding()) << text;
    }
    int32_t encoding = 0;
    TextToEncoding("26", encoding);
    EXPECT_EQ(encoding, 26);
}

TEST(RectText, ReadsFourPartsAndLeavesMissingOnesAtZero)
{
    // The nines show that missing parts are reset to 0 and not left as they were.
    ovConfigRect rect{9, 9, 9, 9};
    TextToRect("10|20", rect);
    EXPECT_EQ(rect, (ovConfigRect{10, 20, 0, 0}));
    TextToRect("1|2|3|4|5", rect);
    EXPECT_EQ(rect, (ovConfigRect{1, 2, 3, 4}));
    TextToRect("x|-1", rect);
    EXPECT_EQ(rect, (ovConfigRect{0, -1, 0, 0}));
    wxString text;
    RectToText({-1, -1, 1170, 835}, text);
    EXPECT_EQ(text, "-1|-1|1170|835");
}

TEST(TextListText, EmptyItemsRoundTripExceptAtTheEnd)
{
    // Trailing empty items are lost on reading, not on writing: {"a", ""} becomes "61|", and
    // splitting that drops the piece after the bar.
    const struct {
        wxArrayString written;
        const char* text;
        wxArrayString readBack;
    } cases[] = {
        {List({"a", "", "b"}), "61||62", List({"a", "", "b"})},
        {List({"a", ""}), "61|", List({"a"})},
        {List({""}), "", List({})},
        {List({"", ""}), "|", List({""})},
        {List({"ü|%", "\r\n"}), "C3BC7C25|0D0A", List({"ü|%", "\r\n"})},
    };
    for (const auto& c : cases) {
        wxString text;
        JoinBarSeparated(c.written, text);
        EXPECT_EQ(text, c.text);
        wxArrayString back;
        TextToList(text, back);
        EXPECT_EQ(back, c.readBack) << c.text;
    }
}

TEST(RecordTexts, MissingFieldsKeepInitialValuesAndExtraFieldsAreIgnored)
{
    // The order in the text is not that of the struct: 41, hex for A, is the eighth field here,
    // while the initializer in the next test puts the text last.
    FileStateRecord state;
    ParseFileStateRecord("true|false|TRUE|9|8|7|6|41|5", state);
    EXPECT_TRUE(state.flag1);
    EXPECT_FALSE(state.flag2);
    EXPECT_EQ(state.number1, 9);
    EXPECT_EQ(state.text, "A");
    EXPECT_EQ(state.value3, 5);
    EXPECT_EQ(state.value4, 0);

    FileStateRecord fresh;
    ParseFileStateRecord("", fresh);
    EXPECT_EQ(fresh.number1, 4);
    EXPECT_EQ(fresh.number2, 1);

    std::vector<Int64Pair> pairs;
    SplitInt64Pairs("1:2|3|:4:9", pairs);
    EXPECT_EQ(pairs, (std::vector<Int64Pair>{{1, 2}, {3, 0}, {0, 4}}));

    // A record's text starts with the two hex strings and ends with the numbers, the reverse of
    // the struct; the fifth field, 99, is ignored.
    std::vector<BookmarkRecord> marks;
    SplitInt64Records("41:42:1:2:99|43", marks);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], (BookmarkRecord{1, 2, "A", "B"}));
    EXPECT_EQ(marks[1], (BookmarkRecord{0, 0, "C", ""}));

    FilterRecord filter;
    wxString text;
    FilterRecordToText(FilterRecord{}, text);
    EXPECT_EQ(text, ":");
    ParseFilterRecord("41:42:43", filter);
    EXPECT_EQ(filter, (FilterRecord{"A", "B"}));
}

TEST(RecordTexts, WrittenRecordsReadBackWithSeparatorsAndNonAsciiInTheirTexts)
{
    const FileStateRecord state{true, false, true, -3, 77, INT64_MIN, 2, INT64_MAX, -4, wxString::FromUTF8("ä|b:c%\n")};
    wxString text;
    FileStateRecordToText(state, text);
    FileStateRecord stateBack;
    ParseFileStateRecord(text, stateBack);
    EXPECT_EQ(stateBack, state);

    const std::vector<BookmarkRecord> marks{{-1, 5, "x:y", wxString::FromUTF8("€|")}, {0, 0, "", ""}};
    // text still holds the file state, so the writer has to replace it, not append. The last
    // record is empty and must not vanish like a trailing empty piece.
    JoinInt64Records(marks, text);
    std::vector<BookmarkRecord> marksBack;
    SplitInt64Records(text, marksBack);
    EXPECT_EQ(marksBack, marks);
}

TEST(SortSettingsText, FillsFieldsInOrderAndKeepsTheRest)
{
    ovGNUSortData data;
    data.SetNumber(0, -7);
    data.SetFlag(1, true);
    data.SetText(9, wxString::FromUTF8("a|b€"));
    data.SetNumber(40, 3);
    wxString text;
    data.ToString(text);
    // SplitPieces drops trailing empty pieces, so a full count also means that the last field is
    // not written as an empty text and that the bar in field 9 did not split it.
    EXPECT_EQ(SplitPieces(text, '|').size(), ovGNUSortData::kFieldCount);
    ovGNUSortData back;
    back.FromString(text);
    EXPECT_EQ(back, data);

    ovGNUSortData partial;
    partial.SetNumber(40, 5);
    partial.FromString("12|false|9");
    EXPECT_EQ(partial.GetNumber(0), 12);
    EXPECT_FALSE(partial.GetFlag(1));
    EXPECT_EQ(partial.GetNumber(2), 9);
    EXPECT_EQ(partial.GetNumber(40), 5);
}

}  // namespace
