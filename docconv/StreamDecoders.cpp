/*
 * Expands Deflate and LZW data into a buffer of fixed size. InflateStream checks the zlib header,
 * hands the rest to InflateRaw and, once the final block was reached, compares the trailing
 * checksum with ComputeAdler32 over the output. DecodeLzw pulls codes from a CodeReader, grows a
 * table of prefix links and writes each string from its last byte backward. The working state
 * lives inside each call, so calls share nothing.
 */
#include "docconv/StreamDecoders.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <zlib.h>

namespace {

// How much zlib takes or gives in one step: its counters are 32-bit.
constexpr std::uint64_t kZlibStep = UINT_MAX;

bool IsAcceptedZlibHeader(const InputSpan& input)
{
    if (!input.Contains(0, 2))
        return false;
    const unsigned cmf = input.U8(0);
    const unsigned flg = input.U8(1);
    // The two bytes, read big-endian, must be a multiple of 31: 0x78 0x9C is 30876, or 31 * 996.
    return (cmf * 256 + flg) % 31 == 0 && (cmf & 0x08) && (cmf >> 4) <= 8;
}

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Raw inflation of `input` into the output: the bytes written, and whether
// the final block was reached (`ended`) with `consumed` input bytes.
struct RawInflation {
    std::uint64_t written = 0;
    std::uint64_t consumed = 0;
    bool ended = false;
    bool failed = false;
};

RawInflation InflateRaw(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity)
{
    RawInflation result;
    z_stream stream{};
    // Negative window bits make zlib expect bare Deflate data, so the header and checksum are left
    // to InflateStream.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        result.failed = true;
        return result;
    }
    const std::uint8_t* in = input.Size() ? input.At(0, input.Size()) : nullptr;
    std::uint64_t inLeft = input.Size();
    std::uint64_t outLeft = capacity;
    for (;;) {
        // Input is handed over in steps that fit zlib's counter; inLeft counts the bytes not yet
        // handed over, so the next step starts at Size() - inLeft.
        if (stream.avail_in == 0 && inLeft > 0) {
            stream.next_in = const_cast<std::uint8_t*>(in + (input.Size() - inLeft));
            stream.avail_in = static_cast<uInt>(std::min(inLeft, kZlibStep));
            inLeft -= stream.avail_in;
        }
        if (stream.avail_out == 0 && outLeft > 0) {
            stream.next_out = output + (capacity - outLeft);
            stream.avail_out = static_cast<uInt>(std::min(outLeft, kZlibStep));
            outLeft -= stream.avail_out;
        }
        const int status = inflate(&stream, Z_NO_FLUSH);
        result.written = stream.total_out;
        if (status == Z_STREAM_END) {
            result.ended = true;
            break;
        }
        const bool outputFull = stream.avail_out == 0 && outLeft == 0;
        const bool inputGone = stream.avail_in == 0 && inLeft == 0;
        // A full output is tested before any failure, so it ends the loop with both ended and
        // failed false and the bytes written are kept.
        if (outputFull)
            break;
        // Z_BUF_ERROR only says that no progress was possible, which the next refill cures. Input
        // that is used up before the final block is a failure.
        if ((status != Z_OK && status != Z_BUF_ERROR) || inputGone) {
            result.failed = true;
            break;
        }
    }
    result.consumed = stream.total_in;
    inflateEnd(&stream);
    return result;
}

}  // namespace

std::uint32_t ComputeAdler32(const std::uint8_t* bytes, std::uint64_t count)
{
    // This call gives the starting value 1, which is also the result for no bytes.
    uLong sum = adler32(0L, Z_NULL, 0);
    for (std::uint64_t done = 0; done < count;) {
        const auto step = static_cast<uInt>(std::min(count - done, kZlibStep));
        sum = adler32(sum, bytes + done, step);
        done += step;
    }
    return static_cast<std::uint32_t>(sum);
}

