#pragma once

// Programs of the desktop for the person tests, set up in a test's own home
// before the program starts: a small script that the desktop's association
// (XDG_DATA_HOME, XDG_CONFIG_HOME below the home) names as the program for
// a type of file.

#include <string>

namespace olvex::test {

// Writes `text` to `path`, making missing parent folders.
void WriteTextFile(const std::string& path, const std::string& text);

// Installs the shell script `script` as the desktop's program "`name`" for
// `mimeType`; it is started with the path of the file or folder to open.
void InstallDesktopProgram(const std::string& home, const std::string& name, const std::string& script,
                           const std::string& mimeType);

}  // namespace olvex::test
