#include "util/SystemHelpers.h"

#include "platform/FileAssociation.h"

bool GetAssociatedApplication(const wxString& fileType, wxString& application)
{
    return platform::QueryDefaultApplicationName(fileType, application);
}

bool GetFileAttributesOf(const wxString& path, uint32_t& attributes)
{
    attributes = platform::GetFileAttributeWord(path);
    return true;
}

bool IsHiddenFile(const wxString& path)
{
    const uint32_t word = platform::GetFileAttributeWord(path);
    return word != platform::INVALID_FILE_ATTRIBUTES && (word & platform::FILE_ATTRIBUTE_HIDDEN) != 0;
}
