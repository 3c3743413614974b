#pragma once

// What a person does with the find-files panel in the person cases: a
// search typed and started, its results shown, and Save Result.

#include <string>

#include <wx/string.h>

class FWSetup;
class ovFWOutput;
class qorWriteFailureDialog;

namespace olvex::test {

class Person;

// The program's find-files panel and output; main thread only.
FWSetup* FindFilesPanel();
ovFWOutput* FindFilesOutput();

// Types `what` and `folder` to search, in the mode `mode` ("File contents"
// or "Name"), starts the search and waits for its end.
void Search(Person& person, const wxString& mode, const std::string& what, const std::string& folder);
// Writes the home's tree of needles: `files` files ("file<n>.txt"), each of
// `lines` lines, each line "needle <file>:<line>" followed by `tail`.
void WriteNeedleTree(const std::string& home, int files, int lines, const std::string& tail);
// Searches the home's tree for "needle" and turns to the list of its
// results, once it shows their summary row.
void ShowTheNeedles(Person& person, const std::string& shots);
// File, Save Result, and `target` typed over the name the box offers and
// taken; the box may then ask whether to replace the file.
void SaveResultAs(Person& person, const std::string& target, const std::string& shots);
// Whether the desktop asks a question of its own in a box (whether to
// replace a file). Main thread only.
bool QuestionShown();
// What the status bar's first field says.
wxString StatusText();
// Whether the store of the first result page saves. Main thread only.
bool ResultsSaving();

// The box that tells of a file not written, while one is shown; main thread
// only.
qorWriteFailureDialog* FailureBoxOnScreen();
// Its text, each line whole; empty while none is shown. Main thread only.
wxString MessageOnScreen();
// The title that box shows in its title bar.
wxString TitleOnScreen();
// The box's text once one is shown; empty when none comes.
wxString ShownMessage();

}  // namespace olvex::test
