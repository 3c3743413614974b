#pragma once

// The states the find-files panel shows in its controls: the Start button's
// label, which of the two match-line options may be ticked, and the hint of
// the find-what box.

#include <wx/string.h>

// The Start button's label is the panel's search state.
enum class StartLabelState { Idle, Searching, Paused };

// The translated label of a state: "&Start", "&Pause", "C&ontinue".
wxString StartLabelFor(StartLabelState state);
// The state a label shows; Idle for any other text.
StartLabelState StartLabelStateOf(const wxString& label);

// "Fin&d non-matching lines" and "Ma&tch if string not found" exclude each
// other: the one ticked keeps its box enabled and disables the other.
struct MatchOptionEnabling {
    bool nonMatchingLines = true;
    bool matchIfNotFound = true;
};
MatchOptionEnabling MatchOptionEnablingFor(bool nonMatchingLinesTicked, bool matchIfNotFoundTicked);

// The grey hint of an empty find-what box.
wxString FindWhatHint(bool nameSearch);
// True for either mode's hint.
bool IsFindWhatHint(const wxString& text);
