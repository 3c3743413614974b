#pragma once

#include <cstdint>

#include <wx/string.h>

#include "platform/FileAttributes.h"

// The name of the application registered for a file type (an extension with
// its leading "."). False, with `application` empty, when the type has none
// or the registered program cannot be found.
bool GetAssociatedApplication(const wxString& fileType, wxString& application);

// Stores the path's attribute word (see platform::GetFileAttributeWord),
// INVALID_FILE_ATTRIBUTES when the path cannot be queried; always true, so
// callers read the word.
bool GetFileAttributesOf(const wxString& path, uint32_t& attributes);

// Whether the path's hidden attribute is set. A path that cannot be queried
// is not hidden: it has no attributes to tell.
bool IsHiddenFile(const wxString& path);
