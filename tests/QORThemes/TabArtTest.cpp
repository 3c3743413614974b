/*
 * Checks how the themed tab art measures, draws and clones itself, and how the notebook and the
 * window list menu use it. The fixture sets a theme, then creates the art and gives it flat,
 * distinct colours, so that outline, fill, text and arrows can be told apart by pixel. Tests that
 * depend on widths pass sizing information to the art first, because the fixed tab width and the
 * arrow's height come from it. The classic test runs without a theme, and the menu and notebook
 * tests create their own objects.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/wx/qortabart.h"
#include "tests/QORThemes/ArtFixtures.h"

namespace qorThemes {
namespace {

class TabArt : public ::testing::Test {
protected:
    TabArt()
    {
        ThemePropertyTabArt& colours = *static_cast<ThemePropertyTabArt*>(art.GetThemeProperty());
        colours.background.Set(Rgb(0, 0, 120), Rgb(0, 0, 120));
        colours.backgroundActive.Set(Rgb(0, 120, 0), Rgb(0, 120, 0));
        colours.borderAccent = Rgb(255, 0, 0);
        colours.text = Rgb(255, 255, 255);
        colours.textActive = Rgb(255, 255, 255);
        colours.button = Rgb(1, 2, 3);
        colours.controlButtons = Rgb(255, 255, 0);
        colours.controlButtonsBackgroundHighlight = Rgb(0, 255, 255);
        colours.controlButtonsBackgroundMousedown = Rgb(0, 128, 128);
    }

    // The order of these members counts: the art is built while the theme is in force and goes
    // before it.
    CurrentTheme theme{"Modern Light"};
    qorTabArt art{0};
    Canvas canvas{300, 40};
};

TEST_F(TabArt, CaptionsMeasureAsIfTheyHadTheModificationMark)
{
    wxMemoryDC dc(canvas.Bitmap());
    // Room for the mark is always reckoned in, so a tab does not change its width when its page
    // becomes modified. A caption that already ends in the mark does not get a second one.
    const wxSize plain = art.MeasureTabText(dc, "Results", nullptr);
    EXPECT_EQ(plain, art.MeasureTabText(dc, "Results*", nullptr));
    EXPECT_EQ(plain.x, dc.GetTextExtent("Results*").x);
    EXPECT_EQ(art.MeasureTabText(dc, "", nullptr).x, dc.GetTextExtent("XYj").x);
    // The height comes from a fixed sample text, so tabs are equally high whatever letters their
    // captions have.
    EXPECT_EQ(art.MeasureTabText(dc, "a", nullptr).y, dc.GetTextExtent("ABCDEFXj").y);
    const int widthWithMark = art.GetTabSize(dc, nullptr, "Results*", wxBitmapBundle(), false,
                                             wxAUI_BUTTON_STATE_HIDDEN, nullptr)
                                  .x;
    int extent = 0;
    EXPECT_EQ(art.GetTabSize(dc, nullptr, "Results", wxBitmapBundle(), false, wxAUI_BUTTON_STATE_HIDDEN, &extent).x,
              widthWithMark);
    EXPECT_EQ(extent, widthWithMark);
    // Without a bitmap and with the close button hidden, 16 pixels of padding are what is added to
    // the text.
    EXPECT_EQ(widthWithMark, plain.x + 16);
}

TEST_F(TabArt, FixedWidthTabsShareTheRowWithinBounds)
{
    art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
    struct Case {
        int width;
        size_t tabs;
        int expected;
    };
    // Four pixels come off the row before it is shared: (700 - 4) / 3 = 232 and (300 - 4) / 2 =
    // 148. Ten tabs would get 69 each, so the lower bound of 100 holds, and no tabs give 100
    // without a division by zero. One tab does not fill the row: it gets half of 696, which is
    // 348, in the wide row, and 220 in the narrow one.
    for (const Case& c : {Case{700, 3, 232}, Case{700, 10, 100}, Case{700, 0, 100}, Case{700, 1, 348},
                          Case{300, 1, 220}, Case{300, 2, 148}}) {
        art.SetSizingInfo(wxSize(c.width, 25), c.tabs);
        EXPECT_EQ(art.GetFixedTabWidth(), c.expected) << c.tabs << " tabs in " << c.width;
    }
    // The loop ended with a row of 300 and two tabs, so the sizing is set again before the tab is
    // measured. The long caption must not widen a fixed tab.
    art.SetSizingInfo(wxSize(700, 25), 3);
    wxMemoryDC dc(canvas.Bitmap());
    EXPECT_EQ(art.GetTabSize(dc, nullptr, "A very long caption indeed", wxBitmapBundle(), true, 0, nullptr).x, 232);
}

TEST_F(TabArt, OnlyInactiveTabsHaveAnOutline)
{
    wxAuiNotebookPage page;
    page.caption = "Results";
    for (const bool active : {false, true}) {
        page.active = active;
        // A new canvas for each state, since the outline of the inactive tab would otherwise still
        // be there when the active one is checked.
        Canvas tab(200, 40);
        wxRect tabRect;
        {
            wxMemoryDC dc(tab.Bitmap());
            int extent = 0;
            art.DrawTab(dc, nullptr, page, wxRect(0, 0, 200, 40), wxAUI_BUTTON_STATE_HIDDEN, &tabRect, nullptr,
                        &extent);
        }
        tab.Read();
        const int middle = tabRect.height / 2;
        const wxColour fill = active ? wxColour(0, 120, 0) : wxColour(0, 0, 120);
        // Compares two truths: the edge has the accent colour exactly when the tab is not active.
        EXPECT_EQ(tab.Pixel(0, middle) == wxColour(255, 0, 0), !active) << "active " << active;
        EXPECT_EQ(tab.Pixel(tabRect.GetRight(), middle) == wxColour(255, 0, 0), !active);
        EXPECT_EQ(tab.Pixel(1, 1), fill);
        EXPECT_EQ(tab.Pixel(tabRect.GetRight() + 1, middle), wxColour(255, 0, 255)) << "nothing beyond the tab";
    }
    wxFont bold = *wxNORMAL_FONT;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    art.SetSelectedFont(bold);
    EXPECT_EQ(art.GetSelectedFont().GetWeight(), wxFONTWEIGHT_NORMAL) << "the active tab is never bold";
}

TEST_F(TabArt, TextEndsWhereTheCloseButtonBegins)
{
    wxAuiNotebookPage page;
    page.caption = wxString('W', 40);
    page.active = true;
    art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
    // Gives tabs of (500 - 4) / 2 = 248 pixels, which 40 wide letters cannot fit into, so the
    // caption has to be chopped.
    art.SetSizingInfo(wxSize(500, 30), 2);
    wxRect tabRect;
    wxRect button;
    {
        wxMemoryDC dc(canvas.Bitmap());
        int extent = 0;
        art.DrawTab(dc, nullptr, page, wxRect(0, 0, 300, 40), wxAUI_BUTTON_STATE_NORMAL, &tabRect, &button, &extent);
    }
    canvas.Read();
    // The rectangle is filled in by DrawTab because the button's state is not hidden; the scans
    // below need it for their limits.
    ASSERT_FALSE(button.IsEmpty());
    EXPECT_GT(button.x, tabRect.x + tabRect.width / 2);
    bool textInside = false;
    bool textPast = false;
    for (int y = 0; y < tabRect.height; ++y)
        for (int x = 0; x < button.x - 1; ++x) {
            // The fixture gives white to the text and to no button, so a white pixel is text.
            const bool text = canvas.Pixel(x, y) == wxColour(255, 255, 255);
            textInside |= text;
        }
    // Looks at the strip between the button and the tab's right edge, where unchopped text would
    // come out again.
    for (int y = 0; y < tabRect.height; ++y)
        for (int x = button.GetRight() + 1; x < tabRect.GetRight(); ++x)
            textPast |= canvas.Pixel(x, y) == wxColour(255, 255, 255);
    EXPECT_TRUE(textInside);
    EXPECT_FALSE(textPast) << "the chopped caption stops before the button";
}

TEST_F(TabArt, ScrollArrowsAreOutlinesWhenDisabledAndLitWhenHovered)
{
    int arrow = 0;
    {
        wxMemoryDC dc(canvas.Bitmap());
        dc.SetFont(*wxNORMAL_FONT);
        // The arrow's size is twice the width of an A, measured in the font this test expects the
        // art to use.
        arrow = 2 * dc.GetTextExtent("A").x;
    }
    art.SetSizingInfo(wxSize(300, 30), 1);
    // Repeats the art's own layout to find a pixel inside the arrow. If an A is 8 wide, the arrow
    // is 16, its square is (0, 6, 16, 16), and the probe is at 5 + 4 - 1 = 8 in row 14.
    const int cy = 30 / 2 - 1;
    const int g = arrow / 4;
    const wxPoint inside(arrow / 3 + g - 1, cy);
    struct Case {
        int state;
        bool filled;
        wxColour background;
    };
    for (const Case& c : {Case{wxAUI_BUTTON_STATE_DISABLED, false, wxColour(255, 0, 255)},
                          Case{wxAUI_BUTTON_STATE_NORMAL, true, wxColour(255, 0, 255)},
                          Case{wxAUI_BUTTON_STATE_HOVER, true, wxColour(0, 255, 255)},
                          Case{wxAUI_BUTTON_STATE_PRESSED, true, wxColour(0, 128, 128)}}) {
        Canvas row(60, 30);
        wxRect drawn;
        {
            wxMemoryDC dc(row.Bitmap());
            art.DrawButton(dc, nullptr, wxRect(0, 0, 60, 30), wxAUI_BUTTON_LEFT, c.state, wxLEFT, &drawn);
        }
        row.Read();
        EXPECT_EQ(drawn, wxRect(0, cy - arrow / 2, arrow, arrow));
        EXPECT_EQ(row.Pixel(inside.x, inside.y) == wxColour(255, 255, 0), c.filled) << "state " << c.state;
        // A pixel on the top edge of the square, away from the arrow, shows the button's
        // background: untouched when disabled or normal, lit when hovered or pressed.
        EXPECT_EQ(row.Pixel(arrow / 6, cy - arrow / 2), c.background) << "state " << c.state;
    }
}

TEST_F(TabArt, IndentIsNoneUnderAThemeAndFiveUnderTheDesktopsColours)
{
    EXPECT_EQ(art.GetIndentSize(), 0);
    // Takes the theme library away while the art lives, so the art has to fall back to the
    // toolkit's indent.
    ThemeLibrary::Done();
    EXPECT_EQ(art.GetIndentSize(), 5);
    // The fixture's theme and art are destroyed after this, so the library is set up again with
    // the same theme first.
    ThemeLibrary::Init(2);
    ThemeLibrary::Get()->InitDefaultThemes("Modern Light");
}

TEST(TabArtClassic, TheToolkitsArtGetsTheNotebookStyle)
{
    ASSERT_TRUE(IsSystemColorThemeActive());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tabs");
    qorTabArt art(0);
    art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
    // Flags and sizing go to the themed art, and the test shows that they also reach the toolkit's
    // art, which does the measuring here.
    art.SetSizingInfo(wxSize(700, 25), 3, frame);
    Canvas canvas(10, 10);
    wxMemoryDC dc(canvas.Bitmap());
    const auto width = [&](const wxString& caption) {
        int extent = 0;
        return art.GetTabSize(dc, frame, caption, wxBitmapBundle(), false, wxAUI_BUTTON_STATE_HIDDEN, &extent).x;
    };
    EXPECT_EQ(width("A"), width("A much longer caption")) << "fixed-width tabs under the desktop's colours too";
    frame->Destroy();
}

TEST(TabArtMenu, WindowListNamesEachPageAndCaptureSwallowsTheCommand)
{
    wxAuiNotebookPageArray pages;
    wxAuiNotebookPage named;
    named.caption = "Results";
    wxAuiNotebookPage unnamed;
    pages.Add(named);
    pages.Add(unnamed);
    std::unique_ptr<wxMenu> menu(qorTabArt::MakeWindowListMenu(pages));
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), "Results");
    // Command ids are 1000 plus the page's index, so the chosen page can be worked out from the
    // id.
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 1000);
    // The page without a caption gets a blank, so its item still has a label and the positions go
    // on matching the pages.
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabel(), " ");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 1001);

    // Stands for the handler behind the capture and counts what gets through to it.
    struct Next : wxEvtHandler {
        bool ProcessEvent(wxEvent& /*event*/) override
        {
            ++seen;
            return true;
        }
        int seen = 0;
    } next;
    wxAuiCommandCapture capture;
    capture.SetNextHandler(&next);
    wxCommandEvent command(wxEVT_MENU, 1001);
    EXPECT_TRUE(capture.ProcessEvent(command));
    EXPECT_EQ(capture.GetCommandId(), 1001);
    EXPECT_EQ(next.seen, 0) << "the menu's command stops here";
    wxCommandEvent other(wxEVT_BUTTON, 5);
    capture.ProcessEvent(other);
    EXPECT_EQ(next.seen, 1);
    // Takes the chain apart before the two local handlers are destroyed.
    capture.SetNextHandler(nullptr);
}

