#include "protocols/FolderIndexFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "platform/SharedFile.h"
#include "platform/FileNameConversion.h"

namespace qor {

namespace {

// 0 when all of `bytes` went out, else the system's error number.
int WriteAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return EIO;
        written += static_cast<size_t>(count);
    }
    return 0;
}

void RemoveLeading(wxString& text, const char* piece)
{
    text.StartsWith(piece, &text);
}

void RemoveTrailing(wxString& text, const char* piece)
{
    text.EndsWith(piece, &text);
}

}  // namespace

wxString FolderIndexName(const wxString& name)
{
    wxString text = name;
    for (const char* piece : {"\\\\", "\\", "//", "/"})
        RemoveLeading(text, piece);
    for (const char* piece : {"\\", "\\\\", "//", "/"})
        RemoveTrailing(text, piece);
    return text;
}

wxString FolderIndexPath(const wxString& root)
{
    return wxFileName(root, "folderIndex.txt").GetFullPath();
}

int AppendLockedLine(const wxString& file, const wxString& line, const char* lineEnd)
{
    platform::SharedFile shared = platform::OpenSharedFile(file, platform::SharedFileAccess::ReadWrite);
    if (!shared.IsOpen())
        return errno != 0 ? errno : EIO;
    const off_t end = ::lseek(shared.Descriptor(), 0, SEEK_END);
    if (end < 0)
        return errno;
    const int error = WriteAll(shared.Descriptor(), line.utf8_string() + lineEnd);
    // Part of a line would run into the next one appended: the file goes
    // back to its last whole line.
    if (error != 0) {
        [[maybe_unused]] const int truncated = ::ftruncate(shared.Descriptor(), end);
    }
    return error;
}

int WriteIndexEntry(const wxString& file, const wxString& accountId, const wxString& remotePath)
{
    const wxCharBuffer name = platform::NativeName(file);
    const int fd = ::open(name.data(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = ::fchmod(fd, 0600) == 0 ? WriteAll(fd, (accountId + "|" + remotePath + "\n").utf8_string()) : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // Half an entry would name a wrong origin.
    if (error != 0)
        ::unlink(name.data());
    return error;
}

bool PassesMasks(const wxString& name, bool useInclude, const wxArrayString& include, bool useExclude,
                 const wxArrayString& exclude)
{
    const auto matchesAny = [&name](const wxArrayString& masks) {
        for (const wxString& mask : masks) {
            if (wxMatchWild(mask, name, false))
                return true;
        }
        return false;
    };
    if (useInclude && !matchesAny(include))
        return false;
    return !(useExclude && matchesAny(exclude));
}

}  // namespace qor
