/*
 * Tests how the themed toolbar art paints and measures, and how the native toolbars are created
 * and registered. The fixture builds a toolbar with one tool and gives the art's colour properties
 * easily told values, so a single pixel shows which property was used. The drawing tests paint
 * into an off-screen canvas, release the drawing context, read the pixels back and compare chosen
 * points. The size test compares the art with the toolkit's default art at 150 % scale.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include "QORThemes/wx/qorauitoolbar.h"
#include "QORThemes/wx/qormaintoolbar.h"
#include "QORThemes/wx/qortoolbar.h"
#include "QORThemes/wx/qortoolbarart.h"
#include "tests/QORThemes/ArtFixtures.h"

namespace qorThemes {
namespace {

wxBitmap SolidBitmap(int size, const wxColour& colour)
{
    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

// A toolbar with one tool, whose art the tests draw with.
class ToolBarArt : public ::testing::Test {
protected:
    // The theme member is declared before the frame and toolbar, so Modern Light is current by the
    // time the toolbar and its art are built. The pointers are initialised in declaration order
    // too, since each one needs the one before it.
    ToolBarArt()
        : frame(new wxFrame(nullptr, wxID_ANY, "Tools")), toolbar(new qorAuiToolBar(frame, wxID_ANY)),
          art(dynamic_cast<qorToolBarArt*>(toolbar->GetArtProvider()))
    {
        // The normal picture is green and the disabled one red, so the pixel at the middle of a
        // drawn button tells which of the two was used.
        toolbar->AddTool(30098, "Find", SolidBitmap(16, *wxGREEN), SolidBitmap(16, *wxRED), wxITEM_NORMAL, "", "",
                          nullptr);
        toolbar->Realize();
        ThemePropertyToolBarArt& colours = *static_cast<ThemePropertyToolBarArt*>(art->GetThemeProperty());
        colours.borderToggle = Rgb(100, 0, 0);
        colours.checkedBackgroundToggle = Rgb(0, 0, 100);
        colours.borderHighlight = Rgb(0, 100, 0);
        colours.backgroundHighlight = Rgb(0, 100, 100);
        colours.checkedBackgroundHighlight = Rgb(100, 100, 0);
        colours.gripper = Rgb(250, 0, 0);
        colours.gripperShadow = Rgb(0, 250, 0);
        colours.separator = Rgb(9, 9, 9);
        // Both values of each pair are equal, so the button's background is one flat colour and
        // can be checked at a single point.
        colours.customizeButton.Set(Rgb(0, 0, 50), Rgb(0, 0, 50));
        colours.customizeButtonHighlight.Set(Rgb(0, 50, 0), Rgb(0, 50, 0));
        colours.customizeButtonIcon = Rgb(255, 255, 255);
    }
    ~ToolBarArt() override { frame->Destroy(); }
    wxAuiToolBarItem& Tool() { return *toolbar->FindTool(30098); }

    CurrentTheme theme{"Modern Light"};
    wxFrame* frame;
    qorAuiToolBar* toolbar;
    qorToolBarArt* art;
};

TEST_F(ToolBarArt, ToolStatesPaintTheirBackgroundAndPicture)
{
    ASSERT_NE(art, nullptr);
    const wxColour toggle(0, 0, 100);
    struct Case {
        int state;
        wxColour inside;
        wxColour picture;
    };
    // Magenta is the colour an untouched canvas shows, so the last case says that a disabled tool
    // gets no hover background, only its disabled picture. A checked tool under the pointer keeps
    // the toggle colour, lightened to 110 %, and does not take the hover colour.
    for (const Case& c :
         {Case{wxAUI_BUTTON_STATE_CHECKED, toggle, *wxGREEN},
          Case{wxAUI_BUTTON_STATE_CHECKED | wxAUI_BUTTON_STATE_HOVER, toggle.ChangeLightness(110), *wxGREEN},
          Case{wxAUI_BUTTON_STATE_HOVER, wxColour(0, 100, 100), *wxGREEN},
          Case{wxAUI_BUTTON_STATE_PRESSED, wxColour(100, 100, 0), *wxGREEN},
          Case{wxAUI_BUTTON_STATE_DISABLED | wxAUI_BUTTON_STATE_HOVER, wxColour(255, 0, 255), *wxRED}}) {
        Tool().SetState(c.state);
        Canvas canvas(30, 30);
        {
            // The inner block ends the drawing context, and with it the bitmap's selection, before
            // the canvas reads the pixels.
            wxMemoryDC dc(canvas.Bitmap());
            art->DrawButton(dc, toolbar, Tool(), wxRect(0, 0, 30, 30));
        }
        canvas.Read();
        // A 16 pixel picture centred in 30 covers 7 to 22, so (2, 2) shows bare background and
        // (15, 15) the picture.
        EXPECT_EQ(canvas.Pixel(2, 2), c.inside) << "state " << c.state;
        EXPECT_EQ(canvas.Pixel(15, 15), c.picture) << "state " << c.state;
    }
}

TEST_F(ToolBarArt, GripperDotsSeparatorAndOverflow)
{
    for (const bool vertical : {false, true}) {
        art->SetFlags(vertical ? wxAUI_TB_VERTICAL : 0);
        const wxRect rect = vertical ? wxRect(0, 0, 30, 10) : wxRect(0, 0, 10, 30);
        Canvas canvas(rect.width, rect.height);
        {
            wxMemoryDC dc(canvas.Bitmap());
            art->DrawGripper(dc, toolbar, rect);
        }
        canvas.Read();
        std::set<int> dots;
        // Walks the gripper's long side at offset 3 and collects where dots begin. They are 5
        // pixels apart on a horizontal toolbar and 4 apart on a vertical one.
        for (int i = 0; i < 30; ++i)
            if (canvas.Pixel(vertical ? i : 3, vertical ? 3 : i) == wxColour(250, 0, 0))
                dots.insert(i);
        const std::set<int> expected = vertical ? std::set<int>{6, 10, 14, 18, 22} : std::set<int>{7, 12, 17, 22};
        EXPECT_EQ(dots, expected);
        // One pixel right of and below a dot: the dot at (3, 7) has its shadow at (4, 8), and on a
        // vertical toolbar the dot at (6, 3) has it at (7, 4).
        EXPECT_EQ(canvas.Pixel(vertical ? 7 : 4, vertical ? 4 : 8), wxColour(0, 250, 0)) << "shadow below right";

        Canvas separator(10, 10);
        {
            wxMemoryDC dc(separator.Bitmap());
            art->DrawSeparator(dc, toolbar, wxRect(0, 0, 10, 10));
        }
        separator.Read();
        // The separator runs through offset 4 to the edge of its rectangle and is one pixel thick
        // on the side tested: offset 5 is still the canvas colour. It lies across the toolbar, so
        // the axes swap when the toolbar is vertical.
        EXPECT_EQ(separator.Pixel(4, 4), wxColour(9, 9, 9));
        EXPECT_EQ(separator.Pixel(vertical ? 0 : 4, vertical ? 4 : 0), wxColour(9, 9, 9));
        EXPECT_EQ(separator.Pixel(vertical ? 4 : 5, vertical ? 5 : 4), wxColour(255, 0, 255));
    }

    // With the library gone the system colour theme counts as active. The overflow button must
    // still use the colours set on the art.
    ThemeLibrary::Done();
    ASSERT_TRUE(IsSystemColorThemeActive());
    for (const int state : {0, static_cast<int>(wxAUI_BUTTON_STATE_HOVER)}) {
        Canvas overflow(16, 24);
        {
            wxMemoryDC dc(overflow.Bitmap());
            art->DrawOverflowButton(dc, toolbar, wxRect(0, 0, 16, 24), state);
        }
        overflow.Read();
        EXPECT_EQ(overflow.Pixel(0, 0), state ? wxColour(0, 50, 0) : wxColour(0, 0, 50)) << "themed under Classic";
        // A downward triangle of side 9 × 16 / 20 = 7 centred in the button:
        // rows 9 to 15.
        EXPECT_EQ(overflow.Pixel(7, 10), *wxWHITE);
        EXPECT_EQ(overflow.Pixel(7, 17), wxColour(state ? wxColour(0, 50, 0) : wxColour(0, 0, 50)));
    }
    // Starts the library again as the fixture had it, so the code that runs after this test does
    // not meet a closed one.
    ThemeLibrary::Init(2);
    ThemeLibrary::Get()->InitDefaultThemes("Modern Light");
}

TEST_F(ToolBarArt, LabelsWiderThanTheToolAreLeftOut)
{
    art->SetFlags(wxAUI_TB_TEXT);
    art->SetTextOrientation(wxAUI_TBTOOL_TEXT_BOTTOM);
    Tool().SetLabel("A label far wider than its tool");
    Tool().SetState(0);
    ThemePropertyToolBarArt& colours = *static_cast<ThemePropertyToolBarArt*>(art->GetThemeProperty());
    colours.topLevelText = Rgb(0, 0, 0);
    // The same label is drawn into 20 and then 400 pixels. Text is black on a white canvas, so one
    // pixel that is not white proves that something was drawn.
    for (const int width : {20, 400}) {
        Canvas canvas(width, 40, *wxWHITE);
        {
            wxMemoryDC dc(canvas.Bitmap());
            art->DrawControlLabel(dc, toolbar, Tool(), wxRect(0, 0, width, 40));
        }
        canvas.Read();
        bool drawn = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < width; ++x)
                drawn |= canvas.Pixel(x, y) != *wxWHITE;
        EXPECT_EQ(drawn, width == 400) << width;
    }
}

TEST_F(ToolBarArt, SizesScaleWithTheScreen)
{
    wxAuiDefaultToolBarArt toolkit;
    wxMemoryDC dc;
    // Measured before the scale is raised, as the 100 % size that the themed art has to multiply.
    const wxSize base = toolkit.GetToolSize(dc, toolbar, Tool());
    ScreenScale scale(150);
    EXPECT_EQ(art->GetToolSize(dc, toolbar, Tool()), wxSize(base.x * 150 / 100, base.y * 150 / 100));
    EXPECT_EQ(art->GetElementSize(wxAUI_TBART_GRIPPER_SIZE), toolkit.GetElementSize(wxAUI_TBART_GRIPPER_SIZE) * 3 / 2);
    // A tool of 23 × 22 at 100 % is 34 × 33 at 150 %.
    toolbar->AddTool(30099, "Duplicates", wxBitmap(23, 22, 24));
    wxAuiToolBarItem& wide = *toolbar->FindTool(30099);
    // The toolkit's art ignores the scale and reports the bitmap's own size. The themed art
    // multiplies and drops the fraction: 23 × 150 / 100 = 34.5 becomes 34.
    ASSERT_EQ(toolkit.GetToolSize(dc, toolbar, wide), wxSize(23, 22));
    EXPECT_EQ(art->GetToolSize(dc, toolbar, wide), wxSize(34, 33));
}

TEST(NativeToolBars, AreMadeByClassNameAndRegistered)
{
    // Named here so that the linker keeps their class records; the volatile
    // store keeps an optimised build from folding the reference away.
    const wxClassInfo* volatile kept = wxCLASSINFO(qorMainToolBar);
    ASSERT_NE(kept, nullptr);
    for (const char* name : {"qorMainToolBar", "qorToolBar"}) {
        // Objects made by name are only default constructed and have no native window yet, so
        // registration must already happen in the constructor.
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        auto* themed = dynamic_cast<ThemableControl*>(made.get());
        ASSERT_NE(themed, nullptr) << name;
        EXPECT_TRUE(themed->IsRegistered());
        EXPECT_NE(dynamic_cast<wxToolBar*>(made.get()), nullptr);
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Native");
    auto* bar = new qorToolBar;
    ASSERT_TRUE(bar->Create(frame, wxID_ANY));
    // Sends the destroy event by hand while the bar is still alive, so that IsRegistered can be
    // asked afterwards. The frame deletes the bar later.
    wxWindowDestroyEvent destroyed(bar);
    bar->ProcessWindowEvent(destroyed);
    EXPECT_FALSE(bar->IsRegistered());
    frame->Destroy();
}

TEST_F(ToolBarArt, ADisabledToolWithoutADisabledPictureShowsItsPictureFaded)
{
    toolbar->AddTool(30099, "Duplicates", SolidBitmap(16, *wxBLUE), "Duplicates");
    wxAuiToolBarItem& tool = *toolbar->FindTool(30099);
    tool.SetState(wxAUI_BUTTON_STATE_DISABLED);
    Canvas canvas(30, 30);
    {
        wxMemoryDC dc(canvas.Bitmap());
        art->DrawButton(dc, toolbar, tool, wxRect(0, 0, 30, 30));
    }
    canvas.Read();
    // Fading blue (0, 0, 255) toward white raises red and green and leaves blue at 255, so these
    // two channels tell a faded picture from a plain one.
    const Pixel shown = canvas.Pixel(15, 15);
    EXPECT_NE(shown, Pixel(wxColour(255, 0, 255))) << "an empty slot";
    EXPECT_EQ(shown.blue, 255) << shown;
    EXPECT_GT(shown.red, 0) << "faded toward white: " << shown;
}

}  // namespace
}  // namespace qorThemes
