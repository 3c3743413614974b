#pragma once

// Set-up of the diagnostic log for the application object.

#include <wx/string.h>

// Prepares the log before anything is logged: makes the folder "Logs" under
// `productDataDir` (missing parents too); when that works, points the log at
// its "application.log", switches to the file form, opens the file afresh
// (each start begins a new log) and logs "Application startup.". With
// `openNow` false the file is left as it is and the lines are kept until
// OpenApplicationLog: a start that hands over to a running instance must not
// empty that instance's log. When the folder cannot be made, lines keep going
// to standard output. Returns whether the folder could be made.
bool PrepareApplicationLog(const wxString& productDataDir, bool openNow = true);
// The same under the product's application-data folder ("Qorsoft/Olvex").
bool PrepareApplicationLog(bool openNow = true);
// Opens the prepared log afresh and writes the lines kept so far.
bool OpenApplicationLog();
// While on and the log file is not open yet, its lines are kept in memory
// and written first when the file opens; off drops what is kept.
void HoldApplicationLogLines(bool on);

// Once the settings are loaded: switches logging of every statement on when
// the setting "EnableApplicationLog" is true and a log file was prepared.
void ApplyApplicationLogSetting(bool enableApplicationLog);
