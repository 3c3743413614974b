#define FUSE_USE_VERSION 31

#include "tests/support/SlowDisk.h"

#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace olvex::test {

namespace {

// The system's answer as FUSE wants it: 0, or the negated error number.
int Answer(int result)
{
    return result < 0 ? -errno : 0;
}

std::string At(const char* path)
{
    return SlowDisk::Serving().BackingPath(path);
}

int GetAttributes(const char* path, struct stat* status, fuse_file_info* file)
{
    if (file != nullptr)
        return Answer(::fstat(static_cast<int>(file->fh), status));
    return Answer(::lstat(At(path).c_str(), status));
}

int ReadLink(const char* path, char* buffer, size_t size)
{
    const ssize_t length = ::readlink(At(path).c_str(), buffer, size - 1);
    if (length < 0)
        return -errno;
    buffer[length] = '\0';
    return 0;
}

int ReadFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    DIR* folder = ::opendir(At(path).c_str());
    if (folder == nullptr)
        return -errno;
    while (const dirent* entry = ::readdir(folder)) {
        struct stat status {};
        status.st_ino = entry->d_ino;
        status.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &status, 0, static_cast<fuse_fill_dir_flags>(0)) != 0)
            break;
    }
    ::closedir(folder);
    return 0;
}

int MakeNode(const char* path, mode_t mode, dev_t device)
{
    SlowDisk::Serving().Pass(SlowDisk::Gate::Opens);
    if (S_ISFIFO(mode))
        return Answer(::mkfifo(At(path).c_str(), mode));
    return Answer(::mknod(At(path).c_str(), mode, device));
}

int MakeFolder(const char* path, mode_t mode)
{
    return Answer(::mkdir(At(path).c_str(), mode));
}

int Unlink(const char* path)
{
    SlowDisk::Serving().Pass(SlowDisk::Gate::Removals);
    return Answer(::unlink(At(path).c_str()));
}

int RemoveFolder(const char* path)
{
    SlowDisk::Serving().Pass(SlowDisk::Gate::Removals);
    return Answer(::rmdir(At(path).c_str()));
}

