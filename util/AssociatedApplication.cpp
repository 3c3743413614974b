// Apart from the attribute helpers, so that a program that only reads
// attributes does not load GIO.
#include "util/SystemHelpers.h"

#include "platform/FileAssociation.h"

bool GetAssociatedApplication(const wxString& fileType, wxString& application)
{
    return platform::QueryDefaultApplicationName(fileType, application);
}
