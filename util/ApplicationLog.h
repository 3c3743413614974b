#pragma once

// Set-up of the diagnostic log for the application object.

#include <wx/string.h>

// Prepares the log before anything is logged: makes the folder "Logs" under
// `productDataDir` (missing parents too); when that works, points the log at
// its "application.log", switches to the file form, opens the file afresh
// (each start begins a new log) and logs "Application startup.". When the
// folder cannot be made, lines keep going to standard output. Returns whether
// the folder could be made.
bool PrepareApplicationLog(const wxString& productDataDir);
// The same under the product's application-data folder ("Qorsoft/Olvex").
bool PrepareApplicationLog();

// Once the settings are loaded: switches logging of every statement on when
// the setting "EnableApplicationLog" is true and a log file was prepared.
void ApplyApplicationLogSetting(bool enableApplicationLog);
