/*
 * Wraps ovUnicodeConverter in calls that reserve room for the result, convert in one go and cut
 * the result to the count written. Text held in a wxString passes through UTF-16 units on its way
 * to or from bytes. KeepsAscii tries an encoding out through ConvertBufferToWide and remembers the
 * answer, while GetEncodingMaxCharSize asks ICU directly and sets the room that ConvertToBytes
 * reserves.
 */
#include "util/ovConverter/Conversions.h"

#include <algorithm>
#include <map>

#include <unicode/ucnv.h>

#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"
#include "util/ovConverter/ovUnicodeConverter.h"

namespace {

// The UTF-16 units of `size` bytes, up to the first U+0000; empty on failure.
std::u16string BytesToUnits(int32_t id, const char* bytes, size_t size)
{
    // Starts at two units per byte, so 10 bytes get 20 units; the count written cuts it down
    // below.
    std::u16string units(size * 2, u'\0');
    int64_t consumed = 0;
    int64_t written = 0;
    ovUnicodeConverter converter;
    if (!converter.ToUnicode(id, bytes, bytes + size, units.data(), units.data() + units.size(), consumed, written,
                             nullptr))
        return std::u16string();
    units.resize(static_cast<size_t>(written));
    // Without a zero unit find gives npos, the largest size_t, and min keeps the whole length.
    units.resize(std::min(units.size(), units.find(u'\0')));
    return units;
}

}  // namespace

std::string ConvertToBytes(const wxString& text, int32_t id)
{
    if (text.empty())
        return std::string();
    const std::u16string units = ToUtf16(text);
    // Room is counted per UTF-16 unit: 3 units at up to 4 bytes each reserve 12 bytes.
    std::string bytes(units.size() * static_cast<size_t>(GetEncodingMaxCharSize(id)), '\0');
    int64_t consumed = 0;
    int64_t written = 0;
    ovUnicodeConverter converter;
    if (!converter.FromUnicode(id, units.data(), units.data() + units.size(), bytes.data(),
                               bytes.data() + bytes.size(), consumed, written, nullptr))
        return std::string();
    bytes.resize(static_cast<size_t>(written));
    return bytes;
}

std::wstring ConvertToWide(const std::string& bytes, int32_t id)
{
    if (bytes.empty())
        return std::wstring();
    const std::u16string units = BytesToUnits(id, bytes.data(), bytes.size());
    return WideFromUtf16(units.data(), units.size());
}

wxString ConvertCStringToWide(const char* bytes, int32_t id)
{
    if (bytes == nullptr || *bytes == '\0')
        return wxString();
    // The length ends at the first zero byte, so this suits encodings whose characters contain
    // none; UTF-16LE "A" (41 00) would stop after one byte.
    const std::u16string units = BytesToUnits(id, bytes, std::char_traits<char>::length(bytes));
    return FromUtf16(units.data(), units.size());
}

bool ConvertBufferToWide(int32_t id, const char* bytes, size_t size, std::vector<char16_t>& units,
                         int64_t& bytesConsumed, int64_t& unitsWritten, std::vector<int32_t>* offsets,
                         int64_t* bytesPending)
{
    if (units.size() < size * 2)
        units.resize(size * 2);
    // The converter fills one offset per unit, so this vector must be as long as `units`, which
    // may be larger than this call needs.
    if (offsets)
        offsets->resize(units.size());
    bytesConsumed = 0;
    unitsWritten = 0;

    // An empty vector may have a null data(); with no bytes to convert the converter still gets a
    // real address and an empty range.
    char16_t none = 0;
    char16_t* target = units.empty() ? &none : units.data();
    ovUnicodeConverter converter;
    if (!converter.ToUnicode(id, bytes, bytes + size, target, target + units.size(), bytesConsumed, unitsWritten,
                             offsets ? offsets->data() : nullptr, bytesPending))
        return false;
    units.resize(static_cast<size_t>(unitsWritten));
    if (offsets)
        offsets->resize(static_cast<size_t>(unitsWritten));
    return true;
}

bool ConvertBufferToWide(int32_t id, const std::vector<char>& bytes, std::vector<char16_t>& units,
                         int64_t& bytesConsumed, int64_t& unitsWritten, std::vector<int32_t>* offsets)
{
    return ConvertBufferToWide(id, bytes.data(), bytes.size(), units, bytesConsumed, unitsWritten, offsets);
}

bool KeepsAscii(int32_t id)
{
    // Each thread keeps its own answers, so the map needs no lock.
    thread_local std::map<int32_t, bool> known;
    const auto found = known.find(id);
    if (found != known.end())
        return found->second;
    // Every byte below 0x80, each also after every other (a stateful
    // encoding's shift bytes change what follows them).
    std::string probe;
    // All 128 x 128 pairs make a probe of 32768 bytes.
    for (int first = 0; first < 0x80; ++first) {
        for (int second = 0; second < 0x80; ++second) {
            probe += static_cast<char>(first);
            probe += static_cast<char>(second);
        }
    }
    std::vector<char16_t> units;
    std::vector<int32_t> offsets;
    int64_t consumed = 0;
    int64_t written = 0;
    // An equal count shows that no byte vanished or grew into more units, and it also keeps the
    // indexes of the loop below within both vectors.
    bool keeps = ConvertBufferToWide(id, probe.data(), probe.size(), units, consumed, written, &offsets) &&
                 written == static_cast<int64_t>(probe.size());
    for (size_t i = 0; keeps && i < probe.size(); ++i)
        keeps = units[i] == static_cast<unsigned char>(probe[i]) && offsets[i] == static_cast<int32_t>(i);
    // A failed conversion is remembered as false too, so the probe is not repeated for it.
    known.emplace(id, keeps);
    return keeps;
}

int GetEncodingMaxCharSize(int32_t id)
{
    const wxString name = GetEncodingConverterName(id);
    if (name.empty())
        return 1;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.ToAscii(), &status);
    const int size = U_FAILURE(status) ? 1 : static_cast<int8_t>(ucnv_getMaxCharSize(converter));
    // ICU accepts the null pointer that a failed open leaves here, so both outcomes share this
    // call.
    ucnv_close(converter);
    return size;
}
