/*
 * Turns what statx reports of a local path, or of a name in an open folder, into a LocalStatus,
 * and a LocalStatus into the fields of a SearchResultItem. Both ways of reading end in StatusOf,
 * which takes the kind from the attribute word and the file mode together. Reading and filling are
 * separate steps that share only the LocalStatus, so they can run at different times;
 * ReadLocalItem does both in turn.
 */
#include "search/LocalItem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include <wx/filename.h>

#include "platform/FileAttributes.h"
#include "util/ovConverter/Utf16Text.h"
#include "platform/FileNameConversion.h"

namespace qor {

namespace {

SearchTime ToMilliseconds(const struct statx_timestamp& t)
{
    // The nanoseconds count forward from the second even before 1970, so -1 s with 500000000 ns
    // gives -1000 + 500 = -500.
    return static_cast<SearchTime>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

LocalStatus StatusOf(const struct statx& st, std::uint32_t attributes)
{
    LocalStatus status;
    // Without a valid attribute word the status stays Missing, even though statx succeeded.
    if (attributes == platform::INVALID_FILE_ATTRIBUTES)
        return status;
    status.Kind = LocalEntry::File;
    // The mode is the link's own while the directory bit can come from its target; both together
    // make a FolderLink, which keeps a walk from entering it.
    if ((attributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0)
        status.Kind = S_ISLNK(st.stx_mode) ? LocalEntry::FolderLink : LocalEntry::Folder;
    status.Modified = ToMilliseconds(st.stx_mtime);
    status.Accessed = ToMilliseconds(st.stx_atime);
    status.Created = BirthTimeOf(st);
    status.Attributes = attributes;
    status.Size = st.stx_size;
    return status;
}

}  // namespace

SearchTime BirthTimeOf(const struct statx& status)
{
    if ((status.stx_mask & STATX_BTIME) == 0 || (status.stx_btime.tv_sec == 0 && status.stx_btime.tv_nsec == 0))
        return kInvalidTime;
    return ToMilliseconds(status.stx_btime);
}

void FillLocalStatus(const LocalStatus& status, SearchResultItem& item)
{
    const bool folder = status.Kind != LocalEntry::File;
    item.Modified = status.Modified;
    item.Accessed = status.Accessed;
    item.Created = status.Created;
    item.Attributes = status.Attributes;
    // A folder, linked or real, gets the largest 64-bit value in place of a size.
    item.Size = folder ? ~std::uint64_t{0} : status.Size;
    item.Kind = folder ? IK_LOCAL_FOLDER : IK_LOCAL_FILE;
}

void FillLocalItem(const LocalStatus& status, std::u16string_view path, std::u16string_view name,
                   SearchResultItem& item)
{
    FillLocalStatus(status, item);
    // The extension is read from the last name alone, as from the whole path:
    // what follows the last ".", none when that "." comes first.
    SearchResultItem::Store(item.Name, name);
    // "a.tar.gz" gives "gz"; ".profile" and "name." give an empty extension.
    const std::size_t dot = name.find_last_of(u'.');
    SearchResultItem::Store(item.Extension,
                            dot == std::u16string_view::npos || dot == 0 ? std::u16string_view() : name.substr(dot + 1));
    SearchResultItem::Store(item.FullPath, path);
    SearchResultItem::Store(item.Path, path);
}

LocalStatus ReadLocalStatus(const wxString& path, const char* native, std::size_t length)
{
    struct statx st {};
    // Any failure of the call counts as Missing, not only an absent file. Links must not be
    // followed here, or the S_ISLNK test below would never hold.
    if (length == 0 || statx(AT_FDCWD, native, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return LocalStatus();
    // The word of anything but a link follows from the status just read.
    return S_ISLNK(st.stx_mode) ? StatusOf(st, platform::GetFileAttributeWord(path)) : LocalStatusOf(st, native, length);
}

LocalStatus LocalStatusOf(const struct statx& st, const char* native, std::size_t length)
{
    return StatusOf(st, platform::AttributeWordOf(st.stx_mode, std::string_view(native, length)));
}

LocalEntry ReadLocalItem(const wxString& path, SearchResultItem& item)
{
    const wxScopedCharBuffer native = platform::NativeName(path);
    const LocalStatus status = ReadLocalStatus(path, native.data(), native.length());
    if (status.Kind != LocalEntry::Missing)
        FillLocalItem(status, ToUtf16(path), ToUtf16(wxFileName(path).GetFullName()), item);
    return status.Kind;
}

LocalStatus ReadLocalStatusAt(int folder, const char* name)
{
    struct statx st {};
    if (statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return LocalStatus();
    // Flags of 0 make fstatat follow the link, relative to the same open folder. A dangling link
    // fails the call and is passed on as not leading to a folder.
    struct stat target {};
    return StatusOf(st, S_ISLNK(st.stx_mode) ? platform::LinkAttributeWord(
                                                   fstatat(folder, name, &target, 0) == 0 && S_ISDIR(target.st_mode), name)
                                             : platform::AttributeWordOf(st.stx_mode, name));
}

}  // namespace qor
