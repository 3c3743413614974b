#include "FindWhat/FileEncodingDetection.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include <emmintrin.h>

#include <unicode/ucnv.h>
#include <unicode/uenum.h>
#include <unicode/ucsdet.h>
#include <unicode/ustring.h>

#include "FindWhat/BomEncoding.h"
#include "FindWhat/ovFile.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

constexpr int32_t kEncodingBinary = 2;
constexpr int32_t kMinimumConfidence = 30;
// What the chain answers when only ICU's guess is left and it may be put off.
constexpr int32_t kGuessDeferred = -1;
// What the chain answers when only ICU's guess is left for other content and
// the caller may pass over it.
constexpr int32_t kGuessLeft = -2;

std::atomic<uint64_t> charsetGuesses{0};

size_t ContentLength(const std::vector<char>& sample)
{
    return sample.size() > kEncodingSamplePad ? sample.size() - kEncodingSamplePad : 0;
}

// The content of a padded sample.
std::string_view ContentOf(const std::vector<char>& sample)
{
    return {sample.data(), ContentLength(sample)};
}

bool StartsWith(std::string_view sample, std::initializer_list<unsigned char> prefix)
{
    if (sample.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), sample.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// The length of the sequence a lead byte from 0xC0 up opens.
int SequenceLength(unsigned char lead)
{
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    return 6;
}

// The first byte from `i` on that is not below 0x80 (or `length`): bytes
// below 0x80 count for nothing in the UTF-8 test, so they are passed over
// sixteen at a time.
size_t NextHighByte(const unsigned char* bytes, size_t i, size_t length)
{
    for (; i + 16 <= length; i += 16) {
        const auto block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (const int high = _mm_movemask_epi8(block))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
    while (i < length && bytes[i] < 0x80)
        ++i;
    return i;
}

// The UTF-8 plausibility test over `length` bytes; a sequence that runs past
// the end is an error and ends the scan (nothing beyond `length` is read).
bool LooksLikeUtf8(const unsigned char* bytes, size_t length)
{
    size_t valid = 0;
    size_t errors = 0;
    size_t i = 0;
    while ((i = NextHighByte(bytes, i, length)) < length) {
        const unsigned char byte = bytes[i++];
        if (byte >= 0xC0) {
            const int sequence = SequenceLength(byte);
            bool ok = true;
            for (int k = 1; k < sequence; ++k) {
                const bool continuation = i < length && (bytes[i] & 0xC0) == 0x80;
                ++i;  // a byte that breaks the sequence is consumed with the error
                if (!continuation) {
                    ok = false;
                    break;
                }
            }
            if (ok) {
                ++valid;
                continue;
            }
        } else if (byte < 0x80) {
            continue;
        }
        // An error: the answer is no once the sequences still possible (two
        // bytes each at least) cannot bring the errors below an eighth.
        ++errors;
        const size_t left = i < length ? length - i : 0;
        if (errors >= (valid + left / 2) / 8)
            return false;
    }
    return valid > 0 && (errors == 0 || errors < valid / 8);
}

// Whether ICU accepts the units as well-formed text (the length-only
// conversions report an overflow exactly then).
bool IsWellFormed(const std::vector<UChar32>& units)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF32(nullptr, 0, &length, units.data(), static_cast<int32_t>(units.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR;
}

bool IsWellFormed(const std::vector<UChar>& units)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, units.data(), static_cast<int32_t>(units.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR;
}

uint32_t Swapped(uint32_t unit)
{
    return __builtin_bswap32(unit);
}

uint16_t Swapped(uint16_t unit)
{
    return __builtin_bswap16(unit);
}

// Every group of `width` bytes of the sample holds an ASCII byte at
// `asciiAt` and zeros elsewhere (the zero pad after the content always does).
bool IsAsciiInWideUnits(std::string_view sample, size_t width, size_t asciiAt)
{
    for (size_t i = 0; i < sample.size(); ++i) {
        const auto byte = static_cast<unsigned char>(sample[i]);
        if (i % width == asciiAt ? byte > 0x7F : byte != 0)
            return false;
    }
    return true;
}

// Zero halves that make a sample wide text rather than bytes with a stray
// zero here and there. Text in UTF-16 has them at least at every line end, at
// its ASCII and the like; text in a byte encoding only where some odd byte
// happens to be zero. In a sample of 7-bit bytes the wide text can only be
// ASCII in wide units, with a zero half in about every unit, all on the one
// side of the units that the byte order puts its high halves: at least
// half the units must have one there, so that no count of stray zeros meets
// it in a short file. Other text has them only at its line ends and blanks:
// more than one in every kUnitsPerZeroHalf units.
constexpr size_t kUnitsPerZeroHalf = 512;

// The UTF-16 and UTF-32 tests: the content read as little-endian units of
// `Unit`, then byte-swapped.
template <typename Unit>
int32_t DetectWideText(std::string_view sample, std::initializer_list<unsigned char> markLE,
                       std::initializer_list<unsigned char> markBE, int32_t idLE, int32_t idBE)
{
    constexpr size_t width = sizeof(Unit);
    constexpr auto halfMask = static_cast<uint32_t>((uint64_t{1} << (width * 4)) - 1);
    // The content and its pad of four zeros must be whole units.
    if ((sample.size() + kEncodingSamplePad) % width != 0)
        return 0;
    if (StartsWith(sample, markLE))
        return idLE;
    if (StartsWith(sample, markBE))
        return idBE;

    std::vector<Unit> units(sample.size() / width);
    std::memcpy(units.data(), sample.data(), units.size() * width);
    size_t highZeros = 0;  // units whose high half is zero: wide text in little-endian order
    size_t lowZeros = 0;   // units whose low half is zero: in big-endian order
    for (const Unit unit : units) {
        const auto u = static_cast<uint32_t>(unit);
        if (u == 0)
            return 0;
        lowZeros += (u & halfMask) == 0;
        highZeros += (u >> (width * 4)) == 0;
    }
    if (IsAsciiInWideUnits(sample, width, 0))
        return idLE;
    if (IsAsciiInWideUnits(sample, width, width - 1))
        return idBE;
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.data());
    if (NextHighByte(bytes, 0, sample.size()) == sample.size()) {
        if (std::max(highZeros, lowZeros) < (units.size() + 1) / 2)
            return 0;
        return highZeros >= lowZeros ? idLE : idBE;
    }
    if (highZeros + lowZeros <= units.size() / kUnitsPerZeroHalf)
        return 0;
    if (IsWellFormed(units))
        return idLE;
    for (Unit& unit : units)
        unit = static_cast<Unit>(Swapped(static_cast<std::make_unsigned_t<Unit>>(unit)));
    return IsWellFormed(units) ? idBE : 0;
}

// What the content of a sample is made of, as far as the chain's first two
// tests care.
enum class SampleBytes { SevenBit, Utf8, Other };

// The first byte from `i` on that is zero or not below 0x80 (or `length`):
// the bytes that end plain 7-bit text, looked for sixteen at a time.
size_t NextZeroOrHighByte(const unsigned char* bytes, size_t i, size_t length)
{
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const auto block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const auto ends = _mm_or_si128(block, _mm_cmpeq_epi8(block, zero));
        if (const int end = _mm_movemask_epi8(ends))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(end)));
    }
    while (i < length && bytes[i] != 0 && bytes[i] < 0x80)
        ++i;
    return i;
}

