// The server of a slow disk (tests/support/SlowDisk.h): mounts the disk over
// the folder of its first argument, keeping its files in the folder of its
// second, and serves it through the gates in the shared memory of
// descriptor 3, until the test asks it to stop or its parent is gone. Then
// it unmounts the disk and ends.
//
// A process of its own: a program whose thread waits on the disk can still
// end, as the kernel gives up what waits once the server is gone.

#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/SlowDiskGates.h"

namespace {

// The system's answer as FUSE wants it: 0, or the negated error number.
int Answer(int result)
{
    return result < 0 ? -errno : 0;
}

// What the server serves: the backing folder and the shared gates.
struct Served {
    std::string backing;
    olvex::test::SlowDiskGates* gates = nullptr;
};

Served& Serving()
{
    return *static_cast<Served*>(fuse_get_context()->private_data);
}

std::string At(const char* path)
{
    return Serving().backing + path;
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

// Waits at `gate` while it holds the operation on `path`; what the
// operation is to fail with, negated as FUSE wants it, or 0.
int Pass(olvex::test::SlowDiskGate gate, const char* path)
{
    return -Serving().gates->Pass(gate, path);
}

int MakeNode(const char* path, mode_t mode, dev_t device)
{
    if (const int refused = Pass(olvex::test::SlowDiskGate::Opens, path))
        return refused;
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
    if (const int refused = Pass(olvex::test::SlowDiskGate::Removals, path))
        return refused;
    return Answer(::unlink(At(path).c_str()));
}

int RemoveFolder(const char* path)
{
    if (const int refused = Pass(olvex::test::SlowDiskGate::Removals, path))
        return refused;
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

// Opens the backing's file of `path` as `file` asks, made with `mode` where
// it asks so.
int OpenBacking(const char* path, fuse_file_info* file, mode_t mode)
{
    const int fd = ::open(At(path).c_str(), file->flags | O_CLOEXEC, mode);
    if (fd < 0)
        return -errno;
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Open(const char* path, fuse_file_info* file)
{
    if (ForWriting(file->flags))
        if (const int refused = Pass(olvex::test::SlowDiskGate::Opens, path))
            return refused;
    return OpenBacking(path, file, 0);
}

int Create(const char* path, mode_t mode, fuse_file_info* file)
{
    if (const int refused = Pass(olvex::test::SlowDiskGate::Opens, path))
        return refused;
    return OpenBacking(path, file, mode);
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    const ssize_t got = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int Write(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    if (const int refused = Pass(olvex::test::SlowDiskGate::Writes, path))
        return refused;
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

// Whether the process `pid` still runs: its main thread has not ended. A
// process that ends waits for its other threads, one of which may wait on
// the disk: the disk then lets it go.
bool IsRunning(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(status, line))
        return false;
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] != 'Z' && line[name + 2] != 'X';
}

// The server ends by returning from main while the library keeps what it
// made until then: no leak report of it.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}

int main(int argc, char** argv)
{
    using State = olvex::test::SlowDiskGates::State;
    if (argc != 3)
        return 2;
    void* memory = ::mmap(nullptr, sizeof(olvex::test::SlowDiskGates), PROT_READ | PROT_WRITE, MAP_SHARED, 3, 0);
    if (memory == MAP_FAILED)
        return 2;
    static Served served{argv[2], static_cast<olvex::test::SlowDiskGates*>(memory)};
    static const fuse_operations operations = Operations();
    const char* options[] = {argv[0], "-o", "fsname=slow-disk,subtype=slow"};
    fuse_args arguments = FUSE_ARGS_INIT(3, const_cast<char**>(options));
    fuse* disk = fuse_new(&arguments, &operations, sizeof operations, &served);
    fuse_opt_free_args(&arguments);
    if (disk == nullptr || fuse_mount(disk, argv[1]) != 0) {
        served.gates->Tell(State::Failed, "no slow disk can be mounted here (fuse)");
        return 1;
    }
    const pid_t parent = ::getppid();
    std::thread watch([disk, parent] {
        served.gates->WaitUntilStopping([parent] { return IsRunning(parent); }, std::chrono::milliseconds(200));
        // What waits at a gate goes on, failing, and the disk goes.
        served.gates->Tell(State::Stopping);
        fuse_exit(disk);
        fuse_unmount(disk);
    });
    served.gates->Tell(State::Mounted);
    fuse_loop_mt(disk, 0);
    watch.join();
    fuse_destroy(disk);
    return 0;
}
