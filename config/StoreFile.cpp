#include "config/StoreFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/convauto.h>
#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/GuardedFileRead.h"
#include "platform/FileNameConversion.h"
#include "platform/ReplacedFile.h"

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

// A byte of a settings file that is no UTF-8 is kept as the character
// U+100000 + byte, of a private-use plane; the toolkit's conversion with
// MAP_INVALID_UTF8_TO_PUA writes such a character back as the byte.
constexpr wxUint32 kKeptFirst = 0x100000;
constexpr wxUint32 kKeptEnd = kKeptFirst + 0x100;

wxMBConvUTF8& KeepingConversion()
{
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

// A mark of UTF-16 or UTF-32, which the toolkit's conversion reads.
bool StartsWithWideMark(const std::string& bytes)
{
    return bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0 ||
           bytes.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
}

// The length of the well-formed UTF-8 sequence that begins at `at`, with its
// character; 0 when none begins there. Well-formed as Unicode defines it: no
// overlong form, no surrogate, nothing beyond U+10FFFF, nothing cut short.
size_t WellFormedSequence(const std::string& bytes, size_t at, wxUint32& character)
{
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte; later ones are 80 to BF
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || bytes.size() - at < length)
        return 0;
    character = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        character = (character << 6) | (next & 0x3F);
    }
    return length;
}

// The bytes from `from` on read as UTF-8, each byte that is not part of a
// well-formed sequence kept as a character of its own. A sequence of one of
// those characters is kept byte by byte too, so that no character of the
// file is written back as another byte. True when some byte was kept.
bool ReadKeepingBytes(const std::string& bytes, size_t from, wxString& text)
{
    std::wstring wide;
    wide.reserve(bytes.size() - from);
    bool kept = false;
    for (size_t at = from; at < bytes.size();) {
        wxUint32 character = 0;
        size_t length = WellFormedSequence(bytes, at, character);
        if (length == 0 || (character >= kKeptFirst && character < kKeptEnd)) {
            character = kKeptFirst + static_cast<unsigned char>(bytes[at]);
            length = 1;
            kept = true;
        }
        wide.push_back(static_cast<wchar_t>(character));
        at += length;
    }
    text = wxString(wide);
    return kept;
}

// The file's bytes as UTF-8 text: UTF-16 and UTF-32 as their mark tells,
// anything else as UTF-8 (a UTF-8 mark left out) with the bytes that are no
// UTF-8 kept (`keptBytes`); false when they are no text (a character zero:
// UTF-16 without a mark, say).
bool ToUtf8(std::string& bytes, bool& keptBytes)
{
    keptBytes = false;
    wxString text;
    if (StartsWithWideMark(bytes)) {
        wxConvAuto conv;
        size_t length = 0;
        const wxWCharBuffer wide = conv.cMB2WC(bytes.data(), bytes.size(), &length);
        if (length == wxCONV_FAILED || wide.data() == nullptr)
            return false;
        text = wxString(wide.data(), length);
    } else {
        keptBytes = ReadKeepingBytes(bytes, bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0, text);
    }
    if (text.find(wxUniChar(0)) != wxString::npos)
        return false;
    bytes = text.utf8_string();
    return true;
}

}  // namespace

StoreFile::ReadResult StoreFile::Read(const wxString& path, std::string& text, Form& form)
{
    form = Form();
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
    if (ToUtf8(text, form.keptBytes)) {
        form.unendedLastLine = !text.empty() && text.back() != '\n';
        const size_t firstEnd = text.find('\n');
        form.crLfLines = firstEnd != std::string::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
        return ReadResult::Read;
    }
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

bool StoreFile::Write(wxFileConfig& store, wxOutputStream& out, const Form& form)
{
    wxMemoryOutputStream text;
    if (!(form.keptBytes ? store.Save(text, KeepingConversion()) : store.Save(text, wxConvAuto())))
        return false;
    const auto* bytes = static_cast<const char*>(text.GetOutputStreamBuffer()->GetBufferStart());
    std::string lines(bytes, text.GetSize());
    if (form.unendedLastLine && !lines.empty() && lines.back() == '\n')
        lines.pop_back();
    if (form.crLfLines) {
        std::string ended;
        ended.reserve(lines.size() + lines.size() / 16);
        for (const char c : lines) {
            if (c == '\n')
                ended.push_back('\r');
            ended.push_back(c);
        }
        lines.swap(ended);
    }
    return out.WriteAll(lines.data(), lines.size());
}

wxString StoreFile::SaveTarget(const wxString& path)
{
    // The file a staged write of the path replaces.
    return wxString(platform::ReplacedFile(std::string(platform::NativeName(path))).Path().c_str(), *wxConvFileName);
}

bool StoreFile::IsReadOnly(const wxString& target)
{
    struct stat st {};
    if (::stat(platform::NativeName(target), &st) != 0)
        return false;
    return (st.st_mode & 0222) == 0 || ::access(platform::NativeName(target), W_OK) != 0;
}
