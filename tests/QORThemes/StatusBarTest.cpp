/*
 * Paints a themed status bar into a bitmap and looks for its background, separators and text, then
 * checks creation by class name and removal from the control registry. The frame exists to own the
 * bar and to lay out its fields; it is not shown, and painting is called directly instead of
 * through a paint event.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "QORThemes/wx/qorstatusbar.h"
#include "tests/QORThemes/ArtFixtures.h"
#include "tests/support/Screenshot.h"

namespace qorThemes {
namespace {

// A top-level window is given up with Destroy, which lets the toolkit finish its pending events,
// and not with delete.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

TEST(StatusBar, PaintsGradientTextAndSeparatorsFromTheSecondField)
{
    CurrentTheme theme("Slate");
    std::unique_ptr<wxFrame, FrameDeleter> frame(new wxFrame(nullptr, wxID_ANY, "Status", wxDefaultPosition,
                                                              wxSize(500, 200)));
    // The frame owns the bar, so the plain pointer is good only while the frame lives.
    auto* bar = new qorStatusBar(0, frame.get(), wxID_ANY, 0);
    frame->SetStatusBar(bar);
    EXPECT_EQ(bar->GetName(), "statusBar");
    bar->SetFieldsCount(3);
    bar->SetStatusText("WWWW", 0);
    bar->SetStatusText("", 1);
    bar->SetStatusText("WWWW", 2);
    // Lays out the bar in the frame, so that its client size and field rectangles are settled
    // before they are read.
    frame->SendSizeEvent();

    auto& colours = *static_cast<ThemePropertyStatusBar*>(bar->GetThemeProperty());
    // Equal ends make the gradient flat, so a pixel of another colour must be text or a separator.
    colours.background.Set(Rgb(0, 0, 100), Rgb(0, 0, 100));
    colours.separator = Rgb(255, 0, 0);
    colours.text = Rgb(255, 255, 255);
    const wxSize size = bar->GetClientSize();
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    Canvas canvas(size.x, size.y);
    {
        wxMemoryDC dc(canvas.Bitmap());
        bar->PaintThemed(dc, wxRect(size));
    }
    canvas.Read();
    wxRect fields[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(bar->GetFieldRect(i, fields[i]));
    const wxColour separator(255, 0, 0);
    const wxColour background(0, 0, 100);
    const int middle = fields[0].y + fields[0].height / 2;
    EXPECT_NE(canvas.Pixel(fields[0].x, middle), separator) << "no separator before the first field";
    EXPECT_EQ(canvas.Pixel(fields[1].x, fields[1].y), separator);
    EXPECT_EQ(canvas.Pixel(fields[1].x, fields[1].y + fields[1].height - 1), separator);
    EXPECT_EQ(canvas.Pixel(fields[2].x, middle), separator);
    EXPECT_EQ(canvas.Pixel(fields[1].x + 1, middle), background);
    // Text starts five pixels into its field.
    for (const int field : {0, 2}) {
        bool before = false;
        bool after = false;
        for (int y = fields[field].y; y < fields[field].GetBottom(); ++y) {
            // Column x itself may hold the separator, so the gap is x + 1 to x + 4. For a field at
            // 300, columns 301 to 304 must be background and some pixel in 305 to 311 must not be.
            for (int x = fields[field].x + 1; x < fields[field].x + 5; ++x)
                before |= canvas.Pixel(x, y) != background;
            for (int x = fields[field].x + 5; x < fields[field].x + 12; ++x)
                after |= canvas.Pixel(x, y) != background;
        }
        EXPECT_FALSE(before) << "field " << field;
        EXPECT_TRUE(after) << "field " << field;
    }

    EXPECT_TRUE(bar->IsRegistered());
    frame.reset();
}

TEST(StatusBar, IsMadeByClassNameAndLeavesTheRegistryWithItsWindow)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("qorStatusBar"));
    EXPECT_NE(dynamic_cast<qorStatusBar*>(made.get()), nullptr);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Status");
    auto* bar = new qorStatusBar(0, frame);
    // Taken after the bar was made, so it counts the bar. Comparing with it leaves room for other
    // registered controls.
    const std::size_t before = CountRegisteredControls();
    // The event is sent by hand, so the count can be checked while the bar still exists; the real
    // destruction begins afterwards.
    wxWindowDestroyEvent destroyed(bar);
    bar->ProcessWindowEvent(destroyed);
    EXPECT_EQ(CountRegisteredControls(), before - 1);
    frame->Destroy();
}

}  // namespace
}  // namespace qorThemes
