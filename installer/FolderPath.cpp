/*
 * Joins paths as plain text, without touching the file system.
 */
#include "installer/FolderPath.h"

namespace dresline {

std::string JoinFolder(const std::string& folder, const std::string& name)
{
    // back() is undefined on an empty string, so empty() is tested first; an empty folder gives
    // "/name".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

}  // namespace dresline
