/*
 * Reads a path's attribute word through the platform layer, whole or for its hidden bit.
 */
#include "util/SystemHelpers.h"

bool GetFileAttributesOf(const wxString& path, uint32_t& attributes)
{
    attributes = platform::GetFileAttributeWord(path);
    return true;
}

bool IsHiddenFile(const wxString& path)
{
    const uint32_t word = platform::GetFileAttributeWord(path);
    // The failure word is ruled out first, since its bits could include the hidden one.
    return word != platform::INVALID_FILE_ATTRIBUTES && (word & platform::FILE_ATTRIBUTE_HIDDEN) != 0;
}
