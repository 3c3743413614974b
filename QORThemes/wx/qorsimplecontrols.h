#pragma once

// The themed simple controls of the setup panels and dialogs. Each takes the
// toolkit class's constructor arguments and has a theme style (0 unless set).

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>

#include "QORThemes/wx/qorcheckbox.h"
#include "QORThemes/wx/qorradiobutton.h"
#include "QORThemes/wx/qorstaticbox.h"
#include "QORThemes/wx/qorstaticline.h"
#include "QORThemes/wx/qorstatictext.h"
#include "QORThemes/wx/themedwindow.h"

namespace qorThemes {

class qorButton : public ThemedWindow<wxButton> {
public:
    using ThemedWindow::ThemedWindow;
};

class qorBitmapButton : public ThemedWindow<wxBitmapButton> {
public:
    using ThemedWindow::ThemedWindow;
};

class qorChoice : public ThemedWindow<wxChoice> {
public:
    using ThemedWindow::ThemedWindow;
};

}  // namespace qorThemes
