#include "QORThemes/dpiscale.h"

#include <wx/gdicmn.h>

namespace qorThemes {

namespace {

int g_override = 0;

int ScreenScalePercent()
{
    const int dpi = wxGetDisplayPPI().GetWidth();
    return dpi > 0 ? dpi * 100 / 96 : 100;
}

}  // namespace

int GetDpiScalePercent()
{
    if (g_override > 0)
        return g_override;
    // The screen is asked once: the layout of every window rests on one scale.
    static const int screen = ScreenScalePercent();
    return screen;
}

void SetDpiScalePercentOverride(int percent)
{
    g_override = percent;
}

}  // namespace qorThemes
