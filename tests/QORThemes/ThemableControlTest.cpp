/*
 * Checks which themed objects are told of a theme switch, when they are told, what they cache, and
 * how the screen scale is worked out. The helper controls count or log their notifications and
 * repaints, so each test performs one action and then compares the counts. The registry of themed
 * objects is shared by the whole process, so its size is compared with a starting value. Tests on
 * `ThemeSwitch` begin with Slate already applied, and drive every further change through `Select`.
 */
#include "QORThemes/themablecontrol.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>

#include "QORThemes/scrollbars.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qorpanel.h"
#include "tests/QORThemes/ThemeFixture.h"

namespace qorThemes {
namespace {

// A themed object that is no window, so only its constructor, its destructor and
// `UnregisterControl` move it in and out of the registry. `onChange` runs inside the notification
// itself, which lets a test change the set of objects while a switch is under way.
class CountingControl : public ThemableControl {
public:
    explicit CountingControl(int style = 0) : ThemableControl(style) {}
    void OnThemeChanged() override
    {
        ++changes;
        if (onChange)
            onChange();
    }
    // The property is a member, so the pointer is good for as long as the control lives and is not
    // the caller's to delete.
    ThemeProperty* GetThemeProperty() override { return &property; }

    ThemePropertyPanel property;
    int changes = 0;
    std::function<void()> onChange;
};

// A themed window that leaves the registry when it is destroyed, as themed
// windows do, and counts its repaints.
class CountingWindow : public wxPanel, public ThemableControl {
public:
    explicit CountingWindow(wxWindow* parent) : wxPanel(parent)
    {
        // Destroy events are command events and travel up to parent windows. Without the
        // comparison, the end of a child window would take this window out of the registry while
        // it still lives.
        Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == this)
                UnregisterControl();
            // Skipping lets further handlers of the same event run.
            event.Skip();
        });
    }
    // The toolkit's own destroy event would come after the themable part
    // is gone: a window that is deleted sends it while it is whole.
    ~CountingWindow() override { SendDestroyEvent(); }
    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &property; }
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        // A theme switch repaints the whole window and does not erase it first, so any other kind
        // of request made of this window fails the test.
        EXPECT_FALSE(eraseBackground);
        EXPECT_EQ(rect, nullptr);
        ++refreshes;
        wxPanel::Refresh(eraseBackground, rect);
    }

    ThemePropertyPanel property;
    int refreshes = 0;
};

// Deletes the frame at once. `Destroy()` on a top-level window leaves the deletion to a later idle
// moment, and the registry count taken right after `frame.reset()` would still include the frame's
// children.
struct FrameCloser {
    void operator()(wxFrame* frame) const { delete frame; }
};
using Frame = std::unique_ptr<wxFrame, FrameCloser>;

TEST(ThemableControl, ObjectsLeaveTheRegistryOnceWhicheverWayTheyGo)
{
    // Other themed objects may be registered already, so every later count is relative to this
    // one.
    const size_t before = CountRegisteredControls();
    CountingControl kept(1);
    {
        CountingControl art;
        EXPECT_EQ(CountRegisteredControls(), before + 2);
    }
    EXPECT_EQ(CountRegisteredControls(), before + 1) << "the destructor erases what never was a window";
    CountingControl unregistered;
    unregistered.UnregisterControl();
    EXPECT_FALSE(unregistered.IsRegistered());
    // The one call must reach `kept` once and pass over `unregistered`, which is still alive but
    // no longer listed. Its destructor later runs with no entry left to erase.
    ApplyThemeToAllControls();
    EXPECT_EQ(kept.changes, 1);
    EXPECT_EQ(unregistered.changes, 0);
    EXPECT_EQ(kept.GetThemeStyle(), 1);

    Frame frame(new wxFrame(nullptr, wxID_ANY, "registry"));
    auto* window = new CountingWindow(frame.get());
    new qorPanel(frame.get());
    // The three are `kept`, the counting window and the panel.
    EXPECT_EQ(CountRegisteredControls(), before + 3);
    // A child window is deleted within this call, so its entry must be gone by the next line.
    window->Destroy();
    EXPECT_EQ(CountRegisteredControls(), before + 2) << "the destroy event unregisters the window";
    frame.reset();
    EXPECT_EQ(CountRegisteredControls(), before + 1);
}

TEST(ThemableControl, TheBrushIsMadeAgainOnlyForANewColour)
{
    CountingControl control;
    const Color red(200, 10, 10);
    // `first` and `second` are held as copies on purpose. They keep their shared brush data alive,
    // so a newly made brush can't land on the same address and pass for the cached one.
    const wxBrush first = control.GetBrush(red);
    EXPECT_EQ(first.GetColour(), wxColour(200, 10, 10));
    EXPECT_EQ(control.GetBrush(red).GetRefData(), first.GetRefData()) << "the cached brush";
    const wxBrush second = control.GetBrush(Color(0, 0, 255));
    EXPECT_NE(second.GetRefData(), first.GetRefData());
    EXPECT_EQ(second.GetColour(), wxColour(0, 0, 255));
    // Leaving the registry also drops the cached brush: the same blue, asked for again, comes back
    // with different data.
    control.UnregisterControl();
    EXPECT_NE(control.GetBrush(Color(0, 0, 255)).GetRefData(), second.GetRefData()) << "dropped with the registry";
}

