#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string_view>

#include <wx/string.h>

namespace platform {

// The bits of a file's attribute word, with the values callers test for.
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The attribute word of `path`, built from lstat (a link is never followed
// for its own bits):
//   directory      the path is a folder, or a link to one;
//   read-only      the owner has no write permission;
//   hidden         the last name of the path starts with ".";
//   reparse point  the path is a symbolic link;
//   normal         none of the above.
// INVALID_FILE_ATTRIBUTES when the path does not exist or cannot be queried.
uint32_t GetFileAttributeWord(const wxString& path);

// The same word for a path that is no symbolic link, from the mode a status
// call already gave: for walks that query each entry once. `path` may be the
// last name alone.
uint32_t AttributeWordOf(mode_t mode, std::string_view path);

// The same word for a symbolic link, given whether its target is a folder.
uint32_t LinkAttributeWord(bool leadsToFolder, std::string_view path);

}  // namespace platform
