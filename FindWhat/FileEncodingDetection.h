#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

class ovFile;

// How the encoding of a file's text is told before its contents are searched:
// the encoding the user fixed, else the file's byte-order mark, else a guess
// from the first kEncodingSampleSize bytes.

constexpr size_t kEncodingSampleSize = 16384;
// Zero bytes after a sample's content; they end any sequence that runs past it.
constexpr size_t kEncodingSamplePad = 4;

struct EncodingDetectionSettings {
    bool useFixedEncoding = false;       // "Find What/FWUseEncoding"
    int32_t fixedEncoding = 0;           // "Find What/FWFileEncoding"
    int32_t defaultOpenFileEncoding = 4; // "Settings/Default Open File Encoding"
    bool unicodeSearch = false;          // the Unicode bit of the search's options
};

// The encoding id of an open file; never fails. Content with zero bytes that
// is neither UTF-16 nor UTF-32 gives 2, an id without a converter, so that the
// caller can tell a binary file.
int32_t DetectFileEncoding(ovFile& file, const wxString& path, const EncodingDetectionSettings& settings);

// The chain of tests over a sample (content followed by kEncodingSamplePad
// zero bytes): the first that decides wins; 0 when none does.
int32_t DetectBufferEncoding(const std::vector<char>& sample, int32_t defaultOpenFileEncoding);

// Whether the sample's content, or a zero-terminated line, reads as UTF-8:
// some multibyte sequences and errors fewer than an eighth of them.
bool IsLikelyUtf8(const std::vector<char>& sample);
bool IsLikelyUtf8Text(const char* text);
bool IsLikelyUtf8Bytes(const char* bytes, size_t length);

// 7 or 8 for content that reads as UTF-32 LE or BE, else 0.
int32_t DetectUtf32(const std::vector<char>& sample);
// 5 or 6 for content that reads as UTF-16 LE or BE, else 0.
int32_t DetectUtf16(const std::vector<char>& sample);
// 2 when the content holds more than three zero bytes, else 0.
int32_t DetectZeroBytes(const std::vector<char>& sample);
// The id of ICU's best guess when it is at least 30 % sure and the table
// has its converter, else 0.
int32_t DetectCharset(const std::vector<char>& sample);
