/*
 * Checks how themed panels, lines, splitters, labels and boxes choose their colours, and that the
 * themed classes can be made by name. Line and sash painting is tested through static paint
 * functions on a small bitmap, without creating the control. The fixture's frame carries the tests
 * that need real windows, where focus, enabling or a theme switch changes a colour that is then
 * read back. Expected values come from the current theme or from unthemed twins.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "QORThemes/theme.h"
#include "QORThemes/wx/qorgauge.h"
#include "QORThemes/wx/qorheaderctrlsimple.h"
#include "QORThemes/wx/qorlistctrl.h"
#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorpanelborderlistctrl.h"
#include "QORThemes/wx/qorsashlayoutwindow.h"
#include "QORThemes/wx/qorscrollbar.h"
#include "QORThemes/wx/qorsplitterwindow.h"
#include "QORThemes/wx/qorstaticbox.h"
#include "QORThemes/wx/qorstaticline.h"
#include "QORThemes/wx/qorstatictext.h"
#include "QORThemes/wx/themedrawing.h"
#include "tests/QORThemes/ThemeFixture.h"
#include "tests/QORThemes/WindowPixels.h"

namespace qorThemes {
namespace {

// `paint` on a black bitmap of `size`.
template <class Paint>
wxImage Drawn(const wxSize& size, Paint paint)
{
    // The black fill gives pixels that `paint` leaves alone a known colour. The bitmap leaves the
    // dc before it is converted, as its pixels can't be read reliably while selected.
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    paint(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

class ThemedPanels : public BuiltInThemes {
protected:
    void SetUp() override
    {
        BuiltInThemes::SetUp();
        frame.reset(new wxFrame(nullptr, wxID_ANY, "Panels", wxDefaultPosition, wxSize(400, 300)));
    }
    void TearDown() override
    {
        // The frame goes before the base fixture's TearDown, and the wait between them, whose
        // condition never holds, lets pending window events run.
        frame.reset();
        olvex::test::PumpWindowsUntil([] { return false; }, 50);
        BuiltInThemes::TearDown();
    }

    OwnedFrame frame;
};

TEST_F(ThemedPanels, AStaticLineDrawsItsLineAndTheParentBackgroundBelow)
{
    const Color line(255, 0, 0);
    const wxColour parent(0, 0, 255);
    // Paints a line control of the given height and 20 pixels wide; only the top row should have
    // the line's colour, whatever the height.
    const auto lineOf = [&](int height) {
        return Drawn(wxSize(20, height), [&](wxDC& dc) { qorStaticLine::Paint(dc, wxSize(20, height), line, parent); });
    };
    EXPECT_EQ(PixelOf(lineOf(1), 10, 0), line);
    const wxImage thick = lineOf(3);
    EXPECT_EQ(PixelOf(thick, 10, 0), line);
    EXPECT_EQ(PixelOf(thick, 10, 1), ColorFromWxColour(parent));
    EXPECT_EQ(PixelOf(thick, 10, 2), ColorFromWxColour(parent));
}

TEST_F(ThemedPanels, TheSashLineWidensWithTheScreenScale)
{
    ThemePropertySplitterWindow property;
    property.background = Color(0, 0, 255);
    property.divider = Color(255, 0, 0);
    const struct {
        // The width follows whole steps of 100 per cent: 150 still gives 1 pixel, and only 200
        // gives 2.
        int scale;
        int width;
    } cases[] = {{100, 1}, {150, 1}, {200, 2}};
    for (const auto& c : cases) {
        qorSplitterWindow::SashLook look;
        look.size = wxSize(60, 10);
        look.split = true;
        // The sash covers x 20 to 27. A quarter of its 8 pixels is 2, so the line starts at x 22
        // at each scale.
        look.position = 20;
        look.sashWidth = 8;
        look.scalePercent = c.scale;
        const wxImage image = Drawn(look.size, [&](wxDC& dc) { qorSplitterWindow::PaintSash(dc, look, property); });
        int width = 0;
        // Counts the divider's pixels along one row, which gives the line's width wherever it
        // lies.
        for (int x = 0; x < 60; ++x)
            width += PixelOf(image, x, 5) == property.divider;
        EXPECT_EQ(width, c.width) << c.scale;
        EXPECT_EQ(PixelOf(image, 5, 5), property.background) << c.scale;
        EXPECT_EQ(PixelOf(image, 22, 5), property.divider) << "a quarter of the sash in, at " << c.scale;
    }
    // Only the size is set; the look is otherwise left at its defaults, which stand for a window
    // that isn't split.
    qorSplitterWindow::SashLook whole;
    whole.size = wxSize(30, 10);
    const wxImage unsplit = Drawn(whole.size, [&](wxDC& dc) { qorSplitterWindow::PaintSash(dc, whole, property); });
    EXPECT_EQ(PixelOf(unsplit, 0, 5), property.background) << "no line without a second window";
}

TEST_F(ThemedPanels, TheBorderFrameTakesTheFocusColourOfItsOnlyChild)
{
    auto* border = new qorPanelBorderListCtrl(frame.get(), wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    auto* list = new qorListCtrl(0, border, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    border->SetListCtrl(list);
    frame->Show();
    frame->Raise();
    list->SetFocus();
    // Focus arrives through window events, so the test pumps them until the list has it and stops
    // here if it never does.
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return list->HasFocus(); }, 5000));
    const Theme* theme = GetCurrentThemeOrDefault();
    EXPECT_EQ(ColorFromWxColour(border->GetFrameColour()), theme->windowColors.focusRectangle.color);

    // A second child: the frame no longer tells the focus.
    new wxPanel(border, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    // The list was not told to give up the focus; the added sibling alone brings back the ordinary
    // border colour.
    EXPECT_EQ(ColorFromWxColour(border->GetFrameColour()), theme->windowColors.buttonBorder.color);
    EXPECT_EQ(ColorFromWxColour(border->GetBackgroundColour()), theme->windowColors.buttonBorder.color);
}

TEST_F(ThemedPanels, DisabledTextBlendsTowardItsParentAndComesBackAtOnce)
{
    auto* panel = new qorPanel(frame.get(), wxID_ANY);
    auto* text = new qorStaticText(panel, wxID_STATIC, "Find what:");
    auto* box = new qorStaticBox(panel, wxID_ANY, "Options");
    // The colour that disabled text and frames blend toward, read from the panel both controls sit
    // on.
    const Color parent = ColorFromWxColour(panel->GetBackgroundColour());
    // The casts give both controls the one type that the braced list needs.
    for (wxWindow* label : {static_cast<wxWindow*>(text), static_cast<wxWindow*>(box)}) {
        // Read while the label is enabled, so it serves twice: as the start of the blend and as
        // the exact colour that must return.
        const Color themed = ColorFromWxColour(label->GetForegroundColour());
        label->Enable(false);
        EXPECT_EQ(ColorFromWxColour(label->GetForegroundColour()), MakeDisabledColor(parent, themed));
        label->Enable(true);
        EXPECT_EQ(ColorFromWxColour(label->GetForegroundColour()), themed);
    }
    EXPECT_EQ(ColorFromWxColour(box->GetFrameColour()), GetCurrentThemeOrDefault()->windowColors.buttonBorder.color);
    // The loop left the box enabled, so this blend starts from the full border colour.
    box->Enable(false);
    EXPECT_EQ(ColorFromWxColour(box->GetFrameColour()),
              MakeDisabledColor(parent, GetCurrentThemeOrDefault()->windowColors.buttonBorder.color));
}

TEST_F(ThemedPanels, ClassicBringsBackEachControlsOwnColours)
{
    // Plain twins of each themed control show the toolkit's own colours.
    auto* plainPanel = new wxPanel(frame.get(), wxID_ANY);
    // Sits on the plain panel, so no themed parent can influence the colours it shows.
    auto* plainBox = new wxStaticBox(plainPanel, wxID_ANY, "Box");
    auto* panel = new qorPanel(frame.get(), wxID_ANY);
    auto* text = new qorStaticText(panel, wxID_STATIC, "Text");
    auto* box = new qorStaticBox(panel, wxID_ANY, "Box");
    EXPECT_NE(panel->GetBackgroundColour(), plainPanel->GetBackgroundColour()) << "Slate paints the panel";
    Select("Classic");
    EXPECT_EQ(panel->GetBackgroundColour(), plainPanel->GetBackgroundColour());
    EXPECT_EQ(text->GetForegroundColour(), wxStaticText::GetClassDefaultAttributes().colFg);
    EXPECT_EQ(box->GetForegroundColour(), plainBox->GetForegroundColour());
    // An invalid colour is the sign that the box has no frame colour of its own and leaves the
    // frame to the desktop.
    EXPECT_FALSE(box->GetFrameColour().IsOk()) << "the desktop's frame";
    // Going back shows that Classic did not detach the label from later theme changes.
    Select("Slate");
    EXPECT_EQ(ColorFromWxColour(text->GetForegroundColour()),
              GetCurrentThemeOrDefault()->windowColors.dockableWindowText.color);
}

// The grid is made by its name in the grid test (the toolkit's grid cannot
// be destroyed without its window).
TEST(ThemedClasses, EachIsMadeByItsClassName)
{
    // Pairs the name used for creation with the class information expected, so a name registered
    // for another class fails at IsKindOf.
    const struct {
        const char* name;
        const wxClassInfo* info;
    } classes[] = {{"qorListCtrl", wxCLASSINFO(qorListCtrl)},
                   {"qorHeaderCtrlSimple", wxCLASSINFO(qorHeaderCtrlSimple)},
                   {"qorPanel", wxCLASSINFO(qorPanel)},
                   {"qorPanelBorderListCtrl", wxCLASSINFO(qorPanelBorderListCtrl)},
                   {"qorStaticBox", wxCLASSINFO(qorStaticBox)},
                   {"qorStaticLine", wxCLASSINFO(qorStaticLine)},
                   {"qorStaticText", wxCLASSINFO(qorStaticText)},
                   {"qorSplitterWindow", wxCLASSINFO(qorSplitterWindow)},
                   {"qorSashLayoutWindow", wxCLASSINFO(qorSashLayoutWindow)},
                   {"qorGauge", wxCLASSINFO(qorGauge)},
                   {"qorScrollBar", wxCLASSINFO(qorScrollBar)}};
    for (const auto& c : classes) {
        const std::size_t before = CountRegisteredControls();
        wxObject* object = wxCreateDynamicObject(c.name);
        // wxCreateDynamicObject returns null for a name that no class is registered under.
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->IsKindOf(c.info)) << c.name;
        // The object is held as a wxObject, so this cast also proves that the class derives from
        // ThemableControl.
        EXPECT_NE(dynamic_cast<ThemableControl*>(object), nullptr) << c.name;
        // Create was never called, so there is no window or parent and a plain delete is enough.
        // The registry must then be back at its earlier count, with no entry for the dead object.
        delete object;
        EXPECT_EQ(CountRegisteredControls(), before) << c.name;
    }
}

}  // namespace
}  // namespace qorThemes