// Plain 7-bit text (bytes 0x01 to 0x7F only), UTF-8 or neither, in one pass:
// the 7-bit test stops at the first byte that ends it, and the UTF-8 test
// starts at the first high byte, the bytes below it counting for nothing.
SampleBytes ClassifySample(std::string_view sample)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.data());
    const size_t length = sample.size();
    const size_t end = NextZeroOrHighByte(bytes, 0, length);
    if (end == length)
        return SampleBytes::SevenBit;
    const size_t high = NextHighByte(bytes, end, length);
    return LooksLikeUtf8(bytes + high, length - high) ? SampleBytes::Utf8 : SampleBytes::Other;
}

// ICU's detector of this thread, opened once: opening one allocates a match
// record for each of its recognisers and a copy buffer, every file again.
UCharsetDetector* ThreadDetector(UErrorCode& status)
{
    struct Closer {
        void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
    };
    thread_local std::unique_ptr<UCharsetDetector, Closer> detector;
    if (!detector)
        detector.reset(ucsdet_open(&status));
    return detector.get();
}

// The table's encoding for a charset name ICU's detector answers, through
// the name of its converter; 0 when the table has none.
int32_t EncodingOfCharsetName(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    const char* canonical = U_SUCCESS(status) ? ucnv_getName(converter, &status) : nullptr;
    const int32_t encoding =
        U_SUCCESS(status) && canonical != nullptr ? FindEncodingByConverterName(wxString::FromAscii(canonical)) : 0;
    ucnv_close(converter);
    return encoding;
}

