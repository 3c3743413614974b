#include "QORThemes/dpiscale.h"

#include <wx/gdicmn.h>

namespace qorThemes {

namespace {

int g_override = 0;
// The layout of every window rests on one scale: once the screen has
// answered, its scale stays.
int g_screen = 0;

}  // namespace

int DpiScalePercentFor(int dotsPerInch)
{
    return dotsPerInch > 0 ? dotsPerInch * 100 / 96 : 100;
}

int GetDpiScalePercent()
{
    if (g_override > 0)
        return g_override;
    if (g_screen == 0) {
        const int dotsPerInch = wxGetDisplayPPI().GetWidth();
        if (dotsPerInch <= 0)
            return DpiScalePercentFor(0);
        g_screen = DpiScalePercentFor(dotsPerInch);
    }
    return g_screen;
}

void SetDpiScalePercentOverride(int percent)
{
    g_override = percent;
}

}  // namespace qorThemes
