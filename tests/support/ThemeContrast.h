#pragma once

// Themes as a person reads them: each one chosen from the View menu, and
// every control of a window that shows a text measured on the screen's
// pixels against the theme's colours for it and the contrast body text
// needs (4.5 : 1).

#include <string>
#include <vector>

#include <wx/string.h>

#include "tests/support/Person.h"

namespace olvex::test {

// The names of the themes in the library, in its order.
std::vector<std::string> ThemeNames();
// Opens View -> Themes.
void OpenThemesMenu(Person& person);
// Chooses `theme` from View -> Themes and waits until it is the current one.
void ChooseTheme(Person& person, const std::string& theme);
// What of the window titled `title` reads too faintly in `theme`, or stands
// off the theme's background, once the screen holds still: lines under the
// window's and theme's names, empty when everything reads. Fewer than
// `leastTexts` texts measured in the window (none when the window was not
// found) is a line of its own: a window read on nothing reads nothing. The
// theme's own pairs under 4.5 are printed.
std::string UnreadIn(Person& person, const wxString& title, const std::string& theme, size_t leastTexts);

}  // namespace olvex::test
