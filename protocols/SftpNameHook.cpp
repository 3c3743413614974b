#include "protocols/SftpNameHook.h"

#include <dlfcn.h>

#include <cstring>
#include <utility>

#include <libssh2.h>
#include <libssh2_sftp.h>

namespace qor {

namespace {

using ReadDir = int (*)(LIBSSH2_SFTP_HANDLE*, char*, size_t, char*, size_t, LIBSSH2_SFTP_ATTRIBUTES*);

// libssh2's own directory read, found past this executable's definition.
ReadDir LibraryReadDir()
{
    static const ReadDir function = reinterpret_cast<ReadDir>(dlsym(RTLD_NEXT, "libssh2_sftp_readdir_ex"));
    return function;
}

// Any byte but the NUL the library ends each name it writes with.
constexpr char kMark = '*';
// What libcurl reads in place of an empty name: a name with "/", which no
// entry of a folder has.
constexpr char kStandIn[] = "/";

// The running listing's entries not yet taken; a listing takes them as the
// text libcurl makes of them arrives, so this holds a few at a time.
thread_local bool t_keeping = false;
thread_local std::vector<SftpEntry> t_entries;

SftpEntry EntryOf(const char* name, size_t length, const char* longEntry, const LIBSSH2_SFTP_ATTRIBUTES& attrs)
{
    SftpEntry entry;
    entry.name.assign(name, length);
    if ((attrs.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) != 0) {
        const unsigned long type = attrs.permissions & LIBSSH2_SFTP_S_IFMT;
        entry.kind = type == LIBSSH2_SFTP_S_IFDIR ? 'd' : type == LIBSSH2_SFTP_S_IFLNK ? 'l' : '-';
        entry.permissions = static_cast<int32_t>(attrs.permissions & 0777);
    } else if (longEntry != nullptr && (longEntry[0] == 'd' || longEntry[0] == 'l')) {
        // Without attributes, the long line's type letter tells the kind.
        entry.kind = longEntry[0];
    }
    if ((attrs.flags & LIBSSH2_SFTP_ATTR_SIZE) != 0)
        entry.size = static_cast<int64_t>(attrs.filesize);
    if ((attrs.flags & LIBSSH2_SFTP_ATTR_ACMODTIME) != 0)
        entry.modified = static_cast<int64_t>(attrs.mtime);
    return entry;
}

}  // namespace

void StartSftpEntries()
{
    t_entries = {};
    t_keeping = true;
}

std::vector<SftpEntry> TakeSftpEntries()
{
    return std::exchange(t_entries, {});
}

void StopSftpEntries()
{
    t_keeping = false;
    t_entries = {};
}

}  // namespace qor

extern "C" __attribute__((visibility("default"))) int libssh2_sftp_readdir_ex(
    LIBSSH2_SFTP_HANDLE* handle, char* buffer, size_t buffer_maxlen, char* longentry, size_t longentry_maxlen,
    LIBSSH2_SFTP_ATTRIBUTES* attrs)
{
    const qor::ReadDir library = qor::LibraryReadDir();
    if (!library)
        return LIBSSH2_ERROR_SFTP_PROTOCOL;
    // The library returns a name's length, and for an empty name the 0 that
    // also ends the folder; it writes an entry's name with its NUL, an empty
    // one too, but at the end writes nothing. A mark in the buffer tells the
    // two apart.
    const bool marked = buffer != nullptr && buffer_maxlen >= sizeof qor::kStandIn;
    if (marked)
        buffer[0] = qor::kMark;
    int length = library(handle, buffer, buffer_maxlen, longentry, longentry_maxlen, attrs);
    const bool emptyName = marked && length == 0 && buffer[0] == '\0';
    if ((length > 0 || emptyName) && qor::t_keeping && attrs != nullptr)
        qor::t_entries.push_back(qor::EntryOf(buffer, static_cast<size_t>(length), longentry, *attrs));
    if (emptyName) {
        // libcurl would end the folder at the 0: it gets a name no entry can
        // have in its place, and writes the entry's line as any other's, so
        // each bound of the listing holds for such names as for the rest.
        // The listing reads the entry kept, never this name.
        std::memcpy(buffer, qor::kStandIn, sizeof qor::kStandIn);
        // Nor does libcurl follow it as a link.
        if (attrs != nullptr)
            attrs->flags &= ~static_cast<unsigned long>(LIBSSH2_SFTP_ATTR_PERMISSIONS);
        length = static_cast<int>(sizeof qor::kStandIn - 1);
    }
    return length;
}