// DetectCharset over a sample's content.
int32_t GuessCharset(std::string_view sample)
{
    ++charsetGuesses;
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ThreadDetector(status);
    if (U_FAILURE(status))
        return 0;
    int32_t result = 0;
    ucsdet_setText(detector, sample.data(), static_cast<int32_t>(sample.size()), &status);
    int32_t matches = 0;
    const UCharsetMatch** all = ucsdet_detectAll(detector, &matches, &status);
    if (U_SUCCESS(status) && matches > 0 && ucsdet_getConfidence(all[0], &status) >= kMinimumConfidence) {
        const char* name = ucsdet_getName(all[0], &status);
        if (U_SUCCESS(status))
            result = EncodingOfCharsetName(name);
    }
    return result;
}

// Binary content: more than three zero bytes.
int32_t DetectZeroBytesIn(std::string_view sample)
{
    return std::count(sample.begin(), sample.end(), '\0') > 3 ? kEncodingBinary : 0;
}

int32_t DetectUtf32Text(std::string_view sample)
{
    return DetectWideText<UChar32>(sample, {0xFF, 0xFE, 0, 0}, {0, 0, 0xFE, 0xFF}, kEncodingUtf32LE, kEncodingUtf32BE);
}

int32_t DetectUtf16Text(std::string_view sample)
{
    return DetectWideText<UChar>(sample, {0xFF, 0xFE}, {0xFE, 0xFF}, kEncodingUtf16LE, kEncodingUtf16BE);
}

// The chain of tests over a sample; with `deferrable`, kGuessDeferred in
// place of ICU's guess over plain 7-bit text; with `guessLeft`, kGuessLeft in
// place of its guess over other content.
int32_t RunChain(std::string_view sample, int32_t defaultOpenFileEncoding, bool deferrable, bool guessLeft = false)
{
    if (sample.empty())
        return defaultOpenFileEncoding;
    // No test before ICU's guess can decide plain 7-bit text without zero
    // bytes (no mark, no multibyte sequence, no zero half of a wide unit).
    const SampleBytes bytes = ClassifySample(sample);
    if (bytes == SampleBytes::SevenBit)
        return deferrable ? kGuessDeferred : GuessCharset(sample);
    if (bytes == SampleBytes::Utf8 || StartsWith(sample, {0xEF, 0xBB, 0xBF}))
        return kEncodingUtf8;
    if (const int32_t utf32 = DetectUtf32Text(sample))
        return utf32;
    if (const int32_t utf16 = DetectUtf16Text(sample))
        return utf16;
    if (const int32_t binary = DetectZeroBytesIn(sample))
        return binary;
    return guessLeft ? kGuessLeft : GuessCharset(sample);
}

// Every encoding ICU's guess can answer that the table has a converter for.
std::vector<int32_t> GuessableEncodings()
{
    std::vector<int32_t> encodings;
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ThreadDetector(status);
    UEnumeration* names = U_SUCCESS(status) ? ucsdet_getAllDetectableCharsets(detector, &status) : nullptr;
    while (const char* name = U_SUCCESS(status) ? uenum_next(names, nullptr, &status) : nullptr)
        if (const int32_t id = EncodingOfCharsetName(name))
            encodings.push_back(id);
    uenum_close(names);
    return encodings;
}

// The encodings ICU's detector tries, of those the table has, in which a
// file's lines could match or read otherwise than in the default encoding
// for `findText` (plain ASCII): those that give it other bytes, that do not
// keep every ASCII byte as it is, UTF-8 and the wide ones; by ICU's names.
// Made once per thread and find text.
const std::vector<std::string>& RiskyGuesses(const wxString& findText)
{
    thread_local wxString madeFor;
    thread_local std::vector<std::string> risky;
    thread_local bool made = false;
    if (made && madeFor == findText)
        return risky;
    risky.clear();
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ThreadDetector(status);
    UEnumeration* names = U_SUCCESS(status) ? ucsdet_getDetectableCharsets(detector, &status) : nullptr;
    const int32_t fallback = GetDefaultEncoding();
    const std::string fallbackBytes = ConvertToBytes(findText, fallback);
    while (const char* name = U_SUCCESS(status) ? uenum_next(names, nullptr, &status) : nullptr) {
        const int32_t id = EncodingOfCharsetName(name);
        if (id != 0 && id != fallback &&
            (id == kEncodingUtf8 || (id >= kEncodingUtf16LE && id <= kEncodingUtf32BE) || !KeepsAscii(id) ||
             ConvertToBytes(findText, id) != fallbackBytes))
            risky.emplace_back(name);
    }
    uenum_close(names);
    // Without the list, any guess may be risky.
    if (U_FAILURE(status))
        risky.assign(1, std::string());
    madeFor = findText;
    made = true;
    return risky;
}

