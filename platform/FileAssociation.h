#pragma once

#include <wx/string.h>

namespace platform {

// The name of the application registered as the default handler of a file
// type (an extension with its leading "."), as the base name of its program.
// The answer counts only when that program can be found on PATH. False, with
// `application` empty, when the type has no handler or the handler's program
// is missing.
bool QueryDefaultApplicationName(const wxString& fileType, wxString& application);

// Starts the desktop's default application for the type of the file at
// `path` on it; false when the type has none or it could not be started.
bool LaunchDefaultApplication(const wxString& path);

// Starts the desktop's handler of the scheme of `url` ("https", ...) on it;
// false when no handler is registered or its program could not be started,
// so the caller can say that nothing will show the address.
bool LaunchSchemeHandler(const wxString& url);

}  // namespace platform
