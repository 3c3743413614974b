/*
 * Builds a Windows-style attribute word from a file's mode and name. GetFileAttributeWord examines
 * the path itself with lstat and sends links to LinkAttributeWord and the rest to AttributeWordOf.
 * Both finish in WithNameBits, which adds what the name tells.
 */
#include "platform/FileAttributes.h"
#include "platform/FileNameConversion.h"

#include <string_view>

#include <sys/stat.h>

namespace platform {

namespace {

bool HasHiddenName(std::string_view path)
{
    // "/a/.b/" is judged by ".b"; a lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.size() > 1 && name[0] == '.' && name != "..";
}

uint32_t WithNameBits(uint32_t word, std::string_view path)
{
    if (HasHiddenName(path))
        word |= FILE_ATTRIBUTE_HIDDEN;
    // NORMAL stands only alone, for a word without other bits.
    return word == 0 ? FILE_ATTRIBUTE_NORMAL : word;
}

}  // namespace

uint32_t AttributeWordOf(mode_t mode, std::string_view path)
{
    uint32_t word = 0;
    if (S_ISDIR(mode))
        word |= FILE_ATTRIBUTE_DIRECTORY;
    // Only the owner's write bit counts, whoever runs the program.
    if ((mode & S_IWUSR) == 0)
        word |= FILE_ATTRIBUTE_READONLY;
    return WithNameBits(word, path);
}

uint32_t GetFileAttributeWord(const wxString& path)
{
    const wxScopedCharBuffer native = platform::NativeName(path);
    struct stat st;
    if (native.length() == 0 || lstat(native.data(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    const std::string_view name(native.data(), native.length());
    if (!S_ISLNK(st.st_mode))
        return AttributeWordOf(st.st_mode, name);
    struct stat target;
    // stat follows the link, so a dangling one is reported without the folder bit.
    return LinkAttributeWord(stat(native.data(), &target) == 0 && S_ISDIR(target.st_mode), name);
}

uint32_t LinkAttributeWord(bool leadsToFolder, std::string_view path)
{
    return WithNameBits(FILE_ATTRIBUTE_REPARSE_POINT | (leadsToFolder ? FILE_ATTRIBUTE_DIRECTORY : 0), path);
}

}  // namespace platform
