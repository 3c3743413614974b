#include "protocols/SftpNameHook.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <deque>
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

bool IsBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The entries of the running listing whose names hold a line break: as
// shown, and as sent. A listing reads them back as it goes, so this holds
// no more than the entries between a read and the line it gave.
thread_local std::deque<std::pair<std::string, std::string>> t_names;

}  // namespace

std::optional<std::string> TakeSftpNameWithBreaks(const std::string& shown)
{
    const auto found =
        std::find_if(t_names.begin(), t_names.end(), [&](const auto& name) { return name.first == shown; });
    if (found == t_names.end())
        return std::nullopt;
    std::string sent = std::move(found->second);
    t_names.erase(t_names.begin(), found + 1);
    return sent;
}

void ForgetSftpNamesWithBreaks()
{
    t_names = {};
}

}  // namespace qor

extern "C" __attribute__((visibility("default"))) int libssh2_sftp_readdir_ex(
    LIBSSH2_SFTP_HANDLE* handle, char* buffer, size_t buffer_maxlen, char* longentry, size_t longentry_maxlen,
    LIBSSH2_SFTP_ATTRIBUTES* attrs)
{
    const qor::ReadDir library = qor::LibraryReadDir();
    if (!library)
        return LIBSSH2_ERROR_SFTP_PROTOCOL;
    const int length = library(handle, buffer, buffer_maxlen, longentry, longentry_maxlen, attrs);
    if (length <= 0 || longentry == nullptr || std::none_of(buffer, buffer + length, qor::IsBreak))
        return length;
    std::string sent(buffer, static_cast<size_t>(length));
    std::string shown = sent;
    std::replace_if(shown.begin(), shown.end(), qor::IsBreak, '/');
    for (char* c = longentry; *c != '\0'; ++c)
        if (qor::IsBreak(*c))
            *c = '/';
    qor::t_names.emplace_back(std::move(shown), std::move(sent));
    return length;
}
