#pragma once

// Stored text files that several processes may change at once.

#include <cstddef>
#include <functional>
#include <string>

#include <wx/string.h>

namespace platform {

// The registry and installer files are a few kilobytes: a larger one is not read.
constexpr std::size_t kMaxStoredTextBytes = 4 * 1024 * 1024;

enum class FileRead {
    Read,     // the text was read
    Missing,  // there is no such file
    Failed,   // it exists but cannot be read, or is no regular file of a few megabytes
};

// Reads the whole file.
FileRead ReadFileText(const wxString& file, std::string& text);

// Changes `file` while holding an exclusive lock on "<file>.lock": reads its
// text (empty when the file does not exist), hands it to `change`, and when
// `change` answers true writes the edited text through StagedFile. Missing
// parent folders are created. False when the file cannot be read, locked or
// written, or when `change` answers false (the file then stays as it was).
bool ChangeFileLocked(const wxString& file, const std::function<bool(std::string& text)>& change);

}  // namespace platform
