#pragma once

// The base of the setup panels' option dialogs, over the toolkit's dialog or
// the program's own (`ovDialog`): Create makes the window with its command
// events kept inside it, has the dialog build its controls, then fits the
// dialog to them and centres it over its parent (or the screen).

#include "dialogs/DialogParts.h"

template <class Base>
class OptionDialog : public Base {
public:
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style)
    {
        if (!CreateOptionDialog(*this, parent, id, title, pos, size, style))
            return false;
        CreateControls();
        FitOptionDialog(*this);
        return true;
    }

protected:
    // The controls and the sizer that holds them.
    virtual void CreateControls() = 0;
};
