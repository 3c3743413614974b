#pragma once

// What the program's theme manager asks of the main frame.

class ThemeManagerHost {
public:
    virtual ~ThemeManagerHost() = default;
    // Re-applies the current theme to the main window and its pane layout.
    virtual void RefreshLayout() = 0;
    // Rebuilds the Themes menu from the theme library.
    virtual void AddThemesToMenuBar() = 0;
};
