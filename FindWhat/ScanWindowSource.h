#pragma once

#include <cstdint>
#include <vector>

// The windows in which the content scan reads a file: raw bytes for files in
// a byte encoding, decoded UTF-16 units for UTF-16 and UTF-32 files.
template <class Char>
class ScanWindowSource {
public:
    virtual ~ScanWindowSource() = default;

    // Reads the window that starts at byte `start` of the file into `units`,
    // with, for decoded windows, the byte offset (from `start`) of every unit
    // in `offsets` and one more entry: the window's length in bytes. `last` tells that the window reaches the file's end.
    // False when nothing is left to read (or the read failed).
    virtual bool ReadWindow(std::int64_t start, std::vector<Char>& units, std::vector<std::int32_t>& offsets,
                            bool& last) = 0;
};

// The bytes of a window read from a file, in windows of `kScanWindowBytes`.
constexpr std::int64_t kScanWindowBytes = 60000;

// A byte window source over a file object with ReadAt and GetLength: one
// positioned read per window.
template <class File>
class ByteWindowSource : public ScanWindowSource<std::uint8_t> {
public:
    explicit ByteWindowSource(File& file) : m_file(file) {}

    bool ReadWindow(std::int64_t start, std::vector<std::uint8_t>& units, std::vector<std::int32_t>&,
                    bool& last) override
    {
        units.resize(kScanWindowBytes);
        const std::int64_t count = m_file.ReadAt(start, units.data(), units.size());
        if (count <= 0)
            return false;
        units.resize(static_cast<size_t>(count));
        last = count < kScanWindowBytes || start + count >= m_file.GetLength();
        return true;
    }

private:
    File& m_file;
};

// A decoded window source over a file object with ReadDecoded and GetLength.
template <class File>
class DecodedWindowSource : public ScanWindowSource<char16_t> {
public:
    explicit DecodedWindowSource(File& file) : m_file(file) {}

    bool ReadWindow(std::int64_t start, std::vector<char16_t>& units, std::vector<std::int32_t>& offsets,
                    bool& last) override
    {
        std::int64_t from = start;
        std::int64_t end = start;
        if (!m_file.ReadDecoded(units, kScanWindowBytes, from, end, &offsets) || end <= from || units.empty())
            return false;
        // A window that had to move to a character start reads as from there.
        const std::int32_t shift = static_cast<std::int32_t>(from - start);
        if (shift != 0)
            for (std::int32_t& offset : offsets)
                offset += shift;
        offsets.resize(units.size());
        offsets.push_back(static_cast<std::int32_t>(end - start));
        last = end >= m_file.GetLength();
        return true;
    }

private:
    File& m_file;
};
