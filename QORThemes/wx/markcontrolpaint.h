#pragma once

// The faces of the painted check box and radio button: the parent's
// background, the mark, the label with its mnemonic and the focus frame.

#include <optional>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "QORThemes/wx/checkmarks.h"

class wxDC;
class wxWindow;

namespace qorThemes {

struct MarkControlFace {
    wxRect client;
    wxString label;
    bool checked = false;
    bool enabled = true;
    // The colour of the focus frame while the control has the focus.
    std::optional<wxColour> focus;
    // The background of the nearest real parent.
    Color background;
};

// The face of a control as it stands; the focus colour comes from the
// current theme (none for a check box without a current theme).
MarkControlFace ReadMarkControlFace(const wxWindow* window, bool checked, bool isRadio);

void PaintCheckBox(wxDC& dc, const MarkControlFace& face, const ThemePropertyCheckbox& property);
void PaintRadioButton(wxDC& dc, const MarkControlFace& face, const ThemePropertyRadioButton& property);

// Room for the mark, a space and the label without mnemonics.
wxSize MarkControlBestSize(const wxWindow* window);

}  // namespace qorThemes
