#include "QORThemes/themeproperties.h"

#include <wx/settings.h>

namespace qorThemes {

namespace {

Color System(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return Color(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

void ThemePropertyHeader::Update(int /*themeStyle*/)
{
    text = System(wxSYS_COLOUR_BTNTEXT);
    border = System(wxSYS_COLOUR_BTNSHADOW);
    background.Set(System(wxSYS_COLOUR_BTNFACE), System(wxSYS_COLOUR_BTNFACE));
}

void ThemePropertyListCtrl::Update(int themeStyle)
{
    background = System(wxSYS_COLOUR_LISTBOX);
    highlightBackground = System(wxSYS_COLOUR_HIGHLIGHT);
    inactiveHighlightBackground = System(wxSYS_COLOUR_BTNFACE);
    text = System(wxSYS_COLOUR_LISTBOXTEXT);
    highlightText = System(wxSYS_COLOUR_HIGHLIGHTTEXT);
    inactiveHighlightText = System(wxSYS_COLOUR_BTNTEXT);
    header.Update(themeStyle);
    border = System(wxSYS_COLOUR_BTNSHADOW);
}

void ThemePropertyPanel::Update(int /*themeStyle*/)
{
    background = System(wxSYS_COLOUR_BTNFACE);
    text = System(wxSYS_COLOUR_BTNTEXT);
}

void ThemePropertyStaticLine::Update(int /*themeStyle*/)
{
    border = System(wxSYS_COLOUR_BTNSHADOW);
}

}  // namespace qorThemes
