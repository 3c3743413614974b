/*
 * Checks the drawing of text with tabs and of comma-separated fields in columns, without a screen.
 * A recording painter gives each character a fixed width, so positions can be worked out by hand,
 * and it stores each draw for comparison. Its count of measurements also shows how often the code
 * asks for a width.
 */
#include "util/TextWithTabs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every character is 10 pixels wide; draws are recorded.
class RecordingPainter : public ovTextPainter {
public:
    struct Draw {
        std::string text;
        int x;
        bool operator==(const Draw& other) const { return text == other.text && x == other.x; }
    };

    int GetTextWidth(const wxString& text) const override
    {
        ++measures;
        return static_cast<int>(text.length()) * 10;
    }
    void DrawText(const wxString& text, int x, int y) override
    {
        // Each test draws at y 7, so a changed vertical position fails here.
        EXPECT_EQ(y, 7);
        draws.push_back({text.ToStdString(), x});
    }

    std::vector<Draw> draws;
    // Mutable because GetTextWidth is const in the interface but still has to count its calls.
    mutable int measures = 0;
};

struct TabCase {
    const char* text;
    int end;
    std::vector<RecordingPainter::Draw> draws;
};

TEST(TextWithTabs, TabsAdvanceByFourBlanksWherever)
{
    // Drawing starts at x 5 and a tab adds a fixed 40 pixels from wherever it stands, not up to a
    // tab stop. For "a\tb", a covers 5 to 15, the tab leads to 55, and b ends at 65. The tab
    // itself is never drawn.
    const TabCase cases[] = {
        {"", 5, {}},
        {"\t", 45, {}},
        {"\t\t", 85, {}},
        {"a\tb", 65, {{"a", 5}, {"b", 55}}},
        {"ab\t\tc", 115, {{"ab", 5}, {"c", 105}}},
        {"plain", 55, {{"plain", 5}}},
        {"x\t", 55, {{"x", 5}}},
    };
    for (const TabCase& c : cases) {
        RecordingPainter painter;
        EXPECT_EQ(DrawTextWithTabs(painter, wxString::FromUTF8(c.text), 5, 7), c.end) << c.text;
        EXPECT_EQ(painter.draws, c.draws) << c.text;
        int width = -1;
        GetTextWidthWithTabs(painter, wxString::FromUTF8(c.text), &width);
        // The end position includes the start x of 5, the measured width does not.
        EXPECT_EQ(width, c.end - 5) << "the measure covers what is drawn: " << c.text;
    }
}

TEST(TextWithTabs, MeasuresTheTabAdvanceOnceAText)
{
    RecordingPainter painter;
    DrawTextWithTabs(painter, "a\tb\tc\td", 0, 7);
    EXPECT_EQ(painter.measures, 5) << "four runs and one tab advance";
}

struct ColumnCase {
    const char* name;
    const char* line;
    std::vector<short> shown;
    int end;
    std::vector<RecordingPainter::Draw> draws;
};

TEST(TextWithTabs, FieldsGoToTheShownColumns)
{
    // The widths are 10, 20 and 30, so from x 5 the columns start at 5, 15 and 35 and end at 65.
    // With the middle one hidden, the second field moves into the third column at 15, the end is
    // 15 + 30 = 45, and field c is not drawn.
    const ColumnCase cases[] = {
        {"all shown", "a,b,c", {1, 1, 1}, 65, {{"a", 5}, {"b", 15}, {"c", 35}}},
        {"middle hidden takes no field", "a,b,c", {1, 0, 1}, 45, {{"a", 5}, {"b", 15}}},
        {"no comma: drawn whole, x unchanged", "abc", {1, 1, 1}, 5, {{"abc", 5}}},
        // More shown columns than fields: the columns beyond stay empty
        // rather than repeating the last field.
        {"fewer fields", "a,b", {1, 1, 1}, 65, {{"a", 5}, {"b", 15}}},
        {"empty fields", ",,", {1, 1, 1}, 65, {{"", 5}, {"", 15}, {"", 35}}},
        {"none shown", "a,b,c", {0, 0, 0}, 5, {}},
    };
    for (const ColumnCase& c : cases) {
        RecordingPainter painter;
        wxArrayInt widths;
        widths.Add(10);
        widths.Add(20);
        widths.Add(30);
        wxArrayShort shown;
        for (short flag : c.shown)
            shown.Add(flag);
        EXPECT_EQ(DrawColumnTexts(painter, c.line, 5, 7, widths, shown), c.end) << c.name;
        EXPECT_EQ(painter.draws, c.draws) << c.name;
    }
}

}  // namespace
