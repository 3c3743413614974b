/*
 * Runs ComputeMainWindowRect over a table of saved rectangles, screens, scales and languages, one
 * rule to a row, and then checks IsGermanLanguage by itself.
 */
#include "app/AppWindowRect.h"

#include <gtest/gtest.h>
#include <wx/language.h>

namespace {

// `name` is printed when a row fails, so it should tell the rule.
struct RectCase {
    const char* name;
    ovConfigRect saved;
    int screenWidth, screenHeight, scale;
    bool firstStart;
    int systemLanguage, previousLanguage;
    ovConfigRect expected;
};

TEST(AppWindowRect, PlacesTheMainFrame)
{
    const int english = wxLANGUAGE_ENGLISH_US;
    const int german = wxLANGUAGE_GERMAN;
    // At 150 % a first start turns 1170 x 835 into 1755 x 1252, the half pixel dropped. On a 1600
    // x 1000 screen that is too large and becomes 1440 x 900, nine tenths of each side. A width or
    // height that is too small brings 800 x 600 times the scale, hence 1600 x 1200 at 200 %. Swiss
    // German after English resets the rectangle; German after German does not.
    const RectCase cases[] = {
        {"saved rectangle kept", {10, 20, 1170, 835}, 1920, 1080, 100, false, english, english, {10, 20, 1170, 835}},
        {"first start at 150 %", {-1, -1, 1170, 835}, 2560, 1440, 150, true, english, english, {-1, -1, 1755, 1252}},
        {"first start on a narrow screen", {-1, -1, 1170, 835}, 1600, 1000, 150, true, english, english,
         {-1, -1, 1440, 900}},
        {"scaled only on a first start", {-1, -1, 1170, 835}, 1600, 1000, 150, false, english, english,
         {-1, -1, 1170, 835}},
        {"too narrow", {5, 5, 200, 835}, 1920, 1080, 100, false, english, english, {-1, -1, 800, 600}},
        {"too narrow at 200 %", {5, 5, 1170, 150}, 3840, 2160, 200, false, english, english, {-1, -1, 1600, 1200}},
        {"a new German language resets", {5, 5, 900, 700}, 1920, 1080, 100, false, wxLANGUAGE_GERMAN_SWISS,
         english, {-1, -1, 1200, 835}},
        {"the same German language keeps", {5, 5, 900, 700}, 1920, 1080, 100, false, german, german,
         {5, 5, 900, 700}},
    };
    for (const RectCase& c : cases) {
        // Made anew for each row, so no field carries over.
        MainWindowPlacement placement;
        placement.saved = c.saved;
        placement.screenWidth = c.screenWidth;
        placement.screenHeight = c.screenHeight;
        placement.scalePercent = c.scale;
        placement.firstStart = c.firstStart;
        placement.systemLanguage = c.systemLanguage;
        placement.previousLanguage = c.previousLanguage;
        EXPECT_EQ(ComputeMainWindowRect(placement), c.expected) << c.name;
    }
    EXPECT_TRUE(IsGermanLanguage(wxLANGUAGE_GERMAN_AUSTRIAN));
    EXPECT_FALSE(IsGermanLanguage(wxLANGUAGE_DUTCH));
}

}  // namespace
