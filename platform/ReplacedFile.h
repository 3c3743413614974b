#pragma once

#include <string>
#include <sys/stat.h>

namespace platform {

// The file that a staged write replaces and what its replacement keeps of
// it. A path that is a symbolic link names the file its chain of links ends
// at (a relative link read from the link's folder): that file is replaced
// and the links stay; a link to nothing names the file it would make. A
// chain that ends at no regular file (a device, a pipe, a folder), loops or
// runs longer than the system follows names the path itself, as a stored
// file that is damaged is replaced whole.
class ReplacedFile {
public:
    // Follows the links of `path`, native bytes.
    explicit ReplacedFile(const std::string& path);

    // The file the links end at, and its folder and name.
    const std::string& Path() const { return m_path; }
    std::string Folder() const;
    std::string Name() const;

    // Gives the new content's file `fd` the mode of the regular file there
    // (or, when there is none, the mode the umask gives a new file), its
    // owner and group and its extended attributes (ACLs among them). False
    // when the system would not let the copy keep one of them: it then has
    // less than the file it replaces.
    bool GiveAttributesTo(int fd) const;

private:
    std::string m_path;
    struct stat m_status {};
    bool m_regular = false;  // a regular file is there: m_status is its
};

}  // namespace platform
