#pragma once

// The results file that the sibling editor opens: the current results as
// text in a new file of the run's folder.

#include <functional>

#include <wx/string.h>

#include "app/frame/ResultCopy.h"

// Writes `header` and the lines that `produce` hands to its sink into the
// first free "Olvex_Results<N>.txt" of `folder` (UTF-8), at most 10000 lines
// a write. Returns the file's path, or empty when it could not be written.
wxString WriteResultsFile(const wxString& folder, const wxString& header,
                          const std::function<bool(const CopyLineSink& sink)>& produce);

// Starts `editor` on `file` without a shell, not waiting for it; false when
// it cannot be started.
bool LaunchEditor(const wxString& editor, const wxString& file);

// Writes `text` (UTF-8) to `path`, replacing the file there only once all of
// it is written.
bool SaveTextFile(const wxString& path, const wxString& text);
