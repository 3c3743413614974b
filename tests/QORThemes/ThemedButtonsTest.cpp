/*
 * Tests the themed buttons, choices and fields, first as pixels and then as live controls. The
 * face tests call the paint functions on an off-screen Drawing and compare single pixels with the
 * colours of the property or theme. The ThemedFields tests put controls on a panel, send them
 * hand-made events and look at the command events that travel up to the panel. Focus and size
 * depend on the window manager, so tests that need them show the frame and pump events first. The
 * screenshot test borrows the fixture's static helpers to put controls into each state.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "QORThemes/wx/bnbitmapbutton.h"
#include "QORThemes/wx/buttonpaint.h"
#include "QORThemes/wx/choicepaint.h"
#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/fieldcolors.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "QORThemes/wx/qortogglebutton.h"
#include "QORThemes/wx/themedrawing.h"
#include "tests/QORThemes/ArtFixtures.h"
#include "tests/support/Screenshot.h"

namespace qorThemes {
namespace {

// A frame is given up through Destroy, which queues it for deletion, so events still pending for
// it do not reach freed memory.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};
using Frame = std::unique_ptr<wxFrame, FrameDeleter>;

Pixel Px(const Color& color)
{
    return ToWxColour(color);
}

// A canvas whose device context stays selected while drawing.
struct Drawing {
    // The default background is a magenta that the painters are not expected to use, so a pixel
    // still holding it was not drawn on.
    Drawing(int width, int height, const wxColour& background = wxColour(255, 0, 255)) : canvas(width, height, background)
    {
        dc.SelectObject(canvas.Bitmap());
        // Two drawings measure and draw text with the same font, so their extents and pixels can
        // be compared.
        dc.SetFont(*wxNORMAL_FONT);
    }
    // A bitmap should not be read while a device context has it selected, so it is released for
    // the read and selected again afterwards. Drawing can therefore go on after a pixel has been
    // looked at.
    Pixel At(int x, int y)
    {
        dc.SelectObject(wxNullBitmap);
        const Pixel pixel = canvas.At(x, y);
        dc.SelectObject(canvas.Bitmap());
        return pixel;
    }
    // The order of these two members matters: dc is destroyed first and lets go of the bitmap
    // while the canvas still exists.
    Canvas canvas;
    wxMemoryDC dc;
};

TEST(ButtonFaces, DisabledPressedAndFocusedFaces)
{
    CurrentTheme slate("Slate");
    const ThemePropertyButton property;
    const Color background = Rgb(200, 10, 10);
    const wxRect rect(0, 0, 40, 20);
    Drawing disabled(40, 20), pressed(40, 20), focused(40, 20);
    DrawButtonFace(background, property, disabled.dc, rect, BUTTON_DISABLED, BUTTON_FILL_AND_BORDER);
    // Both flags are set at once to show which one decides the border.
    DrawButtonFace(background, property, pressed.dc, rect, BUTTON_PRESSED | BUTTON_FOCUSED, BUTTON_FILL_AND_BORDER);
    DrawButtonFace(background, property, focused.dc, rect, BUTTON_FOCUSED, BUTTON_FILL_AND_BORDER);

    // The border is one pixel wide, so in a face 20 high rows 1 and 18 are the first and last rows
    // of the fill. They lie near the gradient's ends but need not match them exactly, hence the
    // tolerance of 12.
    const ThemeGradient blended = MakeDisabledGradient(background, property.background);
    EXPECT_EQ(disabled.At(0, 10), Px(property.border)) << "the plain border";
    EXPECT_EQ(disabled.At(39, 19), Px(property.border));
    EXPECT_TRUE(Near(disabled.At(20, 18), Px(blended.start), 12)) << "the start colour at the bottom";
    EXPECT_TRUE(Near(disabled.At(20, 1), Px(blended.finish), 12)) << "the finish colour at the top";
    EXPECT_EQ(pressed.At(0, 10), Px(property.borderClicked)) << "pressed wins over focused";
    EXPECT_TRUE(Near(pressed.At(20, 18), Px(property.backgroundChecked.start), 12));
    EXPECT_EQ(focused.At(20, 0), Px(GetCurrentThemeOrDefault()->windowColors.focusRectangle.color));

    Drawing border(40, 20);
    DrawButtonFace(background, property, border.dc, rect, 0, BUTTON_BORDER);
    EXPECT_EQ(border.At(20, 10), Pixel(wxColour(255, 0, 255))) << "border only: no fill";
}

TEST(ButtonFaces, LabelWithoutItsAmpersandAndTheLetterUnderlined)
{
    CurrentTheme slate("Slate");
    const ThemePropertyButton property;
    const wxRect rect(0, 0, 120, 30);
    Drawing marked(120, 30), plain(120, 30);
    DrawButtonLabel(Rgb(0, 0, 0), property, marked.dc, "&Save as", rect, 0);
    DrawButtonLabel(Rgb(0, 0, 0), property, plain.dc, "Save as", rect, 0);
    const wxSize text = plain.dc.GetTextExtent("Save as");
    const wxSize letter = plain.dc.GetTextExtent("S");
    // The label is centred in a rectangle taken as one pixel less each way, and the line lies at
    // 90 % of the letter's height. With a text 50 wide and 16 high, x is 59 - 25 = 34 and lineY is
    // 14 - 8 + 14 = 20. The S is the first letter, so its line starts at the label's left edge.
    const int x = 119 / 2 - text.x / 2;
    const int lineY = 29 / 2 - text.y / 2 + letter.y * 90 / 100;
    // The two drawings differ only by the underline, so comparing them finds the line without
    // knowing the shapes of the letters. Each differing pixel must lie in the one expected row and
    // under the S; a line one pixel short still passes.
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int px = 0; px < 120; ++px)
            if (marked.At(px, y) != plain.At(px, y)) {
                ++differing;
                EXPECT_EQ(y, lineY) << px;
                EXPECT_GE(px, x);
                EXPECT_LT(px, x + letter.x);
            }
    EXPECT_GE(differing, letter.x - 1) << "a line as wide as the letter";
}

TEST(ButtonFaces, UnthemedPictureButtonIsScaledRoundedAndGreyedWhenDisabled)
{
    // The picture is plain red, so that both the unchanged picture and its greyed copy can be told
    // apart from the face around them.
    wxBitmap picture(16, 16, 24);
    {
        // The device context has its own block so that it releases the picture before the buttons
        // use it.
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    const wxColour parent(255, 0, 255);
    Drawing normal(48, 48, parent), small(32, 32, parent);
    {
        // The scale holds until the end of this block. The normal button and the bnBitmapButton
        // are drawn at 150 %, the small one below at 100 %.
        ScreenScale scale(150);
        DrawRoundedBitmapButton(normal.dc, wxSize(48, 48), picture, false, true, parent);
        Frame frame(new wxFrame(nullptr, wxID_ANY, "button"));
        auto* button = new bnBitmapButton(frame.get(), wxID_ANY, picture, wxDefaultPosition, wxSize(32, 32));
        // The size asked for is scaled with the screen: 32 * 150 / 100 = 48.
        EXPECT_EQ(button->GetSize(), wxSize(48, 48));
        ASSERT_TRUE(button->GetDisabledPicture().IsOk());
        button->Disable();
        Drawing disabled(48, 48, parent);
        button->Draw(disabled.dc, wxRect(0, 0, 48, 48));
        // The picture keeps its 16 pixels here. Centred in 48 it would start at (48 - 16) / 2 =
        // 16; moved one to the right it covers columns 17 to 32, and columns 16 and 33 belong to
        // the face.
        const Pixel grey = disabled.At(24, 24);
        EXPECT_NE(grey, Pixel(*wxRED)) << "the greyed copy";
        EXPECT_EQ(disabled.At(17, 24), grey) << "one pixel right of centre";
        EXPECT_EQ(disabled.At(32, 24), grey);
        EXPECT_NE(disabled.At(16, 24), grey);
        EXPECT_NE(disabled.At(33, 24), grey);
        // The greyed copy is derived from the picture, so taking the picture away must take the
        // copy away too; otherwise a disabled button would go on showing the old one.
        button->SetBitmapLabel(wxNullBitmap);
        EXPECT_FALSE(button->GetDisabledPicture().IsOk()) << "made again with the picture";
    }
    DrawRoundedBitmapButton(small.dc, wxSize(32, 32), wxNullBitmap, false, true, parent);
    // The corner pixels show the parent's colour the more, the rounder the
    // corner.
    EXPECT_TRUE(Near(normal.At(1, 1), Pixel(parent), 8)) << "a rounded corner";
    // The parent's magenta has no green, so less green means that more of the parent shows
    // through. The rounder corner at 150 % must be lower by more than 20, which small differences
    // in smoothing do not reach.
    EXPECT_LT(normal.At(1, 2).green + 20, small.At(1, 2).green) << "radius 6 at 150 %, 4 at 100 %";
    EXPECT_LT(normal.At(2, 1).green + 20, small.At(2, 1).green);
    EXPECT_EQ(normal.At(20, 24), Pixel(*wxRED)) << "the picture";
}

TEST(ChoiceFaces, DropDownButtonArrowsKeepTheirMargins)
{
    ThemeGradient gradient;
    // Both ends are white, so the fill is flat and a pure red pixel can only come from an arrow.
    gradient.Set(Rgb(255, 255, 255), Rgb(255, 255, 255));
    Drawing button(15, 21);
    DrawDropDownButton(button.dc, wxRect(0, 0, 15, 21), gradient, Rgb(255, 0, 0), 100);
    // Red pixels are counted per row and per column, which gives the arrows' outline without
    // comparing a whole picture. Of 15 columns, margins of 4 on both sides leave 7, the width of
    // an arrow's base. The 21 rows split into 3 empty, 6 for the up arrow, 3 empty, 6 for the down
    // arrow and 3 empty.
    std::vector<int> rows(21), columns(15);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 15; ++x)
            if (button.At(x, y) == Pixel(*wxRED)) {
                ++rows[y];
                ++columns[x];
            }
    for (int x : {0, 1, 2, 3, 11, 12, 13, 14})
        EXPECT_EQ(columns[x], 0) << "side margin of 4, column " << x;
    for (int y : {0, 1, 2, 9, 10, 11, 18, 19, 20})
        EXPECT_EQ(rows[y], 0) << "3 at the edges and 2 about the middle, row " << y;
    for (int y : {3, 8, 12, 17})
        EXPECT_GT(rows[y], 0) << "row " << y;
    EXPECT_EQ(rows[3], 1) << "the up arrow's tip";
    EXPECT_EQ(rows[8], 7) << "the up arrow's base";
    EXPECT_EQ(rows[17], 1) << "the down arrow's tip";

    const ThemePropertyComboBox property;
    ChoiceFace face;
    face.client = wxRect(0, 0, 120, 30);
    Drawing choice(120, 30);
    // The result is the rectangle of the drop-down part at the right end: 120 - 15 = 105, or one
    // pixel further left when the last argument is true.
    EXPECT_EQ(DrawChoiceControl(choice.dc, property, face, true), wxRect(104, 0, 15, 30));
    EXPECT_EQ(DrawChoiceControl(choice.dc, property, face, false), wxRect(105, 0, 15, 30));
    // The width of the drop-down part follows the scale: 15 * 200 / 100 = 30.
    face.scale = 200;
    EXPECT_EQ(DrawChoiceControl(choice.dc, property, face, false).width, 30);

    const wxString text = "Western (windows-1252)";
    EXPECT_TRUE(ChopText(choice.dc, text, 60).EndsWith("..."));
    // Even where no letter fits, the dots are kept whole rather than cut or dropped.
    EXPECT_EQ(ChopText(choice.dc, text, 2), "...");
}

TEST(FieldColours, DisabledBlendsBothReadOnlyOnlyTheBackground)
{
    const Color back = Rgb(100, 100, 100), field = Rgb(255, 255, 255), text = Rgb(0, 0, 0);
    // The last two rows expect the same colours: once a field is disabled, being read-only makes
    // no difference.
    const struct {
        bool enabled, readOnly;
        Color background, text;
    } cases[] = {
        {true, false, field, text},
        {true, true, MakeDisabledColor(back, field), text},
        {false, false, MakeDisabledColor(back, field), MakeDisabledColor(back, text)},
        {false, true, MakeDisabledColor(back, field), MakeDisabledColor(back, text)},
    };
    for (const auto& c : cases) {
        // The failure text shows the two flags as digits, so "10" is the enabled field that can be
        // edited.
        const FieldColors colors = MakeFieldColors(field, text, back, c.enabled, c.readOnly);
        EXPECT_EQ(colors.background, c.background) << c.enabled << c.readOnly;
        EXPECT_EQ(colors.text, c.text) << c.enabled << c.readOnly;
    }
}

// Holds live controls on a grey panel in a frame. What the controls send is gathered in events as
// plain numbers, so one comparison checks the kind, the number and the order of the events.
class ThemedFields : public ::testing::Test {
public:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "fields", wxDefaultPosition, wxSize(400, 300)));
        panel = new wxPanel(frame.get());
        // This grey is what disabled and read-only colours are blended with, so it must match the
        // back colour used in ContainersFollowFocusAndEnabling.
        panel->SetBackgroundColour(wxColour(96, 96, 96));
        // Command events travel from a child to its parent, so one handler on the panel hears
        // every button. A button is recorded by its id.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { events.push_back(event.GetId()); });
        // A choice is recorded as 1000 plus the chosen index, which keeps it apart from the small
        // button ids: choosing the third item gives 1002.
        panel->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { events.push_back(1000 + event.GetInt()); });
    }
    // The event is handled before this returns, so the outcome can be checked on the next line
    // without pumping. The sender is filled in because the toolkit would do so for a real event.
    static void Send(wxWindow* window, wxEvent& event)
    {
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Of the modifiers only Alt is carried over; others passed here have no effect.
    static void Key(wxWindow* window, int code, int modifiers = 0, wxEventType type = wxEVT_KEY_DOWN)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.m_altDown = (modifiers & wxMOD_ALT) != 0;
        Send(window, key);
    }
    // The point (2, 2) lies just inside the window's top left corner, so the press and the release
    // both count as over the control.
    static void Mouse(wxWindow* window, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(2, 2));
        Send(window, event);
    }
    // Shows the frame and waits for the window manager to map, size and
    // focus it: only then does a control take the mouse or have a size.
    void ShowFrame()
    {
        frame->Show();
        // The outcome of the wait is not checked: when it runs out, the test goes on and its own
        // expectations decide.
        olvex::test::PumpWindowsUntil([this] { return frame->IsActive() && panel->GetClientSize().y > 0; }, 5000);
    }
    // True only when the window really got the focus. A window manager may withhold it, so a
    // caller that depends on it has to look at the result.
    static bool Focus(wxWindow* window)
    {
        window->SetFocus();
        return olvex::test::PumpWindowsUntil([window] { return window->HasFocus(); }, 3000);
    }
    // Paints the container off screen and returns the pixel halfway down its left edge, which lies
    // on the outline. The container must already have a size, since a bitmap cannot be made
    // without one.
    static Pixel Outline(OutlineContainer* container, const std::function<void(wxDC&)>& paint)
    {
        Drawing drawing(container->GetClientSize().x, container->GetClientSize().y);
        paint(drawing.dc);
        return drawing.At(0, container->GetClientSize().y / 2);
    }

    // Declared before the frame, so the theme is set before any control is made and is let go only
    // after the frame was told to go.
    CurrentTheme slate{"Slate"};
    Frame frame;
    wxPanel* panel = nullptr;
    std::vector<int> events;
};

TEST_F(ThemedFields, ButtonsClickByMouseKeysAndMnemonicOnce)
{
    auto* button = new qorButton(panel, 7, "&Save as");
    auto* other = new qorButton(panel, 8, "Open");
    // Program code may hold the control as a plain wxButton, so the label must be right through
    // that type too, ampersand included.
    wxButton* asToolkit = button;
    EXPECT_EQ(asToolkit->GetLabel(), "&Save as");
    EXPECT_EQ(button->GetName(), "button");
    ShowFrame();
    Mouse(button, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(events.empty()) << "down alone is no click";
    Mouse(button, wxEVT_LEFT_UP);
    EXPECT_FALSE(button->IsPressed());
    Key(button, WXK_SPACE);
    Key(button, WXK_RETURN);
    // The key goes to the other button, yet Alt+S must click the one whose label marks the S. The
    // O after it has no Alt and "Open" marks no letter, so it clicks nothing. That leaves four
    // clicks: mouse, space, return and Alt+S.
    Key(other, 'S', wxMOD_ALT, wxEVT_CHAR_HOOK);
    Key(other, 'O', 0, wxEVT_CHAR_HOOK);
    EXPECT_EQ(events, (std::vector<int>{7, 7, 7, 7}));
    button->Disable();
    Mouse(button, wxEVT_LEFT_DOWN);
    Mouse(button, wxEVT_LEFT_UP);
    Key(button, WXK_SPACE);
    // The mnemonic is tried once more because it arrives through another window, which is itself
    // still enabled.
    Key(other, 'S', wxMOD_ALT, wxEVT_CHAR_HOOK);
    EXPECT_EQ(events.size(), 4u) << "a disabled button sends nothing";

    button->SetLabel("&Open");
    EXPECT_EQ(button->GetLabel(), "&Open");
    auto* picture = new qorBitmapButton(panel, 9, wxBitmap(16, 16));
    EXPECT_EQ(picture->GetBitmapLabel().GetSize(), wxSize(16, 16));
    picture->SetBitmapOffset(wxPoint(1, -1));
    Mouse(picture, wxEVT_LEFT_DOWN);
    Mouse(picture, wxEVT_LEFT_UP);
    EXPECT_EQ(events.back(), 9);
}

TEST_F(ThemedFields, ChoiceKeysSendOneEventEach)
{
    const wxString items[] = {"Standard", "MFT - Quick", "MFT - Full"};
    auto* choice = new qorChoice(panel, 10983, wxDefaultPosition, wxDefaultSize, 3, items);
    wxChoiceBase* asToolkit = choice;
    EXPECT_EQ(asToolkit->GetSelection(), wxNOT_FOUND);
    // With nothing selected, Down takes the first item and sends 1000. End then goes to index 2
    // and sends 1002, Down has nowhere to go and sends nothing, and Up sends 1001.
    Key(choice, WXK_DOWN);
    EXPECT_EQ(choice->GetStringSelection(), "Standard");
    Key(choice, WXK_END);
    Key(choice, WXK_DOWN);
    Key(choice, WXK_UP);
    EXPECT_EQ(events, (std::vector<int>{1000, 1002, 1001})) << "no event at the end of the list";
    asToolkit->SetSelection(0);
    EXPECT_EQ(events.size(), 3u) << "SetSelection sends none";
    // "Standard" was selected at index 0 and is pushed to 1, so deleting index 1 removes the
    // selected item and leaves no selection.
    asToolkit->Insert("First", 0);
    EXPECT_EQ(asToolkit->GetSelection(), 1) << "the selection moves with its item";
    asToolkit->Delete(1);
    EXPECT_EQ(asToolkit->GetSelection(), wxNOT_FOUND);
    // The search ignores case. "First" took the place of the deleted "Standard", so the item is
    // still at index 2.
    EXPECT_EQ(asToolkit->FindString("mft - full"), 2);
    asToolkit->Clear();
    EXPECT_TRUE(asToolkit->IsEmpty());
    choice->Disable();
    // The list gets an item again, so that only the disabling can explain why Down sends nothing.
    asToolkit->Append("Only");
    Key(choice, WXK_DOWN);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ThemedFields, ContainersFollowFocusAndEnabling)
{
    auto* text = new qorTextCtrlOutlineContainer(panel, 10001, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    auto* combo = new qorComboBoxOutlineContainer(panel, 10004, wxDefaultPosition, wxSize(200, -1), wxCB_DROPDOWN);
    auto* button = new qorButton(panel, 7, "Start");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* window : std::initializer_list<wxWindow*>{text, combo, button})
        sizer->Add(window, 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(sizer);
    ShowFrame();
    panel->Layout();
    // The toolkit sizes the outlines once it has laid the panel out.
    const auto sized = [](wxWindow* window) { return window->GetClientSize().x > 0 && window->GetClientSize().y > 0; };
    olvex::test::PumpWindowsUntil([&] { return sized(text) && sized(combo); }, 5000);
    // The container needs 10 pixels more height than the field it surrounds.
    EXPECT_EQ(text->GetBestSize().y, text->GetTextCtrl()->GetBestSize().y + 10);
    // The id given to the container is found on the inner control, so events of the field arrive
    // under the id the caller chose.
    EXPECT_EQ(text->GetTextCtrl()->GetId(), 10001);
    EXPECT_EQ(combo->GetComboBox()->GetId(), 10004);

    const ThemePropertyTextCtrl& property = text->GetTextCtrl()->GetProperty();
    const Pixel focus = Px(GetCurrentThemeOrDefault()->windowColors.focusRectangle.color);
    const Pixel border = Px(property.border);
    // Each call paints anew, so these show the outline as it is at that moment and not as it was
    // last drawn on the screen.
    const auto textFrame = [&] { return Outline(text, [&](wxDC& dc) { text->Paint(dc); }); };
    const auto comboFrame = [&] { return Outline(combo, [&](wxDC& dc) { combo->Paint(dc); }); };
    // The window manager gives the first field the focus: it goes to the
    // button, so that both outlines show their border.
    Focus(button);
    EXPECT_EQ(textFrame(), border);
    EXPECT_EQ(comboFrame(), Px(combo->GetComboBox()->GetProperty().border));
    // Without any focus from the window manager the focus colours are skipped instead of failing.
    // Once the first field has it, the combo box must be able to get it as well; there the focus
    // goes to the inner text control.
    if (Focus(text->GetTextCtrl())) {
        EXPECT_EQ(textFrame(), focus);
        ASSERT_TRUE(Focus(combo->GetComboBox()->GetTextCtrl()));
        EXPECT_EQ(textFrame(), border) << "focus out";
        EXPECT_EQ(comboFrame(), focus);
    }

    const Color back = Rgb(96, 96, 96);
    text->Enable(false);
    // The colour is already set when Enable returns and does not wait for the next paint.
    EXPECT_EQ(Pixel(text->GetBackgroundColour()), Px(MakeDisabledColor(back, property.border))) << "at once";
    EXPECT_EQ(textFrame(), Px(MakeDisabledColor(back, property.border)));
    combo->Enable(false);
    EXPECT_EQ(comboFrame(), Px(MakeDisabledColor(back, combo->GetComboBox()->GetProperty().border)));

    qorTextCtrl* field = text->GetTextCtrl();
    // The field is enabled again first: a disabled field blends its text colour as well, which
    // would hide the difference read-only makes.
    text->Enable(true);
    field->SetEditable(false);
    EXPECT_EQ(Pixel(field->GetBackgroundColour()), Px(MakeDisabledColor(back, property.background)));
    EXPECT_EQ(Pixel(field->GetForegroundColour()), Px(property.text)) << "read-only text keeps its colour";
}

TEST_F(ThemedFields, ClassesAreMadeByName)
{
    const struct {
        const char* name;
        const char* base;
    } classes[] = {
        {"qorButton", "wxButton"},     {"qorBitmapButton", "wxBitmapButton"},
        {"qorToggleButton", "wxToggleButton"}, {"qorChoice", "wxControl"},
        {"qorComboBox", "wxOwnerDrawnComboBox"}, {"qorTextCtrl", "wxTextCtrl"},
        {"bnBitmapButton", "wxBitmapButton"},
    };
    // Counted before the toggle button below is made and deleted, so that object too must have
    // left the registry by the end.
    const std::size_t registered = CountRegisteredControls();
    delete new qorToggleButton;  // links its class in
    for (const auto& c : classes) {
        // The object is built by its default constructor and destroyed without ever getting a
        // window, so both must work in that half-made state.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        // IsKindOf also accepts an indirect base, so classes may stand between the control and the
        // one named.
        EXPECT_TRUE(object->GetClassInfo()->IsKindOf(wxClassInfo::FindClass(c.base))) << c.name;
    }
    EXPECT_EQ(CountRegisteredControls(), registered) << "they leave the registry with their objects";
}

// A panel with each control normal, pressed and disabled, and one of each
// kind focused in turn.
TEST(ScreenshotThemedButtons, ThemedButtonsAndFields)
{
    CurrentTheme slate("Slate");
    Frame frame(new wxFrame(nullptr, wxID_ANY, "Buttons and fields", wxDefaultPosition, wxSize(720, 220)));
    auto* panel = new qorPanel(frame.get(), wxID_ANY);
    // Six columns hold the name of the state and its five controls; the gaps are 6 between rows
    // and 8 between columns.
    auto* grid = new wxFlexGridSizer(6, 6, 8);
    const wxString items[] = {"UTF-8", "Western (windows-1252)"};
    wxBitmap picture(16, 16, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    // Filled in the order of the states, so the numbers used below mean row 1 focused, row 2
    // pressed and row 3 disabled. Changing the order of the states or of the controls breaks those
    // indexes.
    std::vector<std::vector<wxWindow*>> rows;
    for (const char* state : {"normal", "focused", "pressed", "disabled"}) {
        grid->Add(new wxStaticText(panel, wxID_ANY, state), 0, wxALIGN_CENTER_VERTICAL);
        auto* button = new qorButton(panel, wxID_ANY, "&Save as");
        auto* bitmap = new qorBitmapButton(panel, wxID_ANY, picture);
        auto* choice = new qorChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, items);
        choice->SetSelection(1);
        auto* combo = new qorComboBoxOutlineContainer(panel, wxID_ANY, wxDefaultPosition, wxSize(140, -1));
        combo->GetComboBox()->Append(items[0]);
        combo->GetComboBox()->SetValue("*.txt");
        auto* text = new qorTextCtrlOutlineContainer(panel, wxID_ANY, wxDefaultPosition, wxSize(120, -1));
        text->GetTextCtrl()->ChangeValue("needle");
        for (wxWindow* window : std::initializer_list<wxWindow*>{button, bitmap, choice, combo, text})
            grid->Add(window, 0, wxALIGN_CENTER_VERTICAL);
        rows.push_back({button, bitmap, choice, combo, text});
    }
    // No release follows, so these controls stay pressed while the pictures are taken.
    for (wxWindow* window : rows[2])
        ThemedFields::Mouse(window, wxEVT_LEFT_DOWN);
    for (wxWindow* window : rows[3])
        window->Disable();
    panel->SetSizer(grid);
    frame->Show();
    panel->Layout();
    // Only one window can have the focus, so the focused button and the focused field need
    // separate pictures.
    ThemedFields::Focus(rows[1][0]);
    olvex::test::SaveThemedScreenshots(frame.get(), "ThemedButtonsAndFields");
    // Index 4 is the text container, which makes the cast valid; the focus belongs on the field
    // inside it.
    ThemedFields::Focus(static_cast<qorTextCtrlOutlineContainer*>(rows[1][4])->GetTextCtrl());
    olvex::test::SaveThemedScreenshots(frame.get(), "ThemedButtonsAndFields-focused-field");
    // The theme is changed with the window open, so this picture also shows that existing controls
    // take on the new colours.
    ASSERT_TRUE(olvex::test::SelectTheme("Classic"));
    olvex::test::SaveScreenshot(frame.get(), "ThemedButtonsAndFields-Classic");
}

}  // namespace
}  // namespace qorThemes
