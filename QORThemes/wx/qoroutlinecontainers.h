#pragma once

// The themed panels that draw an outline around the text field or combo
// box they own; handlers reach the inner control through the accessor.

#include "QORThemes/wx/qorcomboboxoutlinecontainer.h"
#include "QORThemes/wx/qortextctrloutlinecontainer.h"

class wxWindow;

namespace qorThemes {

// Places the inner control in the container with a one-pixel outline.
void FrameInnerControl(wxWindow* container, wxWindow* inner);

}  // namespace qorThemes
