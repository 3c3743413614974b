#pragma once

// The desktop's menus cannot be painted by the program: the theme's menu
// colours and measures reach them as a style sheet for the toolkit, laid
// over every menu bar and popup menu of the program.

#include <string>

namespace qorThemes {

class WindowColors;

// The style sheet of a theme's menu colours, measures at `scale` per cent:
// the bar and its open item, popup items normal, selected and disabled,
// separators, the popup border, check and radio marks and the submenu arrow.
std::string MakeMenuStyleSheet(const WindowColors& colors, int scale);

// Lays the current theme's style sheet over the desktop's menus under a
// colour theme; takes it away under the desktop's colours.
void UpdateMenuStyleSheet();
// The installed style sheet; empty when none is installed.
const std::string& GetInstalledMenuStyleSheet();

}  // namespace qorThemes
