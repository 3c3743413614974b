/*
 * Picks a field's pair of colours from its state, and hands such a pair to a window.
 */
#include "QORThemes/wx/fieldcolors.h"

#include <wx/window.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

FieldColors MakeFieldColors(const Color& background, const Color& text, const Color& parentBackground, bool enabled,
                            bool readOnly)
{
    // Disabled is tested first, so a field that is also read-only has its text blended as well.
    if (!enabled)
        return {MakeDisabledColor(parentBackground, background), MakeDisabledColor(parentBackground, text)};
    if (readOnly)
        return {MakeDisabledColor(parentBackground, background), text};
    return {background, text};
}

void ApplyFieldColors(wxWindow* window, const FieldColors& colors)
{
    const bool own = IsSystemColorThemeActive();
    // A null colour makes the window fall back to its default one.
    window->SetBackgroundColour(own ? wxNullColour : ToWxColour(colors.background));
    window->SetForegroundColour(own ? wxNullColour : ToWxColour(colors.text));
    window->Refresh();
}

}  // namespace qorThemes
