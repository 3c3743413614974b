#include "docconv/MappedInput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedInput::~MappedInput()
{
    if (m_data)
        ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
    if (m_fd >= 0)
        ::close(m_fd);
}

bool MapInputFile(const std::string& path, MappedInput& mapped)
{
    // Non-blocking, so that a named pipe in place of a document cannot hold
    // the open; it is refused below as no regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    mapped.m_fd = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        static_cast<std::uint64_t>(st.st_size) > SIZE_MAX)
        return false;
    void* view = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED)
        return false;
    mapped.m_data = static_cast<const std::uint8_t*>(view);
    mapped.m_size = static_cast<std::uint64_t>(st.st_size);
    return true;
}
