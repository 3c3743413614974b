#include "search/LocalItem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <wx/filename.h>

#include "platform/FileAttributes.h"

namespace qor {

namespace {

SearchTime ToMilliseconds(const struct statx_timestamp& t)
{
    return static_cast<SearchTime>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

LocalEntry ReadLocalItem(const wxString& path, SearchResultItem& item)
{
    const wxScopedCharBuffer native = path.fn_str();
    struct statx st {};
    if (native.length() == 0 ||
        statx(AT_FDCWD, native.data(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return LocalEntry::Missing;
    const std::uint32_t attributes = platform::GetFileAttributeWord(path);
    if (attributes == platform::INVALID_FILE_ATTRIBUTES)
        return LocalEntry::Missing;

    LocalEntry entry = LocalEntry::File;
    if ((attributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0)
        entry = S_ISLNK(st.stx_mode) ? LocalEntry::FolderLink : LocalEntry::Folder;
    const bool folder = entry != LocalEntry::File;

    item.Modified = ToMilliseconds(st.stx_mtime);
    item.Accessed = ToMilliseconds(st.stx_atime);
    item.Created = (st.stx_mask & STATX_BTIME) != 0 ? ToMilliseconds(st.stx_btime) : item.Modified;
    item.Attributes = attributes;
    item.Size = folder ? ~std::uint64_t{0} : st.stx_size;
    const wxFileName name(path);
    item.SetName(name.GetFullName());
    item.SetExtension(name.GetExt());
    item.SetFullPath(path);
    item.SetPath(path);
    item.Kind = folder ? IK_LOCAL_FOLDER : IK_LOCAL_FILE;
    return entry;
}

}  // namespace qor
