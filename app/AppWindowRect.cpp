/*
 * Works out the main window's opening rectangle in steps, where a later step overrides an earlier
 * one: first-start scaling, the German default, then the minimum size.
 */
#include "app/AppWindowRect.h"

#include <wx/language.h>

namespace {

// Integer division drops the fraction: 835 at 125 percent gives 1043.
int Scaled(int value, int scalePercent)
{
    return value * scalePercent / 100;
}

}  // namespace

bool IsGermanLanguage(int language)
{
    switch (language) {
    case wxLANGUAGE_GERMAN:
    case wxLANGUAGE_GERMAN_AUSTRIAN:
    case wxLANGUAGE_GERMAN_BELGIUM:
    case wxLANGUAGE_GERMAN_LIECHTENSTEIN:
    case wxLANGUAGE_GERMAN_LUXEMBOURG:
    case wxLANGUAGE_GERMAN_SWISS:
        return true;
    default:
        return false;
    }
}

ovConfigRect ScaleRectForFirstStart(ovConfigRect rect, int scalePercent, int screenWidth, int screenHeight)
{
    rect.width = Scaled(rect.width, scalePercent);
    rect.height = Scaled(rect.height, scalePercent);
    // Only a side larger than the screen is cut: 1600 at 150 percent is 2400, which on a 1920
    // screen becomes 1728. A side of 1900 stays.
    if (rect.width > screenWidth)
        rect.width = screenWidth * 9 / 10;
    if (rect.height > screenHeight)
        rect.height = screenHeight * 9 / 10;
    return rect;
}

ovConfigRect ComputeMainWindowRect(const MainWindowPlacement& placement)
{
    const int scale = placement.scalePercent;
    ovConfigRect rect = placement.saved;
    if (placement.firstStart)
        rect = ScaleRectForFirstStart(rect, scale, placement.screenWidth, placement.screenHeight);
    if (IsGermanLanguage(placement.systemLanguage) && placement.systemLanguage != placement.previousLanguage)
        rect = {-1, -1, Scaled(1200, scale), Scaled(835, scale)};
    // Comes last so that it also catches a saved size of zero or below.
    if (rect.width < 300 || rect.height < 200)
        rect = {-1, -1, Scaled(800, scale), Scaled(600, scale)};
    return rect;
}