// Whether the content has a sequence ICU's UTF-8 detector counts invalid: it
// is sure of UTF-8 (without a mark) only when it finds none.
bool HasInvalidUtf8ForIcu(std::string_view sample)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.data());
    const size_t length = sample.size();
    for (size_t i = NextHighByte(bytes, 0, length); i < length; i = NextHighByte(bytes, i + 1, length)) {
        const unsigned char lead = bytes[i];
        int trail = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
        if (trail == 0)
            return true;
        for (; trail > 0 && ++i < length; --trail) {
            if ((bytes[i] & 0xC0) != 0x80)
                return true;
        }
    }
    return false;
}

// Whether ICU's detector of the encoding `name` may be sure enough of the
// content to be taken; true for one not known here. Its detectors of the
// wide encodings need zero bytes, those of ISO-2022 escape sequences, that
// of Shift_JIS more than ten double-byte characters.
bool MayBeSureOf(const std::string& name, std::string_view sample)
{
    if (name == "UTF-8")
        return !HasInvalidUtf8ForIcu(sample);
    if (name.rfind("UTF-16", 0) == 0 || name.rfind("UTF-32", 0) == 0)
        return sample.find('\0') != std::string_view::npos;
    if (name.rfind("ISO-2022-", 0) == 0)
        return sample.find('\x1B') != std::string_view::npos;
    if (name == "Shift_JIS") {
        constexpr size_t kMostDoubleBytesUnsure = 10;
        const auto leads = std::count_if(sample.begin(), sample.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        });
        return static_cast<size_t>(leads) > kMostDoubleBytesUnsure;
    }
    return true;
}

// Reads the file's first `count` bytes (at least the sample's) into `head`,
// as far as it holds them: the number of bytes read, with the sample's
// content (bytes not read being zero) in `sample`. The file position is
// unchanged.
size_t ReadHead(ovFile& file, std::vector<char>& head, size_t count, std::string_view& sample)
{
    const auto length = static_cast<size_t>(std::max<int64_t>(0, file.GetLength()));
    const size_t wanted = std::min({length, std::max(count, kEncodingSampleSize), head.size()});
    const auto read = static_cast<size_t>(std::max<int64_t>(0, file.ReadAt(0, head.data(), wanted)));
    const size_t content = std::min(length, kEncodingSampleSize);
    if (read < content)
        std::fill(head.begin() + static_cast<std::ptrdiff_t>(read), head.begin() + static_cast<std::ptrdiff_t>(content),
                  '\0');
    sample = std::string_view(head.data(), content);
    return read;
}

// Whether a file in the encoding is scanned as its bytes: not binary content,
// nor text decoded from UTF-16 or UTF-32.
bool ScansBytes(int32_t encoding)
{
    return encoding != kEncodingBinary && (encoding < kEncodingUtf16LE || encoding > kEncodingUtf32BE);
}

}  // namespace

bool IsLikelyUtf8(const std::vector<char>& sample)
{
    return LooksLikeUtf8(reinterpret_cast<const unsigned char*>(sample.data()), ContentLength(sample));
}

bool IsLikelyUtf8Bytes(const char* bytes, size_t length)
{
    return LooksLikeUtf8(reinterpret_cast<const unsigned char*>(bytes), length);
}

