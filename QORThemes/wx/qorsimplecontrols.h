#pragma once

// The themed simple controls of the setup panels and dialogs. Each takes the
// toolkit class's constructor arguments and has a theme style (0 unless set).

#include "QORThemes/wx/qorbitmapbutton.h"
#include "QORThemes/wx/qorbutton.h"
#include "QORThemes/wx/qorcheckbox.h"
#include "QORThemes/wx/qorchoice.h"
#include "QORThemes/wx/qorradiobutton.h"
#include "QORThemes/wx/qorstaticbox.h"
#include "QORThemes/wx/qorstaticline.h"
#include "QORThemes/wx/qorstatictext.h"
