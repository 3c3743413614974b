/*
 * Translates between panel states and the texts or tick boxes that show them. The button label
 * doubles as the stored state, so StartLabelStateOf reverses StartLabelFor.
 */
#include "dialogs/findfiles/FindFilesPanelStates.h"

#include <wx/intl.h>

wxString StartLabelFor(StartLabelState state)
{
    switch (state) {
    case StartLabelState::Searching:
        return _("&Pause");
    case StartLabelState::Paused:
        return _("C&ontinue");
    case StartLabelState::Idle:
        break;
    }
    return _("&Start");
}

StartLabelState StartLabelStateOf(const wxString& label)
{
    // Compares against the translated text with its "&", so a label with the mnemonic stripped
    // would read as Idle.
    if (label == StartLabelFor(StartLabelState::Searching))
        return StartLabelState::Searching;
    if (label == StartLabelFor(StartLabelState::Paused))
        return StartLabelState::Paused;
    return StartLabelState::Idle;
}

MatchOptionEnabling MatchOptionEnablingFor(bool nonMatchingLinesTicked, bool matchIfNotFoundTicked)
{
    // Equal ticks leave both boxes enabled; (true, false) gives {true, false}, which disables only
    // the second.
    if (nonMatchingLinesTicked == matchIfNotFoundTicked)
        return {};
    return {nonMatchingLinesTicked, matchIfNotFoundTicked};
}

wxString FindWhatHint(bool nameSearch)
{
    return nameSearch ? _("Enter your search string here. Use * for wildcards.") : _("Enter your search string here.");
}

bool IsFindWhatHint(const wxString& text)
{
    return text == FindWhatHint(true) || text == FindWhatHint(false);
}
