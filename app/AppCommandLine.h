#pragma once

#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/string.h>

// What the command line asks of this start: paths for the find-files or the
// find-duplicates setup, and a text for the find-what field.
struct AppCommandLine {
    bool addFindPaths = false;       // "add": the paths are for find files / find in files
    bool addDuplicatePaths = false;  // "path": the paths are for find duplicates
    bool hasFindString = false;
    wxArrayString paths;             // the accepted path parameters, in order
    wxString findString;
};

// Gives `parser` the program's options (what OnInitCmdLine does).
void AddCommandLineOptions(wxCmdLineParser& parser);

// Reads the parsed command line into `commandLine` (what OnCmdLineParsed
// does). "version", and "add" together with "path", write their line to the
// console and return false: the instance ends. Path parameters are kept when
// they name an existing folder, or an existing file with "add".
bool ReadCommandLine(const wxCmdLineParser& parser, AppCommandLine& commandLine);

// Makes text output reach the console that started the program. On Linux the
// standard output already is that console: this only flushes it.
void AttachParentConsole();
