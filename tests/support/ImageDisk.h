#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

namespace olvex::test {

// A file system of `type` ("ext2", "ext3") with blocks of 1 KB, made in the
// image file `image` of `bytes` and mounted over the folder `path` through a
// loop device while the object lives. It keeps no blocks for root: every
// free block is one a program may take. Making it takes mke2fs, mounting it
// root; Reason() says why the disk could not be made.
class ImageDisk {
public:
    ImageDisk(const std::string& path, const std::string& image, const char* type, size_t bytes) : m_path(path)
    {
        const std::string size = std::to_string(bytes / 1024);
        if (!Run({"mke2fs", "-q", "-F", "-t", type, "-b", "1024", "-m", "0", "-N", "1024", image.c_str(),
                  size.c_str()}))
            m_reason = std::string("no ") + type + " image can be made here (mke2fs)";
        else if (::geteuid() != 0)
            m_reason = "mounting an image takes root";
        else if (!Run({"mount", "-o", "loop", "-t", type, image.c_str(), path.c_str()}))
            m_reason = std::string("no ") + type + " image can be mounted here";
        else
            m_mounted = true;
    }
    ~ImageDisk()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    ImageDisk(const ImageDisk&) = delete;
    ImageDisk& operator=(const ImageDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }

    // The blocks a program may still take; 0 when not known.
    std::uint64_t FreeBlocks() const
    {
        struct statvfs disk {};
        return ::statvfs(m_path.c_str(), &disk) == 0 ? disk.f_bavail : 0;
    }
    // Fills the disk with files of its own (in "filler") until `blocks` of
    // its blocks are left free; true once it is so. Each file takes twelve
    // blocks at most, all mapped from its own record: no block goes to a map.
    bool FillLeaving(std::uint64_t blocks) const
    {
        const std::string folder = m_path + "/filler";
        if (::mkdir(folder.c_str(), 0700) != 0)
            return false;
        const std::vector<char> data(12 * 1024, 'f');
        for (int file = 0; FreeBlocks() > blocks; ++file) {
            const int fd = ::open((folder + "/" + std::to_string(file)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            // Made after the file: a name may take a block of its folder.
            const std::uint64_t free = FreeBlocks();
            const std::uint64_t over = free > blocks ? free - blocks : 0;
            const size_t length = 1024 * static_cast<size_t>(std::min<std::uint64_t>(12, over));
            const bool written = ::write(fd, data.data(), length) == static_cast<ssize_t>(length);
            ::close(fd);
            if (!written)
                return false;
        }
        return FreeBlocks() == blocks;
    }

private:
    // Runs the program of `argv`; true when it ended well.
    static bool Run(std::vector<const char*> argv)
    {
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        const bool started =
            ::posix_spawnp(&child, argv[0], &quiet, nullptr, const_cast<char**>(argv.data()), environ) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string m_path;
    std::string m_reason;
    bool m_mounted = false;
};

}  // namespace olvex::test
