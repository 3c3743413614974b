/*
 * Tests check and radio marks at two levels, with mnemonic text beside them. The drawing functions
 * paint on a Canvas whose pixels are then read back and compared with theme colours. The
 * MarkControls fixture puts real controls on a panel, sends them mouse and key events by hand and
 * records the notifications that reach the panel. The last tests create themed classes by name and
 * follow a control's background while Select changes the theme.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "QORThemes/wx/checkmarks.h"
#include "QORThemes/wx/markcontrolpaint.h"
#include "QORThemes/wx/mnemonictext.h"
#include "QORThemes/wx/qorcontrol.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "QORThemes/wx/themedrawing.h"
#include "tests/QORThemes/ThemeFixture.h"

namespace qorThemes {
namespace {

// Lets a unique_ptr hold a frame, since the toolkit wants top-level windows ended through Destroy
// and not through delete.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};
using Frame = std::unique_ptr<wxFrame, FrameDeleter>;

// A canvas to paint marks on, white unless told.
class Canvas {
public:
    // The bitmap stays selected from here until the first pixel is read, so a test can draw
    // through dc() at once.
    explicit Canvas(int width = 40, int height = 30, const wxColour& colour = *wxWHITE) : m_bitmap(width, height, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(wxBrush(colour));
        m_dc.Clear();
        m_dc.SetFont(*wxNORMAL_FONT);
    }
    wxDC& dc() { return m_dc; }
    // Reading a pixel takes the bitmap out of the DC, so finish all drawing before the first At or
    // Count.
    Color At(int x, int y)
    {
        Read();
        return Color(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }
    // Pixels of about this colour inside the rectangle.
    int Count(const Color& color, const wxRect& rect)
    {
        int count = 0;
        // GetBottom and GetRight name the last row and column inside the rectangle, so adding 1
        // makes these loops cover all of it.
        for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
            for (int x = rect.x; x < rect.GetRight() + 1; ++x)
                count += Near(At(x, y), color);
        return count;
    }

private:
    void Read()
    {
        if (m_dc.IsOk()) {
            // The bitmap is released before it is converted, because it should not be read while a
            // DC holds it. Later drawing no longer reaches it.
            m_dc.SelectObject(wxNullBitmap);
            m_image = m_bitmap.ConvertToImage();
        }
    }

    wxBitmap m_bitmap;
    // Declared after the bitmap so that it is destroyed first and lets go of the bitmap while that
    // still exists.
    wxMemoryDC m_dc;
    wxImage m_image;
};

TEST(CheckMarks, SquaresAreOddAndScaled)
{
    struct Case {
        MarkMetrics metrics;
        bool shrink;
        int size;
    };
    MarkMetrics twelve;
    // An even measure of 14 must come out as an odd square of 13.
    twelve.checkWidth = twelve.checkHeight = 14;
    const Case cases[] = {
        {MarkMetrics::ForScale(100), false, 11}, {MarkMetrics::ForScale(100), true, 9},
        {twelve, false, 13},                     {MarkMetrics::ForScale(150), false, 17},
        {MarkMetrics::ForScale(200), true, 19},
    };
    for (const Case& c : cases) {
        const wxRect m = GetCheckMarkRect(wxRect(5, 10, 40, 21), c.shrink, c.metrics);
        // The mark keeps the left edge and is centred in the height: a square of 11 in a height of
        // 21 starts 5 lower, at y 15.
        EXPECT_EQ(m, wxRect(5, 10 + (21 - c.size) / 2, c.size, c.size)) << c.metrics.scale << " " << c.shrink;
    }
    // Here the spare height is odd and the half is dropped: (20 - 13) / 2 gives 3, and (20 - 9) /
    // 2 gives 5.
    EXPECT_EQ(GetRadioMarkRect(wxRect(0, 0, 40, 20), false, 100), wxRect(0, 3, 13, 13));
    EXPECT_EQ(GetRadioMarkRect(wxRect(0, 0, 40, 20), true, 100), wxRect(0, 5, 9, 9));
    // Circles are not forced to an odd size: 13 doubles to 26.
    EXPECT_EQ(GetRadioMarkRect(wxRect(0, 0, 40, 20), false, 200).width, 26);
}

using MarkPainting = BuiltInThemes;

TEST_F(MarkPainting, CheckMarksInThemeAndDesktopColours)
{
    const MarkMetrics metrics = MarkMetrics::ForScale(100);
    const ThemePropertyCheckbox slate;
    const Color background(96, 96, 96);
    Canvas enabled, disabled, tick(40, 30, *wxBLACK);
    // An 11-pixel mark in a height of 15 leaves 4 spare, so it starts at y 2. The pixel checks
    // below count from this rectangle.
    const wxRect m = DrawCheckMark(background, enabled.dc(), wxRect(2, 0, 30, 15), slate, CHECK_BOX_AND_TICK, true,
                                   false, metrics);
    DrawCheckMark(background, disabled.dc(), wxRect(2, 0, 30, 15), slate, CHECK_BOX_ONLY, false, false, metrics);
    DrawCheckMark(background, tick.dc(), wxRect(2, 0, 30, 15), slate, CHECK_TICK_ONLY, true, false, metrics);
    ASSERT_EQ(m, wxRect(2, 2, 11, 11));

    // Five pixels down the left side is the middle of the 11-pixel outline, away from the corners.
    EXPECT_EQ(enabled.At(m.x, m.y + 5), slate.border);
    EXPECT_EQ(enabled.At(m.x + 1, m.y + 1), slate.markBackground);
    const wxRect inside = wxRect(m).Deflate(1);
    EXPECT_GT(enabled.Count(slate.markText, inside), 8) << "the tick";
    EXPECT_EQ(disabled.At(m.x, m.y + 5), MakeDisabledColor(background, slate.border));
    // The inside is 9 by 9, and all 81 pixels must have the faded background, so even a trace of a
    // tick fails.
    EXPECT_EQ(disabled.Count(MakeDisabledColor(background, slate.markBackground), inside), inside.width * inside.height)
        << "no tick";
    EXPECT_EQ(tick.At(m.x, m.y + 5), Color(0, 0, 0)) << "tick only: no box";
    // The tick must cover as many pixels on bare black as it does in a box, so leaving out the box
    // does not change its shape.
    EXPECT_EQ(tick.Count(slate.markText, inside), enabled.Count(slate.markText, inside));

    Select("Classic");
    Canvas desktop;
    // The Slate colours are still passed in, but under Classic the mark must come out black on
    // white, so the current theme decides and not the argument.
    DrawCheckMark(background, desktop.dc(), wxRect(2, 0, 30, 15), slate, CHECK_BOX_AND_TICK, true, false, metrics);
    EXPECT_EQ(desktop.At(m.x, m.y + 5), Color(0, 0, 0));
    EXPECT_EQ(desktop.At(m.x + 1, m.y + 1), Color(255, 255, 255));
    EXPECT_GT(desktop.Count(Color(0, 0, 0), wxRect(m).Deflate(1)), 8) << "a black tick";
}

TEST_F(MarkPainting, RadioMarksAndMenuDots)
{
    const ThemePropertyRadioButton slate;
    Canvas button, menu;
    const wxRect b = DrawRadioMark(button.dc(), wxRect(0, 0, 30, 15), slate, true, false, 100);
    const wxRect dot = DrawRadioMark(menu.dc(), wxRect(0, 0, 30, 15), slate, true, true, 100);
    ASSERT_EQ(b, wxRect(0, 1, 13, 13));
    // The middle of a 13-pixel circle is 6 in from its corner; the 9-pixel menu dot below has its
    // middle at 4.
    EXPECT_EQ(button.At(b.x + 6, b.y + 6), slate.markText) << "the dot";
    EXPECT_GT(button.Count(slate.markBackground, b), 8) << "between dot and outline";
    EXPECT_EQ(button.At(0, 0), Color(255, 255, 255)) << "a circle, not a square";
    EXPECT_EQ(menu.At(dot.x + 4, dot.y + 4), Color(0, 0, 0)) << "a black dot";
    // The top middle of the square is where an outline would pass, so white there means that none
    // was drawn.
    EXPECT_EQ(menu.At(dot.x + 4, dot.y), Color(255, 255, 255)) << "no circle in menus";
    EXPECT_EQ(menu.Count(slate.markBackground, dot), 0);
}

TEST(MnemonicText, TheMarkedLetterIsUnderlinedWithoutTheAmpersand)
{
    EXPECT_EQ(StripMnemonics("File &contents"), "File contents");
    // A doubled ampersand is removed as well and leaves the two spaces that stood around it.
    EXPECT_EQ(StripMnemonics("Fish && Chips"), "Fish  Chips");
    // Both canvases get the same words, one with the marked letter, so any pixel that differs
    // belongs to the underline.
    Canvas marked(120, 30), plain(120, 30);
    DrawTextWithMnemonic(marked.dc(), "File &contents", wxPoint(0, 0), *wxBLACK);
    DrawTextWithMnemonic(plain.dc(), "File contents", wxPoint(0, 0), *wxBLACK);
    // The line lies at 90 percent of the text height, so a height of 20 would put it at y 18.
    // These measurements need the DC and therefore come before the first At.
    const int lineY = marked.dc().GetTextExtent("File contents").y * 90 / 100;
    const int start = marked.dc().GetTextExtent("File ").x;
    const int letter = marked.dc().GetTextExtent("c").x;
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (marked.At(x, y) != plain.At(x, y)) {
                ++differing;
                EXPECT_EQ(y, lineY) << x;
                EXPECT_GE(x, start);
                EXPECT_LE(x, start + letter + 1);
            }
    EXPECT_GT(differing, 0) << "the line is drawn";
}

// Gives each test a frame with a grey panel and a fresh event list. The base fixture is set up
// before any control exists and torn down after the frame is given up.
class MarkControls : public BuiltInThemes {
protected:
    void SetUp() override
    {
        BuiltInThemes::SetUp();
        frame.reset(new wxFrame(nullptr, wxID_ANY, "marks"));
        panel = new wxPanel(frame.get());
        panel->SetBackgroundColour(wxColour(96, 96, 96));
        // Command events travel up to the parent, so the panel sees them. Identifier and value
        // share one number: box 7 gives 71 when checked and 70 when cleared.
        panel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { events.push_back(event.GetId() * 10 + event.GetInt()); });
        panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { events.push_back(event.GetId()); });
    }
    void TearDown() override
    {
        frame.reset();
        BuiltInThemes::TearDown();
    }
    // Sends only the button release, straight to the window's handler, so the result is there when
    // the call returns.
    static void Click(wxWindow* window)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(wxPoint(2, 2));
        up.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(up);
    }
    static void PressSpace(wxWindow* window)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_SPACE;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }

    Frame frame;
    // Belongs to the frame, as do the controls placed on it, so tests create them with new and
    // never delete them.
    wxPanel* panel = nullptr;
    std::vector<int> events;
};

TEST_F(MarkControls, CheckBoxesToggleByClickAndSpace)
{
    auto* box = new qorCheckBox(panel, 7, "Match &case");
    // Reading through the base class shows that code which knows only wxCheckBox sees the same
    // value.
    wxCheckBox* asToolkit = box;
    EXPECT_EQ(box->GetName(), "check");
    EXPECT_FALSE(asToolkit->GetValue());
    Click(box);
    EXPECT_TRUE(asToolkit->IsChecked());
    PressSpace(box);
    EXPECT_FALSE(box->GetValue());
    box->SetValue(true);
    EXPECT_EQ(box->Get3StateValue(), wxCHK_CHECKED);
    box->Disable();
    // These events bypass the toolkit's own filtering of input, so the control itself has to
    // refuse them while disabled.
    Click(box);
    PressSpace(box);
    EXPECT_TRUE(box->GetValue()) << "a disabled box ignores the user";
    EXPECT_EQ(events, (std::vector<int>{71, 70})) << "SetValue sends no event";
    const wxSize best = box->GetBestSize();
    EXPECT_GT(best.x, 13);
    EXPECT_GE(best.y, 13);
}

TEST_F(MarkControls, RadioGroupsClearOnlyTheirOwnButtons)
{
    auto* a1 = new qorRadioButton(panel, 1, "A1", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* a2 = new qorRadioButton(panel, 2, "A2");
    new wxPanel(panel);  // other children do not end a group
    auto* a3 = new qorRadioButton(panel, 3, "A3");
    auto* b1 = new qorRadioButton(panel, 4, "B1", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* b2 = new qorRadioButton(panel, 5, "B2");
    EXPECT_EQ(a1->GetName(), "radioButton");
    // Values set by code send no event, which is why 1 and 4 are missing from the list checked
    // below.
    a1->SetValue(true);
    b1->SetValue(true);
    // Clearing a1 from a3 means walking back past a2 and the plain panel to the button that opened
    // the group.
    Click(a3);
    EXPECT_FALSE(a1->GetValue());
    EXPECT_TRUE(a3->GetValue());
    EXPECT_TRUE(b1->GetValue()) << "the second group keeps its value";
    PressSpace(b2);
    EXPECT_FALSE(b1->GetValue());
    EXPECT_TRUE(b2->GetValue());
    EXPECT_TRUE(a3->GetValue());
    Click(b2);
    EXPECT_EQ(events, (std::vector<int>{3, 5})) << "a checked button sends no second event";
    // Setting a value by code clears the rest of the group just as a click does.
    a2->SetValue(true);
    EXPECT_FALSE(a3->GetValue());

    qorRadioButton orphan;
    orphan.SetValue(true);
    EXPECT_TRUE(orphan.GetValue()) << "no parent: only its own value";
}

TEST_F(MarkControls, FacesFollowThemeStateAndFocus)
{
    auto* box = new qorCheckBox(panel, 7, "Files");
    box->SetSize(box->GetBestSize());
    const ThemePropertyCheckbox& property = *static_cast<ThemePropertyCheckbox*>(box->GetThemeProperty());
    // Paints one face on its own canvas and returns three samples: the mark's border, the top
    // right corner where the focus frame runs, and a point just inside that frame.
    const auto paint = [&](bool enabled) {
        MarkControlFace face = ReadMarkControlFace(box, true, false);
        // State and focus colour are set by hand, so the result depends neither on the real window
        // focus nor on the desktop's colours.
        face.enabled = enabled;
        face.focus = wxColour(255, 0, 0);
        Canvas canvas(face.client.width, face.client.height);
        canvas.dc().SetFont(box->GetFont());
        PaintCheckBox(canvas.dc(), face, property);
        // The mark starts one pixel in from the left, so the samples must be taken from the same
        // shifted rectangle.
        const wxRect m = GetCheckMarkRect(wxRect(1, 0, face.client.width, face.client.height), false);
        return std::make_tuple(canvas.At(m.x, m.y + 5), canvas.At(face.client.width - 1, 0),
                               canvas.At(face.client.width - 2, face.client.height / 2));
    };
    const Color background(96, 96, 96);
    const auto [border, focus, inside] = paint(true);
    EXPECT_EQ(border, property.border);
    EXPECT_TRUE(Near(focus, Color(255, 0, 0))) << focus.ToString();
    EXPECT_EQ(inside, background) << "the parent's background";
    EXPECT_EQ(std::get<0>(paint(false)), MakeDisabledColor(background, property.border));

    EXPECT_FALSE(ReadMarkControlFace(box, false, false).focus) << "no focus";
}

TEST_F(BuiltInThemes, ThemedClassesAreMadeByName)
{
    // Later themed classes add their names here.
    const struct {
        const char* name;
        const char* base;
    } classes[] = {
        {"qorControl", "wxControl"},
        {"qorCheckBox", "wxCheckBox"},
        {"qorRadioButton", "wxRadioButton"},
        {"qorAuiMDIParentFrame", "wxAuiMDIParentFrame"},
        {"qorAuiMDIChildFrame", "wxAuiMDIChildFrame"},
    };
    for (const auto& c : classes) {
        // Creation by name works only for classes registered with the toolkit's type information
        // and a default constructor. These objects never become real windows, so a plain delete is
        // enough.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->GetClassInfo()->IsKindOf(wxClassInfo::FindClass(c.base))) << c.name;
        EXPECT_NE(dynamic_cast<ThemableControl*>(object.get()), nullptr) << c.name;
    }
}

TEST_F(BuiltInThemes, AControlGetsItsOwnBackgroundBackUnderDesktopColours)
{
    Frame frame(new wxFrame(nullptr, wxID_ANY, "control"));
    auto* control = new qorControl(0, frame.get(), wxID_ANY);
    // Noted before any switch, as this is the colour that Classic has to bring back.
    const wxColour own = control->GetBackgroundColour();
    const std::size_t registered = CountRegisteredControls();
    Select("Glitch");
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(0x40, 0x40, 0x40));
    Select("Classic");
    EXPECT_EQ(control->GetBackgroundColour(), own);
    // A second theme follows to show that the saved colour was not replaced by one that a theme
    // had set.
    Select("Slate");
    Select("Classic");
    EXPECT_EQ(control->GetBackgroundColour(), own) << "the colour from before the first theme";
    control->Destroy();
    // The count was taken with the control already registered, so destroying it must lower the
    // count by exactly one.
    EXPECT_EQ(CountRegisteredControls(), registered - 1);
}

}  // namespace
}  // namespace qorThemes