TEST(ThemableControl, TheScaleFollowsTheScreenResolution)
{
    // The percentage is the resolution over 96: 120 gives 120 * 100 / 96 = 125, and 168 gives 175.
    // Zero and negative resolutions fall back to 100.
    const struct {
        int dotsPerInch;
        int percent;
    } kScales[] = {{96, 100}, {120, 125}, {144, 150}, {168, 175}, {192, 200}, {0, 100}, {-1, 100}};
    for (const auto& scale : kScales)
        EXPECT_EQ(DpiScalePercentFor(scale.dotsPerInch), scale.percent) << scale.dotsPerInch;

    // An override of 0 means none, so the value comes from the display until 150 is set.
    SetDpiScalePercentOverride(0);
    const int screen = GetDpiScalePercent();
    EXPECT_EQ(screen, DpiScalePercentFor(wxGetDisplayPPI().GetWidth()));
    EXPECT_GT(screen, 0) << "never a zero scale";
    SetDpiScalePercentOverride(150);
    EXPECT_EQ(GetDpiScalePercent(), 150);
    // The override outlasts this test, so it ends on a plain 100 and not on 150.
    SetDpiScalePercentOverride(100);
}

using ThemeSwitch = BuiltInThemes;

TEST_F(ThemeSwitch, ScrollBarsFollowTheThemeAndEveryWindowIsRepaintedOnce)
{
    Frame frame(new wxFrame(nullptr, wxID_ANY, "switch"));
    auto* first = new CountingWindow(frame.get());
    auto* second = new CountingWindow(frame.get());
    auto* panel = new qorPanel(frame.get());

    // The windows were made after the fixture applied Slate, so their counts start at 0 and each
    // `Select` adds exactly one.
    Select("Classic");
    EXPECT_FALSE(AreThemedScrollBarsInUse());
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->refreshes, 1);

    Select("Slate");
    EXPECT_TRUE(AreThemedScrollBarsInUse());
    EXPECT_EQ(first->refreshes, 2);
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(0x60, 0x60, 0x60)) << "Slate's pane colour";
    // `OnThemeChanged` does nothing in this class, so the colour must have been written through
    // `GetThemeProperty`.
    EXPECT_EQ(first->property.background.ToString(), "#606060");
}

TEST_F(ThemeSwitch, HandlersMayDestroyAndCreateThemedObjects)
{
    Frame frame(new wxFrame(nullptr, wxID_ANY, "handlers"));
    std::vector<std::unique_ptr<CountingControl>> made;
    auto first = std::make_unique<CountingControl>();
    auto second = std::make_unique<CountingControl>();
    auto* window = new CountingWindow(frame.get());
    bool windowGone = false;
    // Whichever is reached first destroys the other and the window, and
    // makes a new themed object.
    const auto destroyOthers = [&](std::unique_ptr<CountingControl>* other) {
        // `other` is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time the handler runs. The rest are locals of the test and may be
        // captured by reference.
        return [&, other] {
            other->reset();
            // The flag keeps the raw `window` pointer from being deleted a second time should both
            // handlers run.
            if (!windowGone) {
                windowGone = true;
                delete window;
            }
            made.push_back(std::make_unique<CountingControl>());
        };
    };
    first->onChange = destroyOthers(&second);
    second->onChange = destroyOthers(&first);

    Select("Glitch");
    // The order of notification is left open: either control may be reached first, and the one
    // reached first removes the other. Two survivors or none would break the equality.
    EXPECT_EQ(first == nullptr, second != nullptr) << "exactly one was destroyed";
    EXPECT_TRUE(windowGone);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->property.background.ToString(), "#404040") << "made with the new theme";

    (first ? first : second)->onChange = nullptr;
    // The survivor's handler is cleared, so this switch creates and destroys nothing. A count of 1
    // afterwards shows that the control made during the Glitch switch was not notified of that
    // switch as well.
    Select("Slate");
    EXPECT_EQ(made.front()->changes, 1);
}

// Writes what it hears of a theme switch into a shared log.
class LoggingControl : public CountingControl {
public:
    // Keeps a reference to the log, which must therefore outlive the control. The change itself is
    // logged through the inherited `onChange` hook.
    LoggingControl(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name))
    {
        onChange = [this] { m_log.push_back(m_name + " changed"); };
    }
    void OnThemeSwitchDone() override { m_log.push_back(m_name + " done"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(ThemeSwitch, EveryObjectReactsBeforeAnyHearsTheSwitchIsDone)
{
    std::vector<std::string> log;
    LoggingControl first(log, "a");
    LoggingControl second(log, "b");
    Select("Glitch");
    ASSERT_EQ(log.size(), 4u);
    // Dropping the one-letter name leaves the order between the two objects open: "a changed" and
    // "b changed" both become " changed". What is fixed is that both changes come before either
    // "done".
    EXPECT_EQ(log[0].substr(1), " changed");
    EXPECT_EQ(log[1].substr(1), " changed");
    EXPECT_EQ(log[2].substr(1), " done");
    EXPECT_EQ(log[3].substr(1), " done");
}

}  // namespace
}  // namespace qorThemes
