#pragma once

// The themed simple header control; columns are appended as the toolkit's
// simple header columns.

#include <wx/headerctrl.h>

#include "QORThemes/wx/themedwindow.h"

namespace qorThemes {

class qorHeaderCtrlSimple : public ThemedWindow<wxHeaderCtrlSimple, ThemePropertyHeader> {
public:
    using ThemedWindow::ThemedWindow;
};

}  // namespace qorThemes
