#pragma once

// The colours the themed choice, combo box and text control give their
// fields and drop-down lists.

#include "QORThemes/color.h"

class wxWindow;

namespace qorThemes {

struct FieldColors {
    Color background;
    Color text;
};

// The field's colours; both blended toward the parent background when the
// field is disabled, only the background when it is read-only.
FieldColors MakeFieldColors(const Color& background, const Color& text, const Color& parentBackground, bool enabled,
                            bool readOnly);

// Gives the window the colours, or back its own under the desktop's colours.
void ApplyFieldColors(wxWindow* window, const FieldColors& colors);

}  // namespace qorThemes
