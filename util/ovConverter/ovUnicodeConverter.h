#pragma once

#include <cstdint>

#include <unicode/ucnv_err.h>
#include <unicode/utypes.h>

// Converts between UTF-16 units and the bytes of an encoding of the encodings
// table. Each call opens the encoding's converter, converts its whole range
// in one go without flushing (a character cut off at the end is consumed
// without output, so a caller can convert a stream buffer by buffer) and
// closes it: no conversion state outlives a call.
//
// The object keeps ICU's status: once a call fails, every later call on the
// same object fails at once. Characters that do not convert become the
// encoding's substitution character; that is not a failure. A target too
// small for the result is one (the counts tell what fitted).
//
// `offsets`, when not null, receives for every unit or byte written the index
// in the source of the character it came from (-1 where none does).
// `bytesPending`, when not null, receives how many of the bytes consumed by
// ToUnicode are an incomplete character held back at the end of the source,
// so that a reader going window by window can start its next window there.
class ovUnicodeConverter {
public:
    bool FromUnicode(int32_t id, const char16_t* source, const char16_t* sourceLimit, char* target,
                     char* targetLimit, int64_t& unitsConsumed, int64_t& bytesWritten, int32_t* offsets);
    bool ToUnicode(int32_t id, const char* source, const char* sourceLimit, char16_t* target,
                   char16_t* targetLimit, int64_t& bytesConsumed, int64_t& unitsWritten, int32_t* offsets,
                   int64_t* bytesPending = nullptr);

    UErrorCode GetStatus() const { return m_status; }

private:
    UConverter* Open(int32_t id);

    UErrorCode m_status = U_ZERO_ERROR;
};
