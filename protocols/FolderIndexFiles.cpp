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

bool WriteAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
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

bool AppendLockedLine(const wxString& file, const wxString& line, const char* lineEnd)
{
    platform::SharedFile shared = platform::OpenSharedFile(file, platform::SharedFileAccess::ReadWrite);
    if (!shared.IsOpen() || ::lseek(shared.Descriptor(), 0, SEEK_END) < 0)
        return false;
    return WriteAll(shared.Descriptor(), line.utf8_string() + lineEnd);
}

bool WriteIndexEntry(const wxString& file, const wxString& accountId, const wxString& remotePath)
{
    const int fd = ::open(platform::NativeName(file), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, (accountId + "|" + remotePath + "\n").utf8_string());
    return ::close(fd) == 0 && written;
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
