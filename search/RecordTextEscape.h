#pragma once

#include <string>
#include <string_view>

namespace qor {

// Texts inside records may hold what the record format uses as separators:
// "|" between fields, CR and LF between records (all legal in file names
// here). They are stored escaped with a backslash: "\\" "\p" "\r" "\n", and a
// text that is exactly "-" (the mark of an empty field) as "\-". Reading
// keeps any other backslash sequence as it stands, so unescaped records read
// the same as before.
void AppendEscaped(std::u16string& out, std::u16string_view text);
// The same, straight into the stored (UTF-8) form of a record.
void StoreEscaped(std::string& out, std::u16string_view text);
// The same from UTF-8, which is the stored form of valid text: runs that
// need no escape are copied whole. False, with `out` as it was, when `utf8`
// is not well-formed UTF-8 (an encoded surrogate among the faults), whose
// units only its decoder can tell, or holds a character of plane 16 (private
// use), where the file-name conversion puts the bytes that are not UTF-8.
bool StoreEscapedUtf8(std::string& out, std::string_view utf8);
// Whether a stored text is its own text in UTF-8, nothing escaped: as
// StoreEscapedUtf8 takes it.
bool IsStoredAsUtf8(std::string_view stored);
std::u16string Unescape(std::u16string_view stored);

}  // namespace qor
