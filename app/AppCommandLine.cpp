/*
 * Describes the program's options to the toolkit's parser and turns the parsed result into an
 * AppCommandLine. AddCommandLineOptions has to run before the parse and ReadCommandLine after it.
 * A false result means that a message was printed and the start should end.
 */
#include "app/AppCommandLine.h"

#include <cstdio>

#include <wx/filefn.h>
#include <wx/translation.h>

#include "util/ProductVersion.h"

namespace {

// Only "-" starts an option on Linux, so a path parameter is never read as one.
const wxCmdLineEntryDesc kOptions[] = {
    {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("show this help message"), wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, "v", "version", wxTRANSLATE("show version"), wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "a", "add", wxTRANSLATE("file(s)/folder(s) to add to find what mode"), wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "p", "path", wxTRANSLATE("folder(s) to add to find duplicate mode"), wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "bn", "brindle", "Signals OVx was called by Brindle", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, "cv", "cavendra", "Signals OVx was called by Cavendra", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, "fs", "findstring", "String to add to find what mode", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_SWITCH, "mftl", "mftlogging", "turns on mft logging", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, wxTRANSLATE("files to add"), wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
    wxCMD_LINE_DESC_END,
};

// Adds no line end, so callers put "\n" in the text. The flush brings the text out at once, even
// when stdout is buffered.
void WriteToConsole(const wxString& line)
{
    AttachParentConsole();
    std::fputs(line.utf8_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

void AddCommandLineOptions(wxCmdLineParser& parser)
{
    parser.SetDesc(kOptions);
}

bool ReadCommandLine(const wxCmdLineParser& parser, AppCommandLine& commandLine)
{
    // Tested first, so "version" wins over every other option read here and leaves `commandLine`
    // untouched.
    if (parser.Found("version")) {
        WriteToConsole(wxString("\nOlvex Version ") + OV_PRODUCT_VERSION + "\n");
        return false;
    }
    commandLine.addFindPaths = parser.Found("add");
    commandLine.addDuplicatePaths = parser.Found("path");
    if (commandLine.addFindPaths && commandLine.addDuplicatePaths) {
        // Both flags are taken back so that the structure names no mode after the error; the find
        // text and the paths have not been read yet.
        commandLine.addFindPaths = false;
        commandLine.addDuplicatePaths = false;
        WriteToConsole("\n Error: Find what and Find duplicate command line options cannot be used simultaneously \n");
        return false;
    }
    // "brindle", "cavendra" and "mftlogging" are accepted and change nothing.
    commandLine.hasFindString = parser.Found("findstring", &commandLine.findString);
    for (size_t index = 0; index < parser.GetParamCount(); ++index) {
        const wxString path = parser.GetParam(index);
        // A folder is kept with or without a mode option, a file only with "add": "-a a.txt" keeps
        // an existing a.txt, "-p a.txt" drops it without a message. Relative paths are tested
        // against the current directory and stored as typed.
        if (wxDirExists(path) || (commandLine.addFindPaths && wxFileExists(path)))
            commandLine.paths.Add(path);
    }
    return true;
}

void AttachParentConsole()
{
    std::fflush(stdout);
}
