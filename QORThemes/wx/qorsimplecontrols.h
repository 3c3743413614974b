#pragma once

// The themed simple controls of the setup panels and dialogs. Each takes the
// toolkit class's constructor arguments and has a theme style (0 unless set).

#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "QORThemes/wx/qorbitmapbutton.h"
#include "QORThemes/wx/qorbutton.h"
#include "QORThemes/wx/qorcheckbox.h"
#include "QORThemes/wx/qorchoice.h"
#include "QORThemes/wx/qorradiobutton.h"
#include "QORThemes/wx/themedwindow.h"

namespace qorThemes {

class qorStaticText : public ThemedWindow<wxStaticText> {
public:
    using ThemedWindow::ThemedWindow;
};

class qorStaticLine : public ThemedWindow<wxStaticLine> {
public:
    using ThemedWindow::ThemedWindow;
};

class qorStaticBox : public ThemedWindow<wxStaticBox> {
public:
    using ThemedWindow::ThemedWindow;
};

}  // namespace qorThemes
