/*
 * Derives one class for each of several toolkit controls from the ThemedWindow template. Apart
 * from the gauge they add nothing but the template's inherited constructors, so their argument
 * order and setup are decided there.
 */
#pragma once

// The themed simple controls of the setup panels and dialogs. Each takes the
// toolkit class's constructor arguments and has a theme style (0 unless set).

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "QORThemes/wx/qorcheckbox.h"
#include "QORThemes/wx/qorradiobutton.h"
#include "QORThemes/wx/themedwindow.h"

namespace qorThemes {

class qorStaticText : public ThemedWindow<wxStaticText> {
public:
    using ThemedWindow::ThemedWindow;
};

class qorButton : public ThemedWindow<wxButton> {
public:
    using ThemedWindow::ThemedWindow;
};

class qorBitmapButton : public ThemedWindow<wxBitmapButton> {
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

class qorChoice : public ThemedWindow<wxChoice> {
public:
    using ThemedWindow::ThemedWindow;
};

// Unlike its neighbours, the gauge names its own property type and writes out its constructor,
// which puts the theme style first and fixes the validator and the window name.
class qorGauge : public ThemedWindow<wxGauge, ThemePropertyGauge> {
public:
    qorGauge() = default;
    qorGauge(int themeStyle, wxWindow* parent, wxWindowID id, int range, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxGA_HORIZONTAL)
        : ThemedWindow(parent, id, range, pos, size, style, wxDefaultValidator, "gauge")
    {
        // The base constructor call above carries no theme style, so it is set here afterwards.
        SetThemeStyle(themeStyle);
    }
};

}  // namespace qorThemes
