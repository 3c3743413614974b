#include "QORThemes/theme_library.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/qorpanel.h"

namespace qorThemes {
namespace {

TEST(ThemeLibrary, HoldsTheDesktopColourThemeAsCurrent)
{
    EXPECT_TRUE(IsSystemColorThemeActive()) << "no library: the desktop's colours";
    ThemeLibrary::Init(2);
    ThemeLibrary* library = ThemeLibrary::Get();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetCurrentTheme(), nullptr);
    library->InitDefaultThemes("Slate");
    ASSERT_NE(library->GetCurrentTheme(), nullptr);
    EXPECT_EQ((*library->GetCurrentIterator())->name, "Slate");
    EXPECT_EQ(std::distance(library->begin(), library->end()), 1);
    EXPECT_TRUE(IsSystemColorThemeActive());
    LoadDefaultThemeOverrides("/nonexistent");
    LoadCustomThemes("/nonexistent");
    EXPECT_EQ(std::distance(library->begin(), library->end()), 1) << "no theme files are read yet";

    auto other = std::make_unique<Theme>();
    other->useSystemColors = false;
    const auto added = library->AddTheme("Dark", std::move(other), false);
    EXPECT_TRUE(IsSystemColorThemeActive());
    library->SetCurrentIterator(added);
    EXPECT_FALSE(IsSystemColorThemeActive());
    ThemeLibrary::Done();
    EXPECT_EQ(ThemeLibrary::Get(), nullptr);
}

class CountingControl : public ThemableControl {
public:
    explicit CountingControl(int style) : ThemableControl(style) {}
    void OnThemeChanged() override { ++changes; }
    ThemeProperty* GetThemeProperty() override { return &property; }
    ThemePropertyPanel property;
    int changes = 0;
};

TEST(ThemableControl, TheSwitchReachesEveryLiveControlOnce)
{
    const size_t before = CountRegisteredControls();
    CountingControl first(1);
    {
        CountingControl gone(0);
        EXPECT_EQ(CountRegisteredControls(), before + 2);
    }
    CountingControl unregistered(0);
    unregistered.UnregisterControl();
    EXPECT_EQ(CountRegisteredControls(), before + 1) << "destroyed and unregistered objects leave";

    ApplyThemeToAllControls();
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(unregistered.changes, 0);
    EXPECT_EQ(first.GetThemeStyle(), 1);
}

TEST(ThemableControl, AThemedWindowLeavesTheRegistryWithTheWindow)
{
    const size_t before = CountRegisteredControls();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "registry");
    new qorPanel(frame);
    EXPECT_EQ(CountRegisteredControls(), before + 1);
    ApplyThemeToAllControls();
    delete frame;
    EXPECT_EQ(CountRegisteredControls(), before);
}

}  // namespace
}  // namespace qorThemes
