/*
 * Writes a byte-order mark and the text through POSIX calls, with WriteAll continuing after
 * partial writes.
 */
#include "docconv/Utf16OutputFile.h"
#include "platform/FileNameConversion.h"

#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        // A signal can interrupt the call before any byte is written, so it is repeated.
        if (written < 0 && errno == EINTR)
            continue;
        // No progress counts as failure too, or the loop might not end.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool WriteUtf16OutputFile(const wxString& path, const std::u16string& text)
{
    const int fd = ::open(platform::NativeName(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // UTF-16LE is the text's own layout: it is written as it lies, without a
    // copy.
    static_assert(std::endian::native == std::endian::little);
    const bool written = WriteAll(fd, "\xFF\xFE", 2) &&
                         WriteAll(fd, reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    // Closing comes first in the condition so that it also happens after a failed write; its own
    // error can report a delayed write failure.
    return ::close(fd) == 0 && written;
}
