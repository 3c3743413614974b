/*
 * Matches the first bytes of a file against the Unicode byte-order marks. The overload for an open
 * file reads up to four bytes and leaves the decision to the overload for bytes; BomLength then
 * tells a caller how many bytes to skip.
 */
#include "FindWhat/BomEncoding.h"

#include <algorithm>


#include "FindWhat/ovFile.h"
#include "util/ovConverter/EncodingTable.h"

int32_t DetectBomEncoding(ovFile& file)
{
    const int64_t saved = file.Tell();
    unsigned char bom[4] = {0, 0, 0, 0};
    int64_t got = 0;
    if (file.Seek(0) == 0)
        got = file.Read(bom, sizeof bom);
    file.Seek(saved);
    // A failed seek or read gives a length of 0, and so no mark.
    return DetectBomEncoding(bom, static_cast<size_t>(std::max<int64_t>(0, got)));
}

int32_t DetectBomEncoding(const unsigned char* bytes, size_t length)
{
    // Only bytes the file holds count: a file of just FF FE is UTF-16LE.
    unsigned char bom[4] = {0, 0, 0, 0};
    std::copy(bytes, bytes + std::min<size_t>(length, sizeof bom), bom);
    // Zero padding cannot complete a two- or three-byte mark, which has no zero bytes, but it
    // could complete FF FE 00 00.
    const bool four = length >= 4;

    if (bom[0] == 0xEF && bom[1] == 0xBB && bom[2] == 0xBF)
        return kEncodingUtf8;
    if (four && bom[0] == 0xFF && bom[1] == 0xFE && bom[2] == 0 && bom[3] == 0)
        return kEncodingUtf32LE;
    if (bom[0] == 0xFF && bom[1] == 0xFE)
        return kEncodingUtf16LE;
    if (bom[0] == 0xFE && bom[1] == 0xFF)
        return kEncodingUtf16BE;
    if (four && bom[0] == 0 && bom[1] == 0 && bom[2] == 0xFE && bom[3] == 0xFF)
        return kEncodingUtf32BE;
    return 0;
}

int BomLength(int32_t encoding)
{
    switch (encoding) {
    case kEncodingUtf8:
        return 3;
    case kEncodingUtf16LE:
    case kEncodingUtf16BE:
        return 2;
    case kEncodingUtf32LE:
    case kEncodingUtf32BE:
        return 4;
    default:
        return 0;
    }
}
