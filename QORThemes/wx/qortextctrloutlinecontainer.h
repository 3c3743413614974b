#pragma once

// The panel around a themed text field: the field one pixel inside its
// left and right edges and ten pixels taller than the field needs; the
// frame and the inner margin in the field's colours (black on white under
// the desktop's colours). The field carries the id and style given.

#include "QORThemes/wx/outlinecontainer.h"
#include "QORThemes/wx/qortextctrl.h"

namespace qorThemes {

class qorTextCtrlOutlineContainer : public OutlineContainer {
public:
    qorTextCtrlOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize, long style = 0);
    qorTextCtrl* GetTextCtrl() const { return m_text; }

    // The frame and the margin as they stand.
    void Paint(wxDC& dc) override;

protected:
    wxWindow* GetField() const override { return m_text; }
    Color GetFieldBorder() const override;
    wxSize DoGetBestSize() const override;

private:
    qorTextCtrl* m_text = nullptr;
};

}  // namespace qorThemes
