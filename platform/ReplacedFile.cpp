#include "platform/ReplacedFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinkHops = 40;

// The process umask, read without changing it: changed even for a moment, it
// would give the files other threads create then the wrong mode.
mode_t ProcessUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;  // the usual umask, should the system not tell it
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The value of the extended attribute `name` of `path`; false when it cannot
// be read.
bool ReadAttribute(const std::string& path, const char* name, std::vector<char>& value)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return true;
        }
        if (errno != ERANGE)  // grown meanwhile: ask again
            return false;
    }
    return false;
}

bool CopyExtendedAttributes(const std::string& from, int to)
{
    const ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;  // a file system without them: none to keep
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t listed = size == 0 ? 0 : ::llistxattr(from.c_str(), names.data(), names.size());
    if (listed < 0)
        return false;
    bool kept = true;
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(listed); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        if (!ReadAttribute(from, name, value) || ::fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            kept = false;
    }
    return kept;
}

}  // namespace

ReplacedFile::ReplacedFile(const std::string& path) : m_path(path)
{
    std::vector<char> target(PATH_MAX);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (::lstat(m_path.c_str(), &m_status) != 0) {
            if (errno == ENOENT)
                return;  // nothing there: made new
            break;
        }
        if (S_ISREG(m_status.st_mode)) {
            m_regular = true;
            return;
        }
        if (!S_ISLNK(m_status.st_mode))
            break;
        const ssize_t length = ::readlink(m_path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            break;
        const std::string next(target.data(), static_cast<std::size_t>(length));
        m_path = next.front() == '/' ? next : Folder() + "/" + next;
    }
    m_path = path;
}

std::string ReplacedFile::Folder() const
{
    return FolderOfPath(m_path);
}

std::string ReplacedFile::Name() const
{
    const std::size_t slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

bool ReplacedFile::GiveAttributesTo(int fd) const
{
    if (!m_regular)
        return ::fchmod(fd, 0666 & ~ProcessUmask()) == 0;
    bool kept = true;
    struct stat own {};
    if (::fstat(fd, &own) != 0 ||
        ((own.st_uid != m_status.st_uid || own.st_gid != m_status.st_gid) &&
         ::fchown(fd, m_status.st_uid, m_status.st_gid) != 0))
        kept = false;
    // After the owner: a change of owner takes the set-user and set-group bits.
    if (::fchmod(fd, m_status.st_mode & 07777) != 0)
        kept = false;
    return CopyExtendedAttributes(m_path, fd) && kept;
}

}  // namespace platform
