#pragma once

// The borderless panel that holds a themed field one pixel inside its
// edges and paints around it: the frame in the focus colour while the
// field has the focus. Its background is the field's border colour,
// blended toward its parent's background while disabled.

#include <wx/panel.h>

#include "QORThemes/color.h"

namespace qorThemes {

class OutlineContainer : public wxPanel {
public:
    bool Enable(bool enable = true) override;
    // Takes the border colour of the field for the state it is in.
    void Recolour();

protected:
    OutlineContainer(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);

    // The field and its border colour; null while there is none.
    virtual wxWindow* GetField() const = 0;
    virtual Color GetFieldBorder() const = 0;
    virtual void Paint(wxDC& dc) = 0;

    Color GetBackgroundFor(bool enabled) const;
};

}  // namespace qorThemes
