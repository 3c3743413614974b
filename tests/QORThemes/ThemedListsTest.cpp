/*
 * Paints themed headers, lists and a grid, then compares pixels and properties with the theme's
 * values. The header painting tests need no window: they call the colour and painting functions
 * directly and read a bitmap back. The list and grid tests share a fixture with a shown frame that
 * holds a themed list and a plain twin; they capture the list's inner windows, or switch themes
 * with Select and look again. The base fixture is set up before the frame is made and torn down
 * after it is gone.
 */
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "QORThemes/wx/qorgrid.h"
#include "QORThemes/wx/qorlistctrl.h"
#include "QORThemes/wx/themedlistrenderer.h"
#include "QORThemes/wx/themedrawing.h"
#include "tests/QORThemes/ThemeFixture.h"
#include "tests/QORThemes/WindowPixels.h"

namespace qorThemes {
namespace {

TEST(ThemedHeader, AHotItemLightensADarkGradientAndDarkensALightOne)
{
    // The middle of each gradient has the brightness given (largest channel
    // in per cent of 255).
    const struct {
        // The first two rows straddle the limit of 70: 176 of 255 is about 69.0 per cent and is
        // lightened, 179 is about 70.2 and is darkened.
        Color middle;
        float factor;
    } cases[] = {{Color(176, 100, 50), 1.2f}, {Color(179, 100, 50), 0.8f}, {Color(0, 0, 0), 1.2f},
                 {Color(255, 255, 255), 0.8f}};
    for (const auto& c : cases) {
        ThemeGradient gradient;
        gradient.Set(c.middle, c.middle);
        const float brightness = c.middle.GetBrightness();
        // Checks the table before the result: a factor above 1 belongs to a brightness below 70, a
        // factor below 1 to the rest, so a mistyped row stops here.
        ASSERT_TRUE(brightness < 70 ? c.factor > 1 : c.factor < 1) << brightness;
        const ThemeGradient hot = HotHeaderGradient(gradient);
        EXPECT_EQ(hot.start, Color(c.middle).Scale(c.factor)) << brightness;
        EXPECT_EQ(hot.finish, Color(c.middle).Scale(c.factor)) << brightness;
    }
}

TEST(ThemedHeader, AnItemHasItsGradientBorderLinesAndAShortenedTitle)
{
    ThemePropertyHeader header;
    header.background.Set(Color(200, 200, 200), Color(200, 200, 200));
    header.border = Color(255, 0, 0);
    header.text = Color(0, 0, 255);
    wxBitmap bitmap(100, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    const wxFont font = *wxNORMAL_FONT;
    // The item covers x 20 to 79 with black bitmap on both sides, so paint outside its rectangle
    // shows at 19 or 80.
    PaintHeaderItem(dc, wxRect(20, 0, 60, 24), "A title far wider than sixty pixels", false, header, font);
    // The limit holds only if the X is measured in the font the title was drawn with.
    dc.SetFont(font);
    const int limit = 60 - dc.GetTextExtent("X").x;
    // A bitmap has to leave its memory dc before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(PixelOf(image, 19, 12), Color(0, 0, 0)) << "nothing left of the item";
    EXPECT_EQ(PixelOf(image, 20, 12), header.border);
    EXPECT_EQ(PixelOf(image, 78, 12), header.border);
    EXPECT_EQ(PixelOf(image, 79, 12), header.background.start);
    EXPECT_EQ(PixelOf(image, 80, 12), Color(0, 0, 0)) << "nothing right of the item";
    // The title starts 5 pixels in and ends within the limit.
    int first = -1, last = -1;
    // Looks only between the border lines at 20 and 78. The colour condition passes over the
    // background, whose blue is 200 and not above it, and over the red lines. As x grows in the
    // outer loop, the first hit is the leftmost title pixel and the last hit the rightmost.
    for (int x = 21; x < 78; ++x)
        for (int y = 0; y < 24; ++y)
            if (PixelOf(image, x, y).blue > 200 && PixelOf(image, x, y).red < 100) {
                first = first < 0 ? x : first;
                last = x;
            }
    ASSERT_GE(first, 0) << "the title is drawn";
    EXPECT_GE(first, 25);
    // With an X 9 pixels wide the limit is 51, so the title has to end before x 76.
    EXPECT_LT(last, 25 + limit);
}

class ThemedList : public BuiltInThemes {
protected:
    void SetUp() override
    {
        BuiltInThemes::SetUp();
        frame.reset(new wxFrame(nullptr, wxID_ANY, "Lists", wxDefaultPosition, wxSize(400, 200)));
        // An unthemed list in the same frame, the measure for the toolkit's own colours and font
        // under Classic.
        plain = new wxListCtrl(frame.get(), wxID_ANY, wxDefaultPosition, wxSize(10, 10), wxLC_REPORT);
        list = new qorListCtrl(0, frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        sizer->Add(plain);
        frame->SetSizer(sizer);
        // Columns start at x 0, 90, 90 and 190 and end at 270; the pixel positions in the tests
        // below depend on these widths.
        for (int width : {90, 0, 100, 80})
            list->AppendColumn("Column", wxLIST_FORMAT_LEFT, width);
        list->InsertItem(0, "first");
        list->SetItem(0, 2, "third");
        list->SetItem(0, 3, "fourth");
        list->InsertItem(1, "other");
        frame->Show();
    }
    void TearDown() override
    {
        frame.reset();
        // The condition never holds, so the wait runs to its limit of 50 and pending window events
        // are handled before the base fixture goes.
        olvex::test::PumpWindowsUntil([] { return false; }, 50);
        BuiltInThemes::TearDown();
    }

    // Owns the window tree: both lists are its children and go with it, so the plain pointers
    // below are not deleted here.
    OwnedFrame frame;
    wxListCtrl* plain = nullptr;
    qorListCtrl* list = nullptr;
};

TEST_F(ThemedList, ASelectedRowShowsEveryColumnInTheHighlightColours)
{
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const ThemePropertyListCtrl& property = list->GetListProperty();
    // With equal colours the counts below could not tell text from background.
    ASSERT_NE(property.highlightBackground, property.highlightText);
    wxWindow* rows = list->GetRowWindow();
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    // The item's rectangle is in the list's coordinates but the picture is of the row window, so
    // the position goes through screen coordinates.
    row.SetPosition(rows->ScreenToClient(list->ClientToScreen(row.GetPosition())));
    const wxImage image = olvex::test::CaptureWindow(rows);
    ASSERT_TRUE(image.IsOk());
    // Each column with text (the second is 0 pixels wide) has pixels of the
    // highlight text on the highlight background.
    const int columns[][2] = {{0, 90}, {90, 190}, {190, 270}};
    for (const auto& column : columns) {
        int text = 0, background = 0;
        for (int x = column[0]; x < column[1]; ++x)
            for (int y = row.y; y < row.y + row.height; ++y) {
                const Color pixel = PixelOf(image, x, y);
                // Text is matched loosely because smoothed glyph edges blend with the background;
                // the background has to match exactly.
                text += Near(pixel, property.highlightText);
                background += pixel == property.highlightBackground;
            }
        EXPECT_GT(text, 5) << "the text of the column from " << column[0];
        // More than half the cell must be background: in a row 20 pixels high, over 900 of the
        // first column's 1800.
        EXPECT_GT(background, (column[1] - column[0]) * row.height / 2) << "column from " << column[0];
    }
    // The other row keeps the list's colours.
    EXPECT_EQ(PixelOf(image, 250, row.y + row.height + 2), property.background);
}

TEST_F(ThemedList, TheHeaderFollowsTheMouseAndLeavesZeroWidthColumnsOut)
{
    wxWindow* header = list->GetHeaderWindow();
    ASSERT_NE(header, nullptr);
    const ThemePropertyHeader& property = list->GetListProperty().header;
    wxImage image = olvex::test::CaptureWindow(header);
    ASSERT_TRUE(image.IsOk());
    const int middle = image.GetHeight() / 2;
    // Columns of 90, 0, 100 and 80 pixels: border lines at each item's left
    // edge and two pixels before its right edge; plain gradient after 270.
    for (int x : {0, 88, 90, 188, 190, 268})
        EXPECT_EQ(PixelOf(image, x, middle), property.border) << x;
    for (int x : {89, 189, 270, 300, 330})
        EXPECT_NE(PixelOf(image, x, middle), property.border) << x;
    // Kept to show later that hovering leaves the area right of the last column alone.
    const Color plainMiddle = PixelOf(image, 330, middle);

    // The event goes straight to the header's handler, so the test doesn't depend on where the
    // real pointer is.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(120, middle));
    move.SetEventObject(header);
    header->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(list->GetHeaderHoverPoint(), wxPoint(120, middle));
    image = olvex::test::CaptureWindow(header);
    // x 150 lies in the same column as the mouse at 120, the one from 90 to 190; x 40 lies in the
    // first column.
    const Color hot = PixelOf(image, 150, middle);
    EXPECT_NE(hot, PixelOf(image, 40, middle)) << "only the column under the mouse is hot";
    EXPECT_EQ(PixelOf(image, 330, middle), plainMiddle);

    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(header);
    header->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(list->GetHeaderHoverPoint(), wxPoint(-1, -1));
}

TEST_F(ThemedList, ClassicBringsBackTheListsOwnColoursAndFont)
{
    const ThemePropertyListCtrl& property = list->GetListProperty();
    EXPECT_EQ(ColorFromWxColour(list->GetBackgroundColour()), property.background);
    EXPECT_EQ(ColorFromWxColour(list->GetTextColour()), property.text);
    // Classic comes twice, so the second pass has to undo what Slate set and not merely find
    // untouched defaults.
    for (const char* theme : {"Classic", "Slate", "Classic"}) {
        Select(theme);
        if (IsSystemColorThemeActive()) {
            EXPECT_EQ(list->GetBackgroundColour(), plain->GetBackgroundColour()) << theme;
            EXPECT_EQ(list->GetTextColour(), plain->GetTextColour()) << theme;
            EXPECT_EQ(list->GetFont(), plain->GetFont()) << theme;
        } else {
            EXPECT_EQ(ColorFromWxColour(list->GetBackgroundColour()), property.background) << theme;
        }
    }
}

TEST_F(ThemedList, AGridSwitchesToTheThemeFontAndLineHeights)
{
    // Made in two steps: the class name gives an empty object, and Create then gives it a window
    // and a parent, which owns it from there.
    auto* grid = dynamic_cast<qorGrid*>(wxCreateDynamicObject("qorGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->Create(frame.get(), wxID_ANY));
    grid->CreateGrid(2, 2);
    Select("Modern Light");
    wxClientDC dc(grid);
    dc.SetFont(grid->GetLabelFont());
    // Measured after Select, in the label font the theme has set: text 17 pixels high gives 22 for
    // the column labels and the rows alike.
    const int height = dc.GetTextExtent("Xy").y + 5;
    EXPECT_EQ(grid->GetColLabelSize(), height);
    EXPECT_EQ(grid->GetDefaultRowSize(), height);
    EXPECT_EQ(grid->GetDefaultGridLinePen().GetColour(), ToWxColour(grid->GetGridProperty().border));
}

}  // namespace
}  // namespace qorThemes