TEST(TabArtNotebook, NotebookDrawsWithTheThemedArtAndBorderlessPanes)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tabs", wxDefaultPosition, wxSize(400, 300));
    auto* notebook = new qorAuiNotebook(2, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxAUI_NB_DEFAULT_STYLE | qorAUI_NB_EXTENDED_STYLE_1);
    notebook->AddPage(new wxPanel(notebook), "One");
    auto* art = dynamic_cast<qorTabArt*>(notebook->GetArtProvider());
    ASSERT_NE(art, nullptr);
    // The 2 given to the notebook's constructor has to arrive at the art, and must survive Clone
    // too.
    EXPECT_EQ(art->GetThemeStyle(), 2);
    std::unique_ptr<wxAuiTabArt> clone(art->Clone());
    auto* themedClone = dynamic_cast<qorTabArt*>(clone.get());
    ASSERT_NE(themedClone, nullptr);
    EXPECT_EQ(themedClone->GetThemeStyle(), 2);
    EXPECT_TRUE(themedClone->IsRegistered());
    // The notebook's inner manager needs the themed dock art as well; the toolkit's own would
    // leave a border around the panes.
    EXPECT_EQ(notebook->GetAuiManager().GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE), 0);
    EXPECT_TRUE(notebook->HasExtendedStyle(qorAUI_NB_EXTENDED_STYLE_1));
    frame->Destroy();
}

}  // namespace
}  // namespace qorThemes
