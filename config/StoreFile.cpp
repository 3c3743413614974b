#include "config/StoreFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/convauto.h>
#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/GuardedFileRead.h"
#include "platform/FileNameConversion.h"

namespace {

void IgnoreAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

// Silences the toolkit's assertions for the life of the object. The handler
// is process-wide: settings are parsed once, at start-up, so an assertion of
// another thread is seldom silenced with them.
class QuietAssertions {
public:
    QuietAssertions() : m_previous(wxSetAssertHandler(IgnoreAssertion)) {}
    ~QuietAssertions() { wxSetAssertHandler(m_previous); }
    QuietAssertions(const QuietAssertions&) = delete;
    QuietAssertions& operator=(const QuietAssertions&) = delete;

private:
    wxAssertHandler_t m_previous;
};

// The file's bytes as UTF-8 text, read as the store reads them (a byte-order
// mark decides, else UTF-8, else the fallback single-byte encoding); false
// when they are no text: a conversion that fails, or zero characters (UTF-16
// without a mark, read byte by byte).
bool ToUtf8(std::string& bytes)
{
    if (bytes.empty())
        return true;
    wxConvAuto conv;
    size_t length = 0;
    const wxWCharBuffer wide = conv.cMB2WC(bytes.data(), bytes.size(), &length);
    if (length == wxCONV_FAILED || wide.data() == nullptr)
        return false;
    const wxString text(wide.data(), length);
    if (text.find(wxUniChar(0)) != wxString::npos)
        return false;
    bytes = text.utf8_string();
    return true;
}

}  // namespace

StoreFile::ReadResult StoreFile::Read(const wxString& path, std::string& text)
{
    switch (platform::ReadRegularFile(path, kMaxBytes, text)) {
    case platform::FileReadResult::Read:
        break;
    case platform::FileReadResult::Missing:
        return ReadResult::Missing;
    case platform::FileReadResult::NotRegular:
        return ReadResult::Damaged;
    case platform::FileReadResult::TooLarge:
    case platform::FileReadResult::Failed:
        return ReadResult::Unreadable;
    }
    if (ToUtf8(text))
        return ReadResult::Read;
    text.clear();
    return ReadResult::Unreadable;
}

wxString StoreFile::KeepAside(const wxString& path)
{
    const wxString target = SaveTarget(path);
    struct stat st {};
    if (::lstat(platform::NativeName(target), &st) != 0 || !S_ISREG(st.st_mode))
        return wxString();
    const int kMaxBackups = 100;
    for (int n = 1; n <= kMaxBackups; ++n) {
        const wxString backup = target + ".bak" + (n > 1 ? wxString::Format("%d", n) : wxString());
        // Never over an earlier backup.
        if (::renameat2(AT_FDCWD, platform::NativeName(target), AT_FDCWD, platform::NativeName(backup), RENAME_NOREPLACE) == 0)
            return backup;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system that cannot refuse to replace: look first.
            if (::lstat(platform::NativeName(backup), &st) != 0 && errno == ENOENT &&
                ::rename(platform::NativeName(target), platform::NativeName(backup)) == 0)
                return backup;
        } else if (errno != EEXIST) {
            return wxString();
        }
    }
    return wxString();
}

std::unique_ptr<wxFileConfig> StoreFile::Parse(const std::string& text)
{
    const QuietAssertions quiet;
    const wxLogNull noMessages;
    wxMemoryInputStream in(text.data(), text.size());
    return std::make_unique<wxFileConfig>(in, wxConvAuto());
}

wxString StoreFile::SaveTarget(const wxString& path)
{
    namespace fs = std::filesystem;
    // Links are followed as the system follows them, up to its own hop limit.
    const int kMaxLinkHops = 40;
    fs::path target(platform::NativeName(path).data());
    std::error_code error;
    for (int hop = 0; fs::is_symlink(target, error); ++hop) {
        const fs::path next = fs::read_symlink(target, error);
        if (error || hop == kMaxLinkHops)
            return path;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const fs::file_type type = fs::status(target, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found)
        return path;
    return wxString(target.c_str(), *wxConvFileName);
}

bool StoreFile::IsReadOnly(const wxString& target)
{
    struct stat st {};
    if (::stat(platform::NativeName(target), &st) != 0)
        return false;
    return (st.st_mode & 0222) == 0 || ::access(platform::NativeName(target), W_OK) != 0;
}
