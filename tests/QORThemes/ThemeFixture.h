#pragma once

// The built-in themes for a window test: Slate current; Select switches
// and applies a theme as the Themes menu does.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/theme_library.h"
#include "tests/support/Screenshot.h"

namespace qorThemes {

// Equal but for the blending of anti-aliased edges.
inline bool Near(const Color& a, const Color& b)
{
    const auto close = [](int x, int y) { return std::abs(x - y) <= 12; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

class BuiltInThemes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ThemeLibrary::Init(2);
        ThemeLibrary::Get()->InitDefaultThemes("Slate");
        ApplyThemeToAllControls();
    }
    void TearDown() override
    {
        ThemeLibrary::Done();
        ApplyThemeToAllControls();
    }
    static void Select(const std::string& name) { ASSERT_TRUE(olvex::test::SelectTheme(name)) << name; }
};

}  // namespace qorThemes