int SymbolicLink(const char* target, const char* path)
{
    return Answer(::symlink(target, At(path).c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags)
{
    return Answer(::renameat2(AT_FDCWD, At(from).c_str(), AT_FDCWD, At(to).c_str(), flags));
}

int Link(const char* from, const char* to)
{
    return Answer(::link(At(from).c_str(), At(to).c_str()));
}

int ChangeMode(const char* path, mode_t mode, fuse_file_info* file)
{
    if (file != nullptr)
        return Answer(::fchmod(static_cast<int>(file->fh), mode));
    return Answer(::chmod(At(path).c_str(), mode));
}

int ChangeOwner(const char* path, uid_t owner, gid_t group, fuse_file_info* file)
{
    if (file != nullptr)
        return Answer(::fchown(static_cast<int>(file->fh), owner, group));
    return Answer(::lchown(At(path).c_str(), owner, group));
}

int Truncate(const char* path, off_t size, fuse_file_info* file)
{
    if (file != nullptr)
        return Answer(::ftruncate(static_cast<int>(file->fh), size));
    return Answer(::truncate(At(path).c_str(), size));
}

int SetTimes(const char* path, const timespec times[2], fuse_file_info* file)
{
    if (file != nullptr)
        return Answer(::futimens(static_cast<int>(file->fh), times));
    return Answer(::utimensat(AT_FDCWD, At(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

bool ForWriting(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0;
}

int Open(const char* path, fuse_file_info* file)
{
    if (ForWriting(file->flags))
        SlowDisk::Serving().Pass(SlowDisk::Gate::Opens);
    const int fd = ::open(At(path).c_str(), file->flags | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    file->fh = static_cast<uint64_t>(fd);
    file->direct_io = 1;
    return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* file)
{
    SlowDisk::Serving().Pass(SlowDisk::Gate::Opens);
    const int fd = ::open(At(path).c_str(), file->flags | O_CLOEXEC, mode);
    if (fd < 0)
        return -errno;
    file->fh = static_cast<uint64_t>(fd);
    file->direct_io = 1;
    return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    const ssize_t got = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int Write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    SlowDisk::Serving().Pass(SlowDisk::Gate::Writes);
    const ssize_t put = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return put < 0 ? -errno : static_cast<int>(put);
}

int DiskRoom(const char* path, struct statvfs* disk)
{
    return Answer(::statvfs(At(path).c_str(), disk));
}

int CloseFile(const char*, fuse_file_info* file)
{
    ::close(static_cast<int>(file->fh));
    return 0;
}

int Allocate(const char*, int mode, off_t offset, off_t length, fuse_file_info* file)
{
    return Answer(::fallocate(static_cast<int>(file->fh), mode, offset, length));
}

int SetAttribute(const char* path, const char* name, const char* value, size_t size, int flags)
{
    return Answer(::lsetxattr(At(path).c_str(), name, value, size, flags));
}

int GetAttribute(const char* path, const char* name, char* value, size_t size)
{
    const ssize_t length = ::lgetxattr(At(path).c_str(), name, value, size);
    return length < 0 ? -errno : static_cast<int>(length);
}

int ListAttributes(const char* path, char* list, size_t size)
{
    const ssize_t length = ::llistxattr(At(path).c_str(), list, size);
    return length < 0 ? -errno : static_cast<int>(length);
}

int RemoveAttribute(const char* path, const char* name)
{
    return Answer(::lremovexattr(At(path).c_str(), name));
}

void* Begin(fuse_conn_info* connection, fuse_config* config)
{
    // Nothing cached: what the backing holds is what the program sees, its
    // links counted as they are.
    connection->want &= ~FUSE_CAP_WRITEBACK_CACHE;
    // A write reaches the disk in parts of 64 KiB: a gate can hold one
    // part-way, the file changed and the write not yet returned.
    connection->max_write = 64 * 1024;
    config->use_ino = 1;
    config->hard_remove = 1;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return fuse_get_context()->private_data;
}

fuse_operations Operations()
{
    fuse_operations operations{};
    operations.getattr = GetAttributes;
    operations.readlink = ReadLink;
    operations.mknod = MakeNode;
    operations.mkdir = MakeFolder;
    operations.unlink = Unlink;
    operations.rmdir = RemoveFolder;
    operations.symlink = SymbolicLink;
    operations.rename = Rename;
    operations.link = Link;
    operations.chmod = ChangeMode;
    operations.chown = ChangeOwner;
    operations.truncate = Truncate;
    operations.open = Open;
    operations.read = Read;
    operations.write = Write;
    operations.statfs = DiskRoom;
    operations.release = CloseFile;
    operations.setxattr = SetAttribute;
    operations.getxattr = GetAttribute;
    operations.listxattr = ListAttributes;
    operations.removexattr = RemoveAttribute;
    operations.readdir = ReadFolder;
    operations.init = Begin;
    operations.create = Create;
    operations.utimens = SetTimes;
    operations.fallocate = Allocate;
    return operations;
}

}  // namespace

SlowDisk::SlowDisk(const std::string& mountPoint, const std::string& backing)
    : m_mountPoint(mountPoint), m_backing(backing)
{
    std::error_code ignored;
    std::filesystem::create_directories(mountPoint, ignored);
    std::filesystem::create_directories(backing, ignored);
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_reason = "no slow disk can be mounted here: /dev/fuse " + std::string(std::strerror(errno));
        return;
    }
    static const fuse_operations operations = Operations();
    const char* argv[] = {"slow-disk", "-o", "fsname=slow-disk,subtype=slow"};
    fuse_args arguments = FUSE_ARGS_INIT(3, const_cast<char**>(argv));
    fuse* disk = fuse_new(&arguments, &operations, sizeof operations, this);
    fuse_opt_free_args(&arguments);
    if (disk == nullptr) {
        m_reason = "no slow disk can be made here (fuse_new)";
        return;
    }
    if (fuse_mount(disk, mountPoint.c_str()) != 0) {
        fuse_destroy(disk);
        m_reason = "no slow disk can be mounted here (fuse_mount)";
        return;
    }
    m_fuse = disk;
    // The disk's threads take no signal: the program's are the program's.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    m_loop = std::thread([disk] { fuse_loop_mt(disk, 0); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

SlowDisk::~SlowDisk()
{
    if (m_fuse == nullptr)
        return;
    Release();
    fuse_exit(m_fuse);
    fuse_unmount(m_fuse);
    m_loop.join();
    fuse_destroy(m_fuse);
}

SlowDisk& SlowDisk::Serving()
{
    return *static_cast<SlowDisk*>(fuse_get_context()->private_data);
}

void SlowDisk::HoldAfter(Gate gate, int passed)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_letBy[gate] = passed;
}

bool SlowDisk::WaitUntilHeld(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, timeout, [this] { return m_waiting > 0; });
}

bool SlowDisk::IsHolding() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_waiting > 0;
}

void SlowDisk::Release()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_released = true;
    m_changed.notify_all();
}

void SlowDisk::Pass(Gate gate)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const auto holding = m_letBy.find(gate);
    if (m_released || holding == m_letBy.end())
        return;
    if (holding->second > 0) {
        --holding->second;
        return;
    }
    ++m_waiting;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_released; });
    --m_waiting;
}

}  // namespace olvex::test
