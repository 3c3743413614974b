#pragma once

// Where the main frame opens: the saved rectangle, fitted to the screen on a
// first start, reset once after a change to a German system language, and
// replaced by a default when it is too small.

#include "config/ConfigRecords.h"

struct MainWindowPlacement {
    ovConfigRect saved;          // "Settings/State"
    int screenWidth = 0;
    int screenHeight = 0;
    int scalePercent = 100;      // the screen's DPI scale
    bool firstStart = false;     // the volatile settings store was just created
    int systemLanguage = 0;      // the toolkit's language number
    int previousLanguage = 0;    // "Settings/PrevLangId"
};

// The frame's rectangle; -1 leaves the position to the toolkit.
ovConfigRect ComputeMainWindowRect(const MainWindowPlacement& placement);

// A saved rectangle scaled on a first start, each side kept within 9/10 of
// the screen (also the theme manager's saved position).
ovConfigRect ScaleRectForFirstStart(ovConfigRect rect, int scalePercent, int screenWidth, int screenHeight);

// Whether a toolkit language number is one of the six German languages.
bool IsGermanLanguage(int language);
