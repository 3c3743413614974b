/*
 * Checks the helpers that themed controls draw with: greyed colours and bitmaps, the colour to
 * blend into, fonts, shortened text and outlines. Most tests pass values in and compare exact
 * results. The blending test builds a small tree of windows to see which parents are passed over,
 * and the outline test draws into a bitmap and reads single pixels back.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {
namespace {

// `Destroy()` lets the toolkit delete the frame when it is ready, and the frame takes its child
// windows with it. No test here looks at the windows afterwards.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};
using Frame = std::unique_ptr<wxFrame, FrameDeleter>;

TEST(ThemeDrawing, DisabledColoursMoveTowardTheBackground)
{
    struct Case {
        Color background, color, expected;
    };
    // Each channel goes a quarter of the way from the background to the colour, with the step cut
    // to a whole number. A distance of 255 gives a step of 63, so black moves up to 63 and white
    // moves down to 192.
    const Case cases[] = {
        {Color(0, 0, 0), Color(255, 255, 255), Color(63, 63, 63)},
        {Color(255, 255, 255), Color(0, 0, 0), Color(192, 192, 192)},
        {Color(100, 100, 100), Color(100, 100, 100), Color(100, 100, 100)},
        {Color(255, 0, 0), Color(0, 0, 255), Color(192, 0, 63)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeDisabledColor(c.background, c.color), c.expected) << c.color.ToString();

    ThemeGradient gradient;
    gradient.start = Color(255, 255, 255);
    gradient.finish = Color(0, 0, 0);
    // Both ends are greyed on their own against the same background: white becomes 63 on black,
    // while black is already there and stays.
    const ThemeGradient disabled = MakeDisabledGradient(Color(0, 0, 0), gradient);
    EXPECT_EQ(disabled.start, Color(63, 63, 63));
    EXPECT_EQ(disabled.finish, Color(0, 0, 0));
    EXPECT_EQ(ColorFromWxColour(ToWxColour(Color(1, 2, 3))), Color(1, 2, 3));
}

TEST(ThemeDrawing, TheBlendingColourComesFromPastOutlinesAndStaticBoxes)
{
    Frame frame(new wxFrame(nullptr, wxID_ANY, "parents"));
    // The tree is frame, panel, then the red box and the combo outline; the button, the text
    // outline and `plain` sit in the box. The red must never come back as a result, because static
    // boxes are passed over.
    auto* panel = new wxPanel(frame.get());
    panel->SetBackgroundColour(wxColour(10, 20, 30));
    auto* box = new qorStaticBox(panel, wxID_ANY, "Box");
    box->SetBackgroundColour(wxColour(200, 0, 0));
    auto* inBox = new qorButton(box, wxID_ANY, "In box");
    auto* text = new qorTextCtrlOutlineContainer(box, wxID_ANY);
    auto* combo = new qorComboBoxOutlineContainer(panel, wxID_ANY);
    auto* plain = new wxPanel(box);

    EXPECT_EQ(GetParentBackgroundWxColour(inBox), wxColour(10, 20, 30));
    EXPECT_EQ(GetParentBackgroundWxColour(text->GetTextCtrl()), wxColour(10, 20, 30)) << "outline, then box";
    EXPECT_EQ(GetParentBackgroundColor(combo->GetComboBox()), Color(10, 20, 30));
    EXPECT_EQ(GetParentBackgroundWxColour(panel), frame->GetBackgroundColour()) << "the window itself is skipped";
    // An ordinary panel ends the search even inside a box, so the nearest parent's own colour is
    // returned.
    EXPECT_EQ(GetParentBackgroundWxColour(new wxPanel(plain)), plain->GetBackgroundColour());
    EXPECT_EQ(GetParentBackgroundWxColour(frame.get()), *wxBLACK) << "no parent";
    EXPECT_EQ(GetParentBackgroundWxColour(nullptr), *wxBLACK);
}

TEST(ThemeDrawing, ThemeFontsReadTheirFaceAsUtf8)
{
    ThemeFont font;
    // The space after the last escape matters: a hex escape takes in every hex digit that follows
    // it.
    font.face = "Caf\xC3\xA9 Sans";
    font.size = 0;
    EXPECT_EQ(MakeFont(font), *wxNORMAL_FONT) << "a face with size 0 is the default font";
    font.size = 11;
    font.bold = true;
    font.underline = true;
    const wxFont made = MakeFont(font);
    EXPECT_EQ(made.GetFaceName(), wxString::FromUTF8("Caf\xC3\xA9 Sans"));
    EXPECT_EQ(made.GetPointSize(), 11);
    EXPECT_EQ(made.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(made.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_TRUE(made.GetUnderlined());
    // The size is still 11 here, so a missing face alone is enough to get the default font.
    font.face.clear();
    EXPECT_EQ(MakeFont(font), *wxNORMAL_FONT);
}

TEST(ThemeDrawing, TextIsChoppedToTheLongestPrefixThatFits)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    // The font has to be set before `full` is measured, as every width below depends on it.
    dc.SetFont(*wxNORMAL_FONT);
    const wxString text = "Search results of the last hour";
    const int full = dc.GetTextExtent(text).x;
    EXPECT_EQ(ChopText(dc, text, full), text) << "fits exactly";
    EXPECT_EQ(ChopText(dc, "", 0), "");
    // The dots are returned even though they are themselves wider than 0.
    EXPECT_EQ(ChopText(dc, text, 0), "...") << "no prefix fits";
    // Widths depend on the installed font, so the result is checked by its properties and not by a
    // fixed text. `full - 1` is the tightest case, where the whole text misses by a single pixel.
    for (const int width : {full / 4, full / 2, full - 1}) {
        const wxString chopped = ChopText(dc, text, width);
        ASSERT_TRUE(chopped.EndsWith("...")) << width;
        const wxString prefix = chopped.Left(chopped.length() - 3);
        EXPECT_TRUE(text.StartsWith(prefix));
        EXPECT_LE(dc.GetTextExtent(chopped).x, width);
        // Together with the line above this pins down the longest prefix: it fits with its dots,
        // and one letter more does not.
        EXPECT_GT(dc.GetTextExtent(text.Left(prefix.length() + 1) + "...").x, width) << "one more letter is too long";
    }
}

TEST(ThemeDrawing, OutlinesAndGreyedBitmaps)
{
    wxBitmap bitmap(8, 6, 24);
    {
        // The inner block ends the memory DC, which releases the bitmap before it is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawRectOutline(dc, wxRect(1, 1, 5, 4), Color(255, 0, 0));
    }
    const wxImage image = bitmap.ConvertToImage();
    // A rectangle at 1,1 of size 5 by 4 covers x 1 to 5 and y 1 to 4, so its last corner is 5,4
    // and not 6,5.
    for (const wxPoint& p : {wxPoint(1, 1), wxPoint(5, 1), wxPoint(5, 4), wxPoint(1, 4), wxPoint(3, 1), wxPoint(1, 3)})
        EXPECT_EQ(wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)), *wxRED)
            << p.x << "," << p.y;
    // Three points lie just outside the outline, and 3,2 lies inside, where nothing may be filled.
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(6, 5), wxPoint(3, 2), wxPoint(6, 1)})
        EXPECT_EQ(wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)), *wxWHITE)
            << p.x << "," << p.y;

    EXPECT_FALSE(MakeDisabledBitmap(wxNullBitmap).IsOk());
    const wxImage grey = MakeDisabledBitmap(bitmap).ConvertToImage();
    // Each channel keeps 0.4 of its value and takes 0.6 of white: 0 becomes 153 and 255 stays 255.
    EXPECT_EQ(wxColour(grey.GetRed(3, 1), grey.GetGreen(3, 1), grey.GetBlue(3, 1)), wxColour(255, 153, 153))
        << "the toolkit's faded copy";
}

}  // namespace
}  // namespace qorThemes
