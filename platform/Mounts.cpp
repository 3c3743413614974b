/*
 * Parses a mount table and picks from it the volumes that count as fixed local disks. ReadMounts
 * turns table lines into entries with decoded paths; ListFixedVolumes filters these by device
 * path, file system type and earlier occurrence, and then by the removable flag in sysfs.
 */
#include "platform/Mounts.h"
#include "platform/FileNameConversion.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace platform {

const char kProcMounts[] = "/proc/self/mounts";

namespace {

const std::set<std::string> kDiskFileSystems = {"ext2", "ext3", "ext4",  "xfs",  "btrfs",   "f2fs",
                                                "vfat", "exfat", "ntfs", "ntfs3", "jfs", "reiserfs"};

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

std::string DecodeOctalEscapes(const std::string& field)
{
    std::string decoded;
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape needs three octal digits after the backslash; anything shorter is copied as it
        // stands. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3])) {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Whether the kernel marks the disk under a block device removable; a
// partition answers for its disk.
bool IsRemovableDevice(const wxString& device)
{
    // Links such as those under /dev/mapper are resolved first, since sysfs lists devices by their
    // kernel names. A device that cannot be resolved counts as not removable.
    char* resolved = ::realpath(platform::NativeName(device), nullptr);
    if (resolved == nullptr)
        return false;
    const std::string name = std::string(resolved).substr(std::string(resolved).find_last_of('/') + 1);
    std::free(resolved);
    const std::string block = "/sys/class/block/" + name;
    std::string removable = ReadFirstLine(block + "/removable");
    // A partition has no such file of its own; its sysfs entry links into the disk's folder, so
    // ".." leads to the disk.
    if (removable.empty())
        removable = ReadFirstLine(block + "/../removable");
    return removable == "1";
}

}  // namespace

std::vector<MountEntry> ReadMounts(const wxString& mountsFile)
{
    std::vector<MountEntry> entries;
    std::ifstream in(mountsFile.utf8_string());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        // Fields are split at blanks, so decoding has to wait until after the split. Lines with
        // fewer than three fields are skipped.
        if (!(fields >> device >> mountPoint >> type))
            continue;
        entries.push_back({wxString::FromUTF8(DecodeOctalEscapes(device)),
                           wxString::FromUTF8(DecodeOctalEscapes(mountPoint)), wxString::FromUTF8(type)});
    }
    return entries;
}

std::vector<wxString> ListFixedVolumes(const wxString& mountsFile)
{
    // Put in first, so that the table's own "/" entry is dropped as a repeat.
    std::vector<wxString> volumes = {"/"};
    for (const MountEntry& entry : ReadMounts(mountsFile)) {
        if (!entry.device.StartsWith("/dev/") || kDiskFileSystems.count(entry.type.utf8_string()) == 0 ||
            std::find(volumes.begin(), volumes.end(), entry.mountPoint) != volumes.end() ||
            IsRemovableDevice(entry.device))
            continue;
        volumes.push_back(entry.mountPoint);
    }
    return volumes;
}

}  // namespace platform
