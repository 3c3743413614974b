#pragma once

// The panel around a themed combo box: the box one pixel inside its edges,
// the one-pixel frame in the box's border colour, in the focus colour
// while the box has the focus. The box carries the id and style given.

#include "QORThemes/wx/outlinecontainer.h"
#include "QORThemes/wx/qorcombobox.h"

namespace qorThemes {

class qorComboBoxOutlineContainer : public OutlineContainer {
public:
    qorComboBoxOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize, long style = 0);
    qorComboBox* GetComboBox() const { return m_combo; }

    // The frame as it stands.
    void Paint(wxDC& dc) override;

protected:
    wxWindow* GetField() const override { return m_combo; }
    Color GetFieldBorder() const override;

private:
    qorComboBox* m_combo = nullptr;
};

}  // namespace qorThemes
