#include "platform/SharedMemorySection.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex& SectionsLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Sections()
{
    static std::vector<std::string> sections;
    return sections;
}

void RemoveAtExit()
{
    RemoveSharedMemorySections();
}

bool WriteSection(int fd, const void* bytes, std::size_t size)
{
    if (ftruncate(fd, static_cast<off_t>(size)) != 0)
        return false;
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED)
        return false;
    std::memcpy(view, bytes, size);
    munmap(view, size);
    return true;
}

}  // namespace

bool CreateSharedMemorySection(const std::string& name, const void* bytes, std::size_t size)
{
    if (size == 0)
        return false;
    const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteSection(fd, bytes, size);
    close(fd);
    if (!written) {
        shm_unlink(name.c_str());
        return false;
    }
    std::lock_guard<std::mutex> guard(SectionsLock());
    static const bool registered = std::atexit(RemoveAtExit) == 0;
    (void)registered;
    Sections().push_back(name);
    return true;
}

void RemoveSharedMemorySections()
{
    std::lock_guard<std::mutex> guard(SectionsLock());
    for (const std::string& name : Sections())
        shm_unlink(name.c_str());
    Sections().clear();
}

std::string NewSharedMemoryName()
{
    std::random_device device;
    unsigned char uuid[16];
    for (unsigned char& byte : uuid)
        byte = static_cast<unsigned char>(device());
    uuid[6] = static_cast<unsigned char>((uuid[6] & 0x0F) | 0x40);
    uuid[8] = static_cast<unsigned char>((uuid[8] & 0x3F) | 0x80);
    static const char kHex[] = "0123456789abcdef";
    std::string name = "/";
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            name += '-';
        name += kHex[uuid[i] >> 4];
        name += kHex[uuid[i] & 0x0F];
    }
    return name;
}

}  // namespace platform
