/*
 * Both conversions follow one sequence: stop if m_status already holds a failure, open a converter
 * for the id, let a single ICU call advance a source and a target cursor, close the converter, and
 * turn the cursors into counts. ICU reports through m_status, which nothing here resets, so an
 * object serves a run of calls up to its first failure.
 */
#include "util/ovConverter/ovUnicodeConverter.h"

#include <unicode/ucnv.h>
#include <wx/log.h>

#include "util/ovConverter/EncodingTable.h"

UConverter* ovUnicodeConverter::Open(int32_t id)
{
    const wxString name = GetEncodingConverterName(id);
    if (name.empty()) {
        // An empty name would open ICU's default converter; rows without a
        // converter must not convert at all.
        m_status = U_ILLEGAL_ARGUMENT_ERROR;
        return nullptr;
    }
    return ucnv_open(name.ToAscii(), &m_status);
}

bool ovUnicodeConverter::FromUnicode(int32_t id, const char16_t* source, const char16_t* sourceLimit, char* target,
                                     char* targetLimit, int64_t& unitsConsumed, int64_t& bytesWritten,
                                     int32_t* offsets)
{
    if (U_FAILURE(m_status)) {
        wxLogDebug("ovUnicodeConverter::FromUnicode: failing from previous error");
        return false;
    }
    UConverter* converter = Open(id);
    if (U_FAILURE(m_status)) {
        wxLogDebug("ovUnicodeConverter::FromUnicode: ucnv_open failed: %s", GetEncodingConverterName(id));
        return false;
    }
    const UChar* in = source;
    char* out = target;
    ucnv_fromUnicode(converter, &out, targetLimit, &in, sourceLimit, offsets, false, &m_status);
    ucnv_close(converter);
    // Set before the status is checked, so that after a full target the counts still tell how far
    // the conversion came. A failure before the conversion leaves both untouched.
    unitsConsumed = in - source;
    bytesWritten = out - target;
    if (U_FAILURE(m_status)) {
        wxLogDebug("ovUnicodeConverter::FromUnicode: ucnv_fromUnicode failed");
        return false;
    }
    return true;
}

bool ovUnicodeConverter::ToUnicode(int32_t id, const char* source, const char* sourceLimit, char16_t* target,
                                   char16_t* targetLimit, int64_t& bytesConsumed, int64_t& unitsWritten,
                                   int32_t* offsets, int64_t* bytesPending)
{
    if (U_FAILURE(m_status))
        return false;
    UConverter* converter = Open(id);
    if (U_FAILURE(m_status))
        return false;
    const char* in = source;
    UChar* out = target;
    ucnv_toUnicode(converter, &out, targetLimit, &in, sourceLimit, offsets, false, &m_status);
    if (bytesPending) {
        // A status of its own, because ICU functions return at once when handed a failure, and
        // m_status may hold one by now. The count has to be read while the converter is still
        // open.
        UErrorCode pendingStatus = U_ZERO_ERROR;
        const int32_t pending = ucnv_toUCountPending(converter, &pendingStatus);
        *bytesPending = U_SUCCESS(pendingStatus) && pending > 0 ? pending : 0;
    }
    ucnv_close(converter);
    bytesConsumed = in - source;
    unitsWritten = out - target;
    return U_SUCCESS(m_status);
}
