/*
 * Reads whole files into memory under a size limit and words the refusals for the user.
 * ReadRegularFile opens the path without blocking and hands the descriptor to ReadOpenFile, which
 * checks type and size on the descriptor itself, so a path swapped meanwhile changes nothing. The
 * byte string is emptied on entry and again on a failure midway, so it holds data only with the
 * result Read.
 */
#include "platform/GuardedFileRead.h"
#include "platform/FileNameConversion.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/intl.h>

namespace platform {

bool IsRegularFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

FileReadResult ReadOpenFile(int fd, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileReadResult::Failed;
    if (!S_ISREG(st.st_mode))
        return FileReadResult::NotRegular;
    // Refuses by the stated size first, before memory is reserved for it.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return FileReadResult::TooLarge;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // The file may grow while it is read: never more than the limit is kept.
    char buffer[65536];
    for (off_t offset = 0;;) {
        // pread takes its own offset, which leaves the descriptor's position alone.
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            bytes.clear();
            return FileReadResult::Failed;
        }
        if (count == 0)
            return FileReadResult::Read;
        // Tested before appending: with a limit of 100000, a first chunk of 65536 is kept, and a
        // second of the same size would make 131072, so all is dropped.
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            bytes.clear();
            return FileReadResult::TooLarge;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
}

FileReadResult ReadRegularFile(const wxString& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(platform::NativeName(path), O_RDONLY | O_CLOEXEC | kGuardedOpenFlags);
    if (fd < 0) {
        if (errno == ENOENT)
            return FileReadResult::Missing;
        // A socket cannot be opened at all, nor can a loop of links: they
        // are named for what they are.
        const bool loop = errno == ELOOP;
        // The errno of the open is already judged above, since stat may overwrite it.
        struct stat st {};
        return loop || (::stat(platform::NativeName(path), &st) == 0 && !S_ISREG(st.st_mode)) ? FileReadResult::NotRegular
                                                                                 : FileReadResult::Failed;
    }
    const FileReadResult result = ReadOpenFile(fd, maxBytes, bytes);
    ::close(fd);
    return result;
}

wxString RefusedFileText(const wxString& path, FileReadResult result, std::size_t maxBytes)
{
    switch (result) {
    case FileReadResult::NotRegular:
        return wxString::Format(_("The file \"%s\" was not read: it is not a regular file."), path);
    case FileReadResult::TooLarge:
        return wxString::Format(_("The file \"%s\" was not read: it is larger than %s."), path,
                                wxFileName::GetHumanReadableSize(wxULongLong(maxBytes)));
    case FileReadResult::Failed:
        return wxString::Format(_("The file \"%s\" could not be read."), path);
    case FileReadResult::Read:
    case FileReadResult::Missing:
        break;
    }
    return wxString();
}

}  // namespace platform
