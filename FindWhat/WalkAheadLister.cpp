#include "FindWhat/WalkAheadLister.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <system_error>
#include <utility>

#include <wx/filename.h>

#include "platform/FileNameConversion.h"

namespace {

// The names and paths made ahead and not yet taken, in bytes of memory, and
// the names of a part of a folder's listing: a folder of any size costs no
// more than a part at a time.
constexpr std::size_t kAheadBytes = 128 * 1024;
constexpr std::size_t kPartBytes = 32 * 1024;

const wxString kSeparator = wxFileName::GetPathSeparator();

enum class EntryKind { File, Folder, Skipped, AskTheEntry };

// What the walk does with a folder entry. The entry's type from the folder
// listing spares a status call for plain files and folders; links, and the
// entries of file systems that give no type, are asked (KindAt). Only regular
// files are searched: a FIFO, socket or device is passed over (opening a FIFO
// waits for a writer for ever).
EntryKind KindOf(const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
        return EntryKind::AskTheEntry;
    default:
        return EntryKind::Skipped;
    }
}

// A link to a folder is never entered, so a link cycle cannot trap the walk;
// a link whose file is gone is searched so that it is reported as
// unreadable; an entry that is gone is skipped. The entry is asked by its
// name in the open folder, which answers whatever the length of its path.
EntryKind KindAt(int folder, const char* name)
{
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Skipped;
    if (S_ISDIR(status.st_mode))
        return EntryKind::Folder;
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    if (!S_ISLNK(status.st_mode))
        return EntryKind::Skipped;
    return ::fstatat(folder, name, &status, 0) != 0 || S_ISREG(status.st_mode) ? EntryKind::File
                                                                                : EntryKind::Skipped;
}

std::size_t BytesOf(const WalkAheadLister::Listing& listing)
{
    std::size_t bytes = listing.names.size() + listing.entries.size() * sizeof(listing.entries.front());
    for (const wxString& path : listing.subfolders)
        bytes += sizeof(wxString) + path.length() * sizeof(wxChar);
    return bytes;
}

}  // namespace

WalkAheadLister::WalkAheadLister(const wxString& root, bool recurse, bool skipHidden,
                                 std::function<bool(const wxString&)> enters)
    : m_root(root),
      m_recurse(recurse),
      m_skipHidden(skipHidden),
      m_utf8Names(platform::FileNamesAreUtf8()),
      m_enters(std::move(enters))
{
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread, Take lists each folder itself.
    }
}

WalkAheadLister::~WalkAheadLister()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_quit = true;
    }
    m_taken.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void WalkAheadLister::AppendName(wxString& path, const char* name, bool utf8Names)
{
    // An ASCII name is the same text in any conversion that keeps UTF-8's
    // ASCII: it is copied without one.
    wchar_t units[NAME_MAX + 1];
    std::size_t length = 0;
    for (; utf8Names && length <= NAME_MAX && name[length] != '\0'; ++length) {
        const auto byte = static_cast<unsigned char>(name[length]);
        if (byte >= 0x80)
            break;
        units[length] = static_cast<wchar_t>(byte);
    }
    if (utf8Names && length <= NAME_MAX && name[length] == '\0')
        path.append(units, length);
    else
        path += wxString(name, *wxConvFileName);
}

void WalkAheadLister::Run()
{
    List(m_root);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_done = true;
    }
    m_made.notify_one();
}

bool WalkAheadLister::ListFolder(const wxString& folder, std::size_t partBytes,
                                 const std::function<bool(Listing&&)>& hand) const
{
    Listing part;
    const wxScopedCharBuffer native = platform::NativeName(folder);
    DIR* dir = ::opendir(native);
    if (dir == nullptr)
        return hand(std::move(part));
    part.opened = true;
    wxString path = folder;
    if (!path.EndsWith(kSeparator))
        path += kSeparator;
    const std::size_t nameStart = path.length();
    // The bytes of an entry's path before its name, as the system counts them.
    const std::size_t folderBytes = native.length() + (path.length() > folder.length() ? 1 : 0);
    std::vector<wxString> subfolders;
    std::uint64_t tooLong = 0;
    bool goOn = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (m_quit) {
            goOn = false;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || (m_skipHidden && name[0] == '.'))
            continue;
        EntryKind kind = KindOf(*entry);
        const bool needsPath = kind == EntryKind::AskTheEntry || (kind == EntryKind::Folder && m_recurse);
        if (needsPath) {
            path.Truncate(nameStart);
            AppendName(path, name, m_utf8Names);
        }
        if (kind == EntryKind::AskTheEntry)
            kind = KindAt(::dirfd(dir), name);
        if (kind == EntryKind::Folder && m_recurse && m_enters(path)) {
            if (folderBytes + std::strlen(name) < PATH_MAX)
                subfolders.push_back(path);
            else
                ++tooLong;
        }
        if (kind != EntryKind::File)
            continue;
        part.entries.push_back({static_cast<std::uint32_t>(part.names.size())});
        part.names.append(name).push_back('\0');
        if (part.names.size() >= partBytes) {
            part.last = false;
            goOn = hand(std::move(part));
            part = Listing();
            part.opened = true;
            if (!goOn)
                break;
        }
    }
    ::closedir(dir);
    part.subfolders = std::move(subfolders);
    part.tooLong = tooLong;
    return goOn && hand(std::move(part));
}

void WalkAheadLister::List(const wxString& folder)
{
    std::vector<wxString> subfolders;
    const bool goOn = ListFolder(folder, kPartBytes, [this, &subfolders](Listing&& part) {
        if (part.last)
            subfolders = part.subfolders;
        return Hand(std::move(part));
    });
    for (const wxString& subfolder : subfolders) {
        if (!goOn || m_quit)
            return;
        List(subfolder);
    }
}

bool WalkAheadLister::Hand(Listing&& listing)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // A listing larger than the bound waits alone.
    while (!m_quit && !m_ready.empty() && m_readyBytes >= kAheadBytes) {
        m_listerWaits = true;
        m_taken.wait(lock);
        m_listerWaits = false;
    }
    if (m_quit)
        return false;
    m_readyBytes += BytesOf(listing);
    m_ready.push_back(std::move(listing));
    if (m_walkWaits)
        m_made.notify_one();
    return true;
}

WalkAheadLister::Listing WalkAheadLister::Take(const wxString& folder)
{
    if (!m_thread.joinable()) {
        Listing listing;
        ListFolder(folder, ~std::size_t{0}, [&listing](Listing&& whole) {
            listing = std::move(whole);
            return true;
        });
        return listing;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    while (m_ready.empty() && !m_done) {
        m_walkWaits = true;
        m_made.wait(lock);
        m_walkWaits = false;
    }
    if (m_ready.empty())
        return Listing();
    Listing listing = std::move(m_ready.front());
    m_ready.pop_front();
    m_readyBytes -= BytesOf(listing);
    // The lister is woken once half the room is free, not for every folder.
    if (m_listerWaits && m_readyBytes < kAheadBytes / 2)
        m_taken.notify_one();
    return listing;
}
