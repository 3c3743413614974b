/*
 * Paints scroll bar parts through the custom draw hook and checks the pixels against the colours
 * of a default scroll bar property. PartPicture builds a request as the scroll bar would send it,
 * hands it to ThemableControl::MSWOnScrollbarNotify and keeps the result as an image. The tests
 * then probe the thumb, page areas, corner and arrow buttons in the part's own coordinates. The
 * last test calls the hook directly, to pin down which requests it takes and which it leaves.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "QORThemes/scrollbarpaint.h"
#include "QORThemes/themablecontrol.h"
#include "tests/QORThemes/ThemeFixture.h"

namespace qorThemes {
namespace {

// Paints through the bar's request and reads the pixels back.
class PartPicture {
public:
    PartPicture(int item, int state, int bar, const wxSize& size, const ThemePropertyScrollBar& property)
        : m_bitmap(size.x + 4, size.y + 4, 24)
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // Code and drawStage keep their defaults, which the hook must accept as a request to paint
        // one part.
        ScrollBarCustomDraw request;
        request.dc = &dc;
        request.rect = wxRect(wxPoint(2, 2), size);
        request.item = item;
        request.state = state;
        request.bar = bar;
        long result = 0;
        handled = ThemableControl::MSWOnScrollbarNotify(property, &request, &result);
        // A constructor cannot use the ASSERT macros, which return from the function, so the
        // result is checked with EXPECT and handled is kept for the test.
        EXPECT_EQ(result, CDRF_SKIPDEFAULT);
        // The bitmap has to leave the DC before it is converted to an image.
        dc.SelectObject(wxNullBitmap);
        m_image = m_bitmap.ConvertToImage();
    }
    // In the part's own coordinates.
    Color At(int x, int y) const
    {
        return Color(m_image.GetRed(x + 2, y + 2), m_image.GetGreen(x + 2, y + 2), m_image.GetBlue(x + 2, y + 2));
    }
    // The first and last column (or row) along a line that is not the
    // background.
    std::pair<int, int> Extent(const Color& background, int fixed, bool alongX, int length) const
    {
        // Both stay -1 when the whole line is background. Gaps between the first and the last hit
        // are not noticed.
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i)
            if ((alongX ? At(i, fixed) : At(fixed, i)) != background) {
                if (first < 0)
                    first = i;
                last = i;
            }
        return {first, last};
    }

    bool handled = false;

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

using ScrollBarPaint = BuiltInThemes;

TEST_F(ScrollBarPaint, TheThumbIsARoundedBarInsideItsPart)
{
    // The expected columns and rows hold at 100 % only, because the insets follow the screen
    // scale.
    SetDpiScalePercentOverride(100);
    const ThemePropertyScrollBar property;
    const PartPicture thumb(SB_PART_THUMB, 0, SB_BAR_VERTICAL, wxSize(17, 100), property);
    ASSERT_TRUE(thumb.handled);
    // 3 across and 1 along, then one less: 10 x 97 from (3, 1).
    EXPECT_EQ(thumb.Extent(property.background, 50, true, 17), std::make_pair(3, 12));
    EXPECT_EQ(thumb.Extent(property.background, 8, false, 100), std::make_pair(1, 97));
    EXPECT_EQ(thumb.At(8, 50), property.knob);
    EXPECT_EQ(thumb.At(3, 1), property.background) << "a rounded corner";
    EXPECT_EQ(thumb.At(0, 50), property.background);
    EXPECT_EQ(thumb.At(16, 50), property.background);

    const PartPicture hot(SB_PART_THUMB, SB_STATE_HOT, SB_BAR_HORIZONTAL, wxSize(100, 17), property);
    EXPECT_EQ(hot.Extent(property.background, 8, true, 100), std::make_pair(1, 97));
    EXPECT_EQ(hot.Extent(property.background, 50, false, 17), std::make_pair(3, 12));
    EXPECT_EQ(hot.At(50, 8), property.knobHighlighted);

    // The same insets leave 7 - 6 - 1 = 0 across and 2 - 2 - 1 = -1 along, so there is no thumb to
    // draw and the background must remain.
    const PartPicture tiny(SB_PART_THUMB, 0, SB_BAR_VERTICAL, wxSize(7, 2), property);
    EXPECT_EQ(tiny.At(3, 1), property.background) << "too small to draw";
}

TEST_F(ScrollBarPaint, PageAreasAndTheCornerAreBackgroundOnly)
{
    const ThemePropertyScrollBar property;
    for (const int item : {SB_PART_PAGE_UP, SB_PART_PAGE_DOWN, SB_PART_CORNER})
        for (const int state : {0, SB_STATE_PRESSED}) {
            const PartPicture part(item, state, 2, wxSize(17, 17), property);
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 17; ++x)
                    ASSERT_EQ(part.At(x, y), property.background) << item << " " << state << " " << x << "," << y;
        }
}

TEST_F(ScrollBarPaint, ArrowCapsFollowTheThemeAndTheirGlyphsStayBlack)
{
    const ThemePropertyScrollBar property;
    const PartPicture up(SB_PART_LINE_UP, 0, SB_BAR_VERTICAL, wxSize(17, 17), property);
    const PartPicture disabled(SB_PART_LINE_DOWN, SB_STATE_DISABLED, SB_BAR_VERTICAL, wxSize(17, 17), property);
    const PartPicture left(SB_PART_LINE_UP, SB_STATE_PRESSED, SB_BAR_HORIZONTAL, wxSize(17, 17), property);
    // The cap near the track, the glyph in the middle.
    EXPECT_TRUE(Near(up.At(8, 13), property.knob));
    EXPECT_EQ(up.At(8, 8), Color(0, 0, 0));
    EXPECT_EQ(up.At(8, 0), property.background);
    // Disabled blends the knob 127 / 255 of the way to the background, while the glyph keeps its
    // full black.
    EXPECT_TRUE(Near(disabled.At(8, 3), property.knob.Blend(property.background, 127)))
        << "half-way to the background";
    EXPECT_EQ(disabled.At(8, 8), Color(0, 0, 0));
    EXPECT_TRUE(Near(left.At(13, 8), property.knobHighlighted));
    EXPECT_EQ(left.At(8, 8), Color(0, 0, 0));
}

TEST(ScrollBarNotify, OtherRequestsAreLeftToTheToolkit)
{
    const ThemePropertyScrollBar property;
    long result = 0;
    EXPECT_FALSE(ThemableControl::MSWOnScrollbarNotify(property, nullptr, &result));
    ScrollBarCustomDraw request;
    // A code other than the custom draw one must be refused before the stage matters.
    request.code = -12;
    EXPECT_FALSE(ThemableControl::MSWOnScrollbarNotify(property, &request, &result));
    request.code = NM_COOLSB_CUSTOMDRAW;
    request.drawStage = CDDS_PREPAINT;
    EXPECT_TRUE(ThemableControl::MSWOnScrollbarNotify(property, &request, &result));
    EXPECT_EQ(result, CDRF_SKIPDEFAULT) << "ask for every part";
    // The code is still the accepted one, so the stage alone is the reason for the refusal.
    request.drawStage = 2;
    EXPECT_FALSE(ThemableControl::MSWOnScrollbarNotify(property, &request, &result));
}

}  // namespace
}  // namespace qorThemes
