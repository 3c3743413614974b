#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
// caller can tell a binary file. The file position is unchanged.
int32_t DetectFileEncoding(ovFile& file, const EncodingDetectionSettings& settings);

// The encoding a file is scanned with, and whether ICU's guess (the costly
// last test of the chain) was put off.
struct FileEncoding {
    int32_t encoding = 0;
    bool deferred = false;
    // Bytes of the file's start read into the head (0 for a fixed encoding).
    size_t sampled = 0;
    // The sample's content: the head's first kEncodingSampleSize bytes at
    // most, valid while the head is.
    std::string_view sample;
};

// DetectFileEncoding, but with ICU's guess put off where its answer cannot
// change which lines match: `deferrable` (the find text is plain ASCII),
// neither a fixed encoding nor a Unicode search, and a sample of plain 7-bit
// text without zero bytes that no cheaper test decides. Such a file is
// scanned in the default encoding, whose bytes for an ASCII find text are
// those of every ASCII-keeping encoding ICU can answer there.
// The file's first `headBytes` bytes (the sample's at least) are read in one
// go into `head`, whose storage is kept and reused without being cleared, so
// that a scan of the file need not read them again; the sample is their
// start, for ResolveDeferredEncoding.
// Where only ICU's guess is left for content that is neither 7-bit nor UTF-8
// (nor marked, wide or binary), the head holds the whole file and neither a
// fixed encoding nor a Unicode search is asked for, `guessMatters` (when
// given) is asked first with that content: false passes over the guess.
// Where that guess is left for other content and `deferrable` holds,
// `guessMayChangeMatches` (when given) is asked next with the sample: false
// puts the guess off as for 7-bit text, the file being scanned in the
// default encoding.
FileEncoding DetectFileEncoding(ovFile& file, const EncodingDetectionSettings& settings, bool deferrable,
                                std::vector<char>& head, size_t headBytes = kEncodingSampleSize,
                                const std::function<bool(std::string_view content)>& guessMatters = {},
                                const std::function<bool(std::string_view sample)>& guessMayChangeMatches = {});

// Whether ICU's guess over `sample` may answer an encoding in which lines
// match, or read, otherwise than in the default encoding for `findText`
// (plain ASCII): one that gives the find text other bytes, that does not keep
// ASCII as it is, UTF-8 or a wide one. Only the detectors of those encodings
// run. When it may not, every line matches as in the default encoding, and a
// line of ASCII reads the same in what the guess answers.
bool GuessMayChangeMatches(std::string_view sample, const wxString& findText);

// The bytes of `findText` in every encoding ICU's guess can answer (that the
// table has a converter for), in the default encoding and in UTF-16 and
// UTF-32: each once, none empty. Kept per thread for the last find text.
const std::vector<std::string>& FindTextInEveryGuess(const wxString& findText);

// Whether `content` holds any of `texts`, byte for byte.
bool HoldsAnyText(std::string_view content, const std::vector<std::string>& texts);

// The encoding in which the text of a file with a put-off guess is decoded:
// ICU's guess over its sample; the default encoding when ICU is unsure, or
// when its guess holds `findText` in other bytes than the default encoding
// (the lines were found as the default encoding's bytes).
int32_t ResolveDeferredEncoding(std::string_view sample, const wxString& findText);

// How many times ICU's guess has run in this process; lets tests see that a
// put-off guess was never needed.
uint64_t CharsetGuessCount();

// The chain of tests over a sample (content followed by kEncodingSamplePad
// zero bytes): the first that decides wins; 0 when none does.
int32_t DetectBufferEncoding(const std::vector<char>& sample, int32_t defaultOpenFileEncoding);

// Whether the sample's content, or a zero-terminated line, reads as UTF-8:
// some multibyte sequences and errors fewer than an eighth of them.
bool IsLikelyUtf8(const std::vector<char>& sample);
bool IsLikelyUtf8Text(const char* text);
bool IsLikelyUtf8Bytes(const char* bytes, size_t length);

// Whether the bytes are tabs and printable ASCII only: text that every
// encoding a put-off guess can answer reads as ASCII, so that a line of it
// is decoded without the guess.
bool IsPrintableAscii(const char* bytes, size_t length);

// 7 or 8 for content that reads as UTF-32 LE or BE, else 0.
int32_t DetectUtf32(const std::vector<char>& sample);
// 5 or 6 for content that reads as UTF-16 LE or BE, else 0.
int32_t DetectUtf16(const std::vector<char>& sample);
// 2 when the content holds more than three zero bytes, else 0.
int32_t DetectZeroBytes(const std::vector<char>& sample);
// The id of ICU's best guess when it is at least 30 % sure and the table
// has its converter, else 0.
int32_t DetectCharset(const std::vector<char>& sample);
