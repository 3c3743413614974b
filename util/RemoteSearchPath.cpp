/*
 * Plain substring test for the remote marker, wherever it stands in the path.
 */
#include "util/RemoteSearchPath.h"

bool IsRemoteSearchPath(const wxString& path)
{
    return path.Contains("QORNET::");
}