std::uint64_t InflateStream(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity, bool zlibWrapped)
{
    if (capacity == 0 || (zlibWrapped && !IsAcceptedZlibHeader(input)))
        return 0;
    const std::uint64_t start = zlibWrapped ? 2 : 0;
    // The header check has made sure of two bytes, so the subtraction cannot wrap.
    const InputSpan deflate = input.Sub(start, input.Size() - start);
    const RawInflation inflated = InflateRaw(deflate, output, capacity);
    if (inflated.failed)
        return 0;
    if (!inflated.ended || !zlibWrapped)
        return inflated.written;  // complete, or stopped at the end of the output
    // The checksum starts right after the last byte that Deflate used, which is why InflateRaw
    // reports consumed.
    if (!deflate.Contains(inflated.consumed, 4))
        return 0;
    const std::uint32_t expected = BigEndian32(deflate.At(inflated.consumed, 4));
    return ComputeAdler32(output, inflated.written) == expected ? inflated.written : 0;
}

namespace {

// Reads codes most significant bit first.
class CodeReader {
public:
    explicit CodeReader(const InputSpan& input) : m_input(input) {}

    // False at the end of the input.
    bool Read(unsigned width, unsigned& code)
    {
        while (m_held < width) {
            if (m_next >= m_input.Size())
                return false;
            m_bits = (m_bits << 8) | m_input.U8(m_next++);
            m_held += 8;
        }
        m_held -= width;
        code = (m_bits >> m_held) & ((1u << width) - 1);
        return true;
    }

private:
    // Held by reference, so the span must outlive the reader.
    const InputSpan& m_input;
    std::uint64_t m_next = 0;
    std::uint32_t m_bits = 0;
    unsigned m_held = 0;
};

constexpr unsigned kClear = 256;
constexpr unsigned kEnd = 257;
constexpr unsigned kFirstFree = 258;
constexpr unsigned kTableSize = 4096;

// A string is its last byte plus the code of the string before it. Keeping first and length here
// avoids walking the chain to learn them.
struct LzwEntry {
    std::uint16_t prefix = 0;
    std::uint16_t length = 0;
    std::uint8_t last = 0;
    std::uint8_t first = 0;
};

}  // namespace

std::uint64_t DecodeLzw(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity)
{
    std::vector<LzwEntry> table(kTableSize);
    for (unsigned i = 0; i < 256; ++i)
        table[i] = {0, 1, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
    CodeReader reader(input);
    unsigned width = 9;
    unsigned next = kFirstFree;
    // -1 means that no code came before, at the start or after a clear, so the next code adds no
    // entry.
    int previous = -1;
    std::uint64_t written = 0;
    unsigned code = 0;
    while (written < capacity && reader.Read(width, code) && code != kEnd) {
        if (code == kClear) {
            width = 9;
            next = kFirstFree;
            previous = -1;
            continue;
        }
        const bool known = code < 256 || (code >= kFirstFree && code < next);
        // The code about to be added may already be used: its string is the previous one followed
        // by that string's own first byte. Codes 65, 258 give A, then AA.
        const bool repeat = code == next && previous >= 0 && next < kTableSize;
        if (!known && !repeat)
            break;
        if (previous >= 0 && next < kTableSize) {
            const LzwEntry& before = table[static_cast<unsigned>(previous)];
            const std::uint8_t first = repeat ? before.first : table[code].first;
            table[next] = {static_cast<std::uint16_t>(previous), static_cast<std::uint16_t>(before.length + 1), first,
                           before.first};
            ++next;
            // The width grows one code early: once entry 510 is stored, next is 511 and codes
            // become 10 bits wide. It stops at 12 bits, so a code cannot index past the table.
            if (next == 511 || next == 1023 || next == 2047)
                ++width;
        }
        // The string, written from its end back through its prefixes; only
        // the part that fits is kept.
        const LzwEntry& entry = table[code];
        const std::uint64_t fits = std::min<std::uint64_t>(entry.length, capacity - written);
        unsigned at = code;
        // The chain yields the last byte first, so positions beyond the part that fits are walked
        // over without being written.
        for (std::uint64_t i = entry.length; i > 0; --i) {
            if (i <= fits)
                output[written + i - 1] = table[at].last;
            at = table[at].prefix;
        }
        written += fits;
        previous = static_cast<int>(code);
    }
    return written;
}
