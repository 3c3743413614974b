/*
 * Draws dock parts into small bitmaps and compares pixels, and also checks metrics, fonts, cloning
 * and the art's behaviour under the desktop's own colours. The fixture puts a theme in force,
 * creates the art and gives its parts colours that differ, so that a pixel tells which part
 * painted it. A drawing test selects a canvas into a memory DC, calls one draw method, lets go of
 * the DC and then reads the canvas. Pixels that stay (255, 0, 255) were not painted. The metric
 * tests need no fixture and compare with what the toolkit's art returns.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "QORThemes/wx/qordockart.h"
#include "tests/QORThemes/ArtFixtures.h"

namespace qorThemes {
namespace {

// Dock art under a colour theme, with colours that tell its parts apart.
class DockArt : public ::testing::Test {
protected:
    // Most gradients get the same colour at both ends, so that a part is one flat colour and its
    // pixels can be compared exactly. The pane divider is the exception: its run from black to
    // white shows the direction of a sash.
    DockArt()
    {
        ThemePropertyDockArt& colours = Colours();
        colours.captionBackground.Set(Rgb(0, 0, 200), Rgb(0, 0, 200));
        colours.captionText = Rgb(255, 255, 255);
        colours.captionButton = Rgb(255, 255, 0);
        colours.captionButtonHighlight = Rgb(0, 200, 0);
        colours.captionButtonMousedown = Rgb(200, 0, 0);
        colours.toolbarBackground.Set(Rgb(10, 10, 10), Rgb(10, 10, 10));
        colours.gripper = Rgb(250, 0, 0);
        colours.gripperShadow = Rgb(0, 250, 0);
        colours.paneDivider.Set(Rgb(0, 0, 0), Rgb(255, 255, 255));
        colours.applicationBackground = Rgb(30, 60, 90);
    }
    // The cast holds as long as the art's theme property is a ThemePropertyDockArt; nothing checks
    // it at run time.
    ThemePropertyDockArt& Colours() { return *static_cast<ThemePropertyDockArt*>(art.GetThemeProperty()); }

    // Declared before the art, so the theme is in force when the art is constructed and is
    // destroyed after it.
    CurrentTheme theme{"Modern Light"};
    qorDockArt art;
    wxAuiPaneInfo pane;
};

TEST(DockArtMetrics, SashIsHalvedPaneBorderIsNoneOthersScale)
{
    wxAuiDefaultDockArt toolkit;
    qorDockArt art;
    struct Case {
        int percent;
        int id;
        int expected;
    };
    const int sash = toolkit.GetMetric(wxAUI_DOCKART_SASH_SIZE);
    const int caption = toolkit.GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int button = toolkit.GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
    // The sash is halved before it is scaled, and the order shows with an odd size: a toolkit sash
    // of 5 would be 2 at 100 % and 4 at 200 %, not 5. The toolkit's own numbers are the base, so
    // the test does not depend on their values.
    for (const Case& c : {Case{100, wxAUI_DOCKART_SASH_SIZE, sash / 2}, Case{200, wxAUI_DOCKART_SASH_SIZE, sash / 2 * 2},
                          Case{100, wxAUI_DOCKART_PANE_BORDER_SIZE, 0}, Case{200, wxAUI_DOCKART_PANE_BORDER_SIZE, 0},
                          Case{100, wxAUI_DOCKART_CAPTION_SIZE, caption},
                          Case{200, wxAUI_DOCKART_CAPTION_SIZE, caption * 2},
                          Case{150, wxAUI_DOCKART_PANE_BUTTON_SIZE, button * 3 / 2}}) {
        // Lives for one pass of the loop, so each row is measured at its own scale.
        ScreenScale scale(c.percent);
        EXPECT_EQ(art.GetMetric(c.id), c.expected) << "metric " << c.id << " at " << c.percent << " %";
    }
    art.SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 5);
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE), 0) << "panes never get a border";
}

TEST(DockArtMetrics, ButtonSquareHasAnOddSide)
{
    struct Case {
        wxRect button;
        wxRect square;
    };
    // The side is the shorter one of the button, made odd by taking off one pixel if needed, and
    // half the spare room rounded up goes before it. For 16 x 14 the side is 13, the left offset
    // (16 - 13 + 1) / 2 = 2 and the top offset (14 - 13 + 1) / 2 = 1. A width of zero gives an
    // empty square, not a negative side.
    for (const Case& c : {Case{{10, 20, 16, 14}, {12, 21, 13, 13}}, Case{{0, 0, 15, 15}, {0, 0, 15, 15}},
                          Case{{0, 0, 14, 20}, {1, 4, 13, 13}}, Case{{5, 5, 0, 14}, {5, 12, 0, 0}}})
        EXPECT_EQ(qorDockArt::ButtonSquare(c.button), c.square) << c.button.x << "," << c.button.width;
}

TEST_F(DockArt, HoveredCloseButtonFillsItsOddSquareOverTheCaption)
{
    Canvas canvas(40, 30);
    {
        // The inner block ends the DC's life, which releases the bitmap before the canvas is read.
        wxMemoryDC dc(canvas.Bitmap());
        art.DrawPaneButton(dc, nullptr, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_HOVER, wxRect(10, 5, 16, 14), pane);
    }
    canvas.Read();
    const wxColour hover(0, 200, 0);
    // The 16 x 14 button at (10, 5) gives a square over columns 12 to 24 and rows 6 to 18, and the
    // pixels just outside must stay untouched.
    EXPECT_EQ(canvas.Pixel(12, 6), hover) << "the square starts at (x + 2, y + 1)";
    EXPECT_EQ(canvas.Pixel(24, 18), hover) << "the square is 13 pixels wide and high";
    EXPECT_EQ(canvas.Pixel(11, 6), wxColour(255, 0, 255)) << "nothing is drawn left of the square";
    EXPECT_EQ(canvas.Pixel(25, 18), wxColour(255, 0, 255));
    EXPECT_EQ(canvas.Pixel(12, 5), wxColour(255, 0, 255));
    // The cross runs corner to corner of the glyph square in the middle.
    EXPECT_TRUE(Near(canvas.Pixel(18, 12), wxColour(255, 255, 0))) << "the cross's middle: " << canvas.Pixel(18, 12);
}

TEST_F(DockArt, ButtonStatesAndKinds)
{
    struct Case {
        int button;
        int state;
        bool maximized;
        wxColour corner;  // at the square's first pixel
        wxColour probe;   // at `at`
        wxPoint at;
    };
    const wxColour untouched(255, 0, 255);
    const wxColour caption(0, 0, 200);
    const wxColour glyph(255, 255, 0);
    // A 15-pixel square at (0, 0): glyph squares inset by 4 (3 for pins).
    const std::vector<Case> cases = {
        {wxAUI_BUTTON_MAXIMIZE_RESTORE, wxAUI_BUTTON_STATE_HOVER, false, untouched, untouched, {7, 7}},
        {wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_PRESSED, false, wxColour(200, 0, 0), glyph, {7, 7}},
        {wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, false, caption, caption, {7, 5}},
        {wxAUI_BUTTON_CUSTOM1, wxAUI_BUTTON_STATE_NORMAL, false, caption, glyph, {7, 9}},
        {wxAUI_BUTTON_CUSTOM1, wxAUI_BUTTON_STATE_NORMAL, false, caption, caption, {5, 5}},
        {wxAUI_BUTTON_CUSTOM1, wxAUI_BUTTON_STATE_NORMAL, true, caption, glyph, {7, 5}},
        {wxAUI_BUTTON_CUSTOM1, wxAUI_BUTTON_STATE_NORMAL, true, caption, caption, {5, 9}},
        {wxAUI_BUTTON_PIN, wxAUI_BUTTON_STATE_NORMAL, false, caption, glyph, {7, 10}},
        {wxAUI_BUTTON_MINIMIZE, wxAUI_BUTTON_STATE_HOVER, false, wxColour(0, 200, 0), wxColour(0, 200, 0), {7, 7}},
    };
    for (const Case& c : cases) {
        Canvas canvas(15, 15);
        // The pane is shared by the rows, so the flag is set on every pass, to false as well as to
        // true.
        pane.SetFlag(wxAuiPaneInfo::optionMaximized, c.maximized);
        {
            wxMemoryDC dc(canvas.Bitmap());
            art.DrawPaneButton(dc, nullptr, c.button, c.state, wxRect(0, 0, 15, 15), pane);
        }
        canvas.Read();
        EXPECT_EQ(canvas.Pixel(0, 0), c.corner) << "button " << c.button << " state " << c.state;
        EXPECT_TRUE(Near(canvas.Pixel(c.at.x, c.at.y), c.probe))
            << "button " << c.button << " maximized " << c.maximized << ": " << canvas.Pixel(c.at.x, c.at.y);
    }
}

TEST_F(DockArt, CaptionTextKeepsClearOfThePaneButtons)
{
    pane.CloseButton(true).PinButton(true).SetFlag(wxAuiPaneInfo::buttonCustom1, true);
    const wxRect rect(0, 0, 200, 18);
    Canvas canvas(rect.width, rect.height);
    wxMemoryDC dc(canvas.Bitmap());
    const int room = art.CaptionTextWidth(dc, rect, pane);
    // Text extents depend on the font in the DC, so the caption font must be selected before half
    // an X is measured.
    dc.SetFont(art.GetFont(wxAUI_DOCKART_CAPTION_FONT));
    const int halfX = dc.GetTextExtent("X").x / 2;
    const int button = wxAuiDefaultDockArt().GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE);
    // The text begins half an X in, and three buttons and 5 more pixels are kept free at the
    // right. With a half X of 4 and buttons of 14 that would leave 200 - 4 - 42 - 5 = 149 pixels,
    // columns 4 to 152.
    EXPECT_EQ(room, 200 - halfX - 3 * button - 5);

    // 80 letters are far wider than the room, so the caption has to be chopped for the test to
    // pass.
    art.DrawCaption(dc, nullptr, wxString('W', 80), rect, pane);
    dc.SelectObject(wxNullBitmap);
    canvas.Read();
    bool textShown = false;
    bool textBeyond = false;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            // Only the caption's flat background is expected besides the text, so a pixel of
            // another colour counts as text.
            const bool text = canvas.Pixel(x, y) != wxColour(0, 0, 200);
            textShown |= text && x < halfX + room;
            textBeyond |= text && (x >= halfX + room || x < halfX);
        }
    EXPECT_TRUE(textShown);
    EXPECT_FALSE(textBeyond) << "the text stays in its room";
}

TEST(ChopText, ShortensToTheWidthWithAnEllipsis)
{
    Canvas canvas(10, 10);
    wxMemoryDC dc(canvas.Bitmap());
    dc.SetFont(*wxNORMAL_FONT);
    const wxString text = "Find in files results";
    const int full = dc.GetTextExtent(text).x;
    EXPECT_EQ(ChopText(dc, text, full), text);
    const wxString chopped = ChopText(dc, text, full / 2);
    EXPECT_TRUE(chopped.EndsWith("...")) << chopped;
    EXPECT_LE(dc.GetTextExtent(chopped).x, full / 2);
    EXPECT_TRUE(text.StartsWith(chopped.Left(chopped.length() - 3)));
    // The ellipsis is the shortest result for text that does not fit: it is returned even where it
    // is itself wider than the width asked for.
    EXPECT_EQ(ChopText(dc, text, 1), "...");
    EXPECT_EQ(ChopText(dc, "", 0), "");
}

TEST_F(DockArt, GripperDotsSashAndBackground)
{
    Canvas canvas(10, 40);
    {
        wxMemoryDC dc(canvas.Bitmap());
        art.DrawGripper(dc, nullptr, wxRect(0, 0, 10, 40), pane);
    }
    canvas.Read();
    std::set<int> gripperRows;
    std::set<int> shadowRows;
    for (int y = 0; y < 40; ++y) {
        if (canvas.Pixel(4, y) == wxColour(250, 0, 0))
            gripperRows.insert(y);
        if (canvas.Pixel(5, y) == wxColour(0, 250, 0))
            shadowRows.insert(y);
    }
    // Seven dots fit in a height of 40: the next would be at row 41. A shadow lies one pixel right
    // of and one below its dot, which is why it is looked for in column 5.
    EXPECT_EQ(gripperRows, (std::set<int>{6, 11, 16, 21, 26, 31, 36})) << "a dot every 5 pixels";
    EXPECT_EQ(shadowRows, (std::set<int>{7, 12, 17, 22, 27, 32, 37})) << "each with its shadow";
    EXPECT_EQ(canvas.Pixel(0, 0), wxColour(10, 10, 10)) << "over the toolbar gradient";

    // Moves the gripper to the top of the pane, which turns the row of dots from downwards to
    // sideways.
    pane.GripperTop(true);
    Canvas top(40, 10);
    {
        wxMemoryDC dc(top.Bitmap());
        art.DrawGripper(dc, nullptr, wxRect(0, 0, 40, 10), pane);
    }
    top.Read();
    std::set<int> gripperColumns;
    for (int x = 0; x < 40; ++x)
        if (top.Pixel(x, 4) == wxColour(250, 0, 0))
            gripperColumns.insert(x);
    EXPECT_EQ(gripperColumns, (std::set<int>{5, 9, 13, 17, 21, 25, 29, 33})) << "a dot every 4 pixels";

    Canvas sash(50, 50);
    {
        wxMemoryDC dc(sash.Bitmap());
        // The four drawings share one canvas in bands of their own: rows 0 to 19, 20 to 39, 40 to
        // 44 and 45 to 49.
        art.DrawSash(dc, nullptr, wxVERTICAL, wxRect(0, 0, 50, 20));
        art.DrawSash(dc, nullptr, wxHORIZONTAL, wxRect(0, 20, 50, 20));
        art.DrawBackground(dc, nullptr, wxHORIZONTAL, wxRect(0, 40, 50, 5));
        art.DrawBorder(dc, nullptr, wxRect(0, 45, 50, 5), pane);
    }
    sash.Read();
    EXPECT_LT(sash.Pixel(0, 10).Red(), 20) << "a vertical sash starts dark at the left";
    EXPECT_GT(sash.Pixel(49, 10).Red(), 235);
    // Over 20 rows the gradient changes by about 13 a row, so one row below the top is near 242;
    // the limits of 235 and 20 leave room for rounding.
    EXPECT_GT(sash.Pixel(25, 21).Red(), 235) << "a horizontal sash ends light at the top";
    EXPECT_LT(sash.Pixel(25, 39).Red(), 20);
    EXPECT_EQ(sash.Pixel(10, 42), wxColour(30, 60, 90));
    EXPECT_EQ(sash.Pixel(10, 47), wxColour(255, 0, 255)) << "no border";
}

TEST_F(DockArt, FontsAndCloneFollowTheTheme)
{
    wxFont bold = *wxNORMAL_FONT;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    art.SetFont(wxAUI_DOCKART_CAPTION_FONT, bold);
    EXPECT_EQ(art.GetFont(wxAUI_DOCKART_CAPTION_FONT), bold);
    art.SetCustomButtonImage(wxAUI_BUTTON_CUSTOM1, 0, wxBitmap(8, 8));
    // The caller owns the clone. The cast proves that it is the themed class and not the
    // toolkit's, and the checks after it that it is registered by itself and took over font and
    // picture.
    std::unique_ptr<wxAuiDockArt> clone(art.Clone());
    auto* themed = dynamic_cast<qorDockArt*>(clone.get());
    ASSERT_NE(themed, nullptr);
    EXPECT_TRUE(themed->IsRegistered());
    EXPECT_EQ(themed->GetFont(wxAUI_DOCKART_CAPTION_FONT), bold);
    EXPECT_TRUE(themed->GetCustomButtonImage(wxAUI_BUTTON_CUSTOM1, 0).IsOk());
}

TEST(DockArtClassic, CustomButtonsKeepTheirPicturesOthersAreTheToolkits)
{
    // No theme may be in force here, since the test is about the path that hands the work to the
    // toolkit's art.
    ASSERT_TRUE(IsSystemColorThemeActive());
    qorDockArt art;
    wxAuiPaneInfo pane;
    wxBitmap picture(7, 7, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
    }
    art.SetCustomButtonImage(wxAUI_BUTTON_CUSTOM1, 1, picture);
    Canvas canvas(15, 15);
    {
        wxMemoryDC dc(canvas.Bitmap());
        art.DrawPaneButton(dc, nullptr, wxAUI_BUTTON_CUSTOM1, wxAUI_BUTTON_STATE_HOVER, wxRect(0, 0, 15, 15), pane);
    }
    EXPECT_EQ(canvas.At(7, 7), *wxGREEN) << "the hot picture";
    wxFont bold = *wxNORMAL_FONT;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    art.SetFont(wxAUI_DOCKART_CAPTION_FONT, bold);
    // The qualified call goes past the override and reads the font stored in the base class, so it
    // shows that SetFont passes the font on.
    EXPECT_EQ(art.wxAuiDefaultDockArt::GetFont(wxAUI_DOCKART_CAPTION_FONT), bold) << "the toolkit's font";
}

}  // namespace
}  // namespace qorThemes