bool IsLikelyUtf8Text(const char* text)
{
    return text != nullptr && LooksLikeUtf8(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

bool IsPrintableAscii(const char* bytes, size_t length)
{
    return std::all_of(bytes, bytes + length, [](char c) { return c == '\t' || (c >= 0x20 && c < 0x7F); });
}

int32_t DetectUtf32(const std::vector<char>& sample)
{
    return DetectUtf32Text(ContentOf(sample));
}

int32_t DetectUtf16(const std::vector<char>& sample)
{
    return DetectUtf16Text(ContentOf(sample));
}

int32_t DetectZeroBytes(const std::vector<char>& sample)
{
    return DetectZeroBytesIn(ContentOf(sample));
}

int32_t DetectCharset(const std::vector<char>& sample)
{
    return GuessCharset(ContentOf(sample));
}

uint64_t CharsetGuessCount()
{
    return charsetGuesses;
}

int32_t DetectBufferEncoding(const std::vector<char>& sample, int32_t defaultOpenFileEncoding)
{
    return RunChain(ContentOf(sample), defaultOpenFileEncoding, false);
}

FileEncoding DetectFileEncoding(ovFile& file, const EncodingDetectionSettings& settings, bool deferrable,
                                std::vector<char>& head, size_t headBytes,
                                const std::function<bool(std::string_view content)>& guessMatters,
                                const std::function<bool(std::string_view sample)>& guessMayChangeMatches)
{
    FileEncoding found;
    if (settings.useFixedEncoding) {
        found.encoding = settings.fixedEncoding;
        return found;
    }
    // The head's storage is kept from file to file and never cleared.
    if (head.size() < std::max(headBytes, kEncodingSampleSize))
        head.resize(std::max(headBytes, kEncodingSampleSize));
    // A file that the head holds is read whole at once; of a longer one the
    // sample first, and the rest of the head only when its bytes are scanned.
    const auto length = static_cast<size_t>(std::max<int64_t>(0, file.GetLength()));
    found.sampled = ReadHead(file, head, length <= headBytes ? headBytes : kEncodingSampleSize, found.sample);
    const size_t marked = std::min(found.sampled, kEncodingSampleSize);
    if (const int32_t bom = DetectBomEncoding(reinterpret_cast<const unsigned char*>(head.data()), marked)) {
        found.encoding = bom;
    } else {
        // Passing over the guess asks for the whole content; putting it off
        // asks that no encoding it may answer matches otherwise.
        const bool whole = guessMatters && found.sampled == length;
        const bool guessLeft = !settings.unicodeSearch && (whole || (deferrable && guessMayChangeMatches));
        found.encoding = RunChain(found.sample, settings.defaultOpenFileEncoding,
                                  deferrable && !settings.unicodeSearch, guessLeft);
        if (found.encoding == kGuessLeft) {
            if (whole && !guessMatters(std::string_view(head.data(), found.sampled)))
                found.encoding = GetDefaultEncoding();
            else if (deferrable && guessMayChangeMatches && !guessMayChangeMatches(found.sample))
                found.encoding = kGuessDeferred;
            else
                found.encoding = GuessCharset(found.sample);
        }
        found.deferred = found.encoding == kGuessDeferred;
        if (found.deferred || found.encoding == 0)
            found.encoding = settings.unicodeSearch && !found.deferred ? kEncodingUtf16LE : GetDefaultEncoding();
    }
    if (found.sampled == kEncodingSampleSize && length > kEncodingSampleSize && headBytes > kEncodingSampleSize &&
        ScansBytes(found.encoding)) {
        const int64_t more = file.ReadAt(kEncodingSampleSize, head.data() + kEncodingSampleSize,
                                         std::min(length, headBytes) - kEncodingSampleSize);
        found.sampled += static_cast<size_t>(std::max<int64_t>(0, more));
    }
    return found;
}

int32_t DetectFileEncoding(ovFile& file, const EncodingDetectionSettings& settings)
{
    std::vector<char> head;
    return DetectFileEncoding(file, settings, false, head).encoding;
}

int32_t ResolveDeferredEncoding(std::string_view sample, const wxString& findText)
{
    const int32_t fallback = GetDefaultEncoding();
    const int32_t guess = GuessCharset(sample);
    if (guess == 0 || guess == fallback)
        return fallback;
    return ConvertToBytes(findText, guess) == ConvertToBytes(findText, fallback) ? guess : fallback;
}

bool GuessMayChangeMatches(std::string_view sample, const wxString& findText)
{
    const std::vector<std::string>& risky = RiskyGuesses(findText);
    return std::any_of(risky.begin(), risky.end(),
                       [sample](const std::string& name) { return MayBeSureOf(name, sample); });
}

const std::vector<std::string>& FindTextInEveryGuess(const wxString& findText)
{
    // Made once per thread and find text: a search asks it for many files.
    thread_local wxString madeFor;
    thread_local std::vector<std::string> texts;
    thread_local bool made = false;
    if (made && madeFor == findText)
        return texts;
    texts.clear();
    std::vector<int32_t> encodings = GuessableEncodings();
    encodings.insert(encodings.end(), {GetDefaultEncoding(), kEncodingUtf16LE, kEncodingUtf16BE, kEncodingUtf32LE,
                                       kEncodingUtf32BE});
    for (const int32_t encoding : encodings) {
        std::string bytes = ConvertToBytes(findText, encoding);
        if (!bytes.empty() && std::find(texts.begin(), texts.end(), bytes) == texts.end())
            texts.push_back(std::move(bytes));
    }
    madeFor = findText;
    made = true;
    return texts;
}

bool HoldsAnyText(std::string_view content, const std::vector<std::string>& texts)
{
    return std::any_of(texts.begin(), texts.end(), [content](const std::string& text) {
        return ::memmem(content.data(), content.size(), text.data(), text.size()) != nullptr;
    });
}
