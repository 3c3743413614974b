#include "config/StoreFile.h"

#include <algorithm>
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

// The conversion that reads a byte that is no UTF-8 as a character of a
// private-use plane and writes that character back as the byte.
wxMBConvUTF8& KeepingConversion()
{
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

bool StartsWithByteOrderMark(const std::string& bytes)
{
    for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (bytes.rfind(mark, 0) == 0)
            return true;
    return bytes.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
}

// A file in UTF-8 with some bytes that are no UTF-8 (a stray byte of another
// encoding, a line cut mid-character): `text` holds it read as UTF-8 with
// those bytes kept. False for any other file: one that is valid UTF-8, has a
// byte-order mark, or holds no UTF-8 beyond ASCII at all and so is text of a
// single-byte encoding.
bool ReadKeepingStrayBytes(const std::string& bytes, wxString& text)
{
    if (StartsWithByteOrderMark(bytes) || wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED)
        return false;
    size_t length = 0;
    const wxWCharBuffer wide = KeepingConversion().cMB2WC(bytes.data(), bytes.size(), &length);
    if (length == wxCONV_FAILED || wide.data() == nullptr)
        return false;
    const wxString read(wide.data(), length);
    const wxUint32 kKeptFirst = 0x100000;  // where the conversion puts kept bytes
    const bool beyondAscii = std::any_of(read.begin(), read.end(), [&](const wxUniChar c) {
        return c.GetValue() >= 0x80 && (c.GetValue() < kKeptFirst || c.GetValue() >= kKeptFirst + 0x100);
    });
    if (beyondAscii)
        text = read;
    return beyondAscii;
}

// The file's bytes as UTF-8 text, read as the store reads them (a byte-order
// mark decides, else UTF-8, else the fallback single-byte encoding), except
// that a UTF-8 file with stray bytes stays UTF-8 (`keptBytes`); false when
// they are no text: a conversion that fails, or zero characters (UTF-16
// without a mark, read byte by byte).
bool ToUtf8(std::string& bytes, bool& keptBytes)
{
    keptBytes = false;
    if (bytes.empty())
        return true;
    wxString text;
    keptBytes = ReadKeepingStrayBytes(bytes, text);
    if (!keptBytes) {
        wxConvAuto conv;
        size_t length = 0;
        const wxWCharBuffer wide = conv.cMB2WC(bytes.data(), bytes.size(), &length);
        if (length == wxCONV_FAILED || wide.data() == nullptr)
            return false;
        text = wxString(wide.data(), length);
    }
    if (text.find(wxUniChar(0)) != wxString::npos)
        return false;
    bytes = text.utf8_string();
    return true;
}

}  // namespace

StoreFile::ReadResult StoreFile::Read(const wxString& path, std::string& text, bool& keptBytes)
{
    keptBytes = false;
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
    if (ToUtf8(text, keptBytes))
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

bool StoreFile::Write(wxFileConfig& store, wxOutputStream& out, bool keptBytes)
{
    if (keptBytes)
        return store.Save(out, KeepingConversion());
    return store.Save(out, wxConvAuto());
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
