/*
 * Photographs a window under two themes and expects the pictures to differ. The themes are
 * switched through the one shared ThemeLibrary, so the theme current beforehand is noted first and
 * set again at the end.
 */
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/window.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/theme_library.h"
#include "tests/support/Screenshot.h"

namespace olvex::test {

using qorThemes::ThemeLibrary;

bool SelectTheme(const std::string& name)
{
    ThemeLibrary& library = *ThemeLibrary::Get();
    for (auto entry = library.begin(); entry != library.end(); ++entry)
        if ((*entry)->name == name) {
            library.SetCurrentIterator(entry);
            qorThemes::ApplyThemeToAllControls();
            return true;
        }
    return false;
}

// Sizes are compared first so that memcmp reads equally long buffers, three bytes a pixel; alpha
// is not compared. An image that is not OK equals nothing.
bool SamePicture(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

void SaveThemedScreenshots(wxWindow* window, const wxString& name)
{
    // A suite without a theme library gets the built-in themes for the
    // pictures only.
    const bool ownLibrary = ThemeLibrary::Get() == nullptr;
    if (ownLibrary) {
        ThemeLibrary::Init(2);
        ThemeLibrary::Get()->InitDefaultThemes("Slate");
    }
    ThemeLibrary& library = *ThemeLibrary::Get();
    const auto before = library.GetCurrentIterator();
    wxImage pictures[2];
    const char* const themes[] = {"Modern Light", "Slate"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SelectTheme(themes[i])) << themes[i];
        window->Layout();
        pictures[i] = SaveScreenshot(window, name + "-" + themes[i]);
    }
    EXPECT_FALSE(SamePicture(pictures[0], pictures[1])) << name << " looks the same in both themes";
    // The iterator belongs to the library, so it is set back before a library made here is torn
    // down; the controls are themed again last.
    library.SetCurrentIterator(before);
    if (ownLibrary)
        ThemeLibrary::Done();
    qorThemes::ApplyThemeToAllControls();
}

}  // namespace olvex::test
