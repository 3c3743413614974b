#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The fields of a tar header block that the archive copier reads or changes,
// in the layouts of old, POSIX ustar and GNU tar archives.
namespace tar_header {

constexpr off_t kBlock = 512;
constexpr std::size_t kNameField = 0;
constexpr std::size_t kNameWidth = 100;
constexpr std::size_t kSizeField = 124;
constexpr std::size_t kTimeField = 136;
constexpr std::size_t kNumberWidth = 12;
constexpr std::size_t kTypeField = 156;

// The records that may stand before an entry's own header: GNU tar's long
// name and long link target, and the pax records of the entry and of the
// archive.
constexpr char GNU_LONG_NAME = 'L';
constexpr char GNU_LONG_LINK = 'K';
constexpr char PAX_ENTRY = 'x';
constexpr char PAX_GLOBAL = 'g';

using Block = char[kBlock];

// `length` rounded up to whole blocks.
off_t Padded(off_t length);

// Whether the header's checksum field holds the sum of its bytes (or, from
// old writers, the sum of the bytes as signed chars).
bool IsValidHeader(const Block& header);

// A numeric field: octal digits, or GNU tar's base-256 form (the first
// byte's high bit set) for values too large for them. -1 when the field is
// neither.
std::int64_t ReadNumber(const char* field, std::size_t width);

// Puts `value` into a numeric field as octal digits ended by a NUL, or in
// base-256 when it has more digits than the field holds.
void PutNumber(char* field, std::size_t width, std::uint64_t value);

// Sets the checksum field to the sum of the header's bytes.
void PutSum(Block& header);

// The name the header itself holds: its name field, after the prefix field
// and a "/" when a POSIX ustar header has one.
std::string HeaderName(const Block& header);

// Puts `name` into the name field (and the prefix field of a POSIX ustar
// header, split at a "/"). When it does not fit, the field keeps its first
// bytes and the result is false: the name must then go in a record of its
// own.
bool PutHeaderName(Block& header, const std::string& name);

// Whether the header is POSIX ustar's, whose long names go in pax records;
// GNU tar's own format and old archives take long-name records.
bool IsPosixUstar(const Block& header);

}  // namespace tar_header
