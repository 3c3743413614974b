#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// The windows in which the content scan reads a file: raw bytes for files in
// a byte encoding, decoded UTF-16 units for UTF-16 and UTF-32 files.
template <class Char>
class ScanWindowSource {
public:
    virtual ~ScanWindowSource() = default;

    // Reads the window that starts at byte `start` of the file: `units` is
    // left viewing its units, in `storage` (kept from window to window and
    // from file to file, never cleared) or in memory the file already holds,
    // with, for decoded windows, the byte offset (from `start`) of every unit
    // in `offsets` and one more entry: the window's length in bytes. `last`
    // tells that the window reaches the file's end. False when nothing is
    // left to read (or the read failed).
    virtual bool ReadWindow(std::int64_t start, std::vector<Char>& storage, std::span<const Char>& units,
                            std::vector<std::int32_t>& offsets, bool& last) = 0;
};

// The bytes of a window read from a file, in windows of `kScanWindowBytes`.
constexpr std::int64_t kScanWindowBytes = 60000;

// A byte window source over a file object with HeldBytes, ReadAt and
// GetLength: the window in place where the file holds it, else one
// positioned read.
template <class File>
class ByteWindowSource : public ScanWindowSource<std::uint8_t> {
public:
    explicit ByteWindowSource(File& file) : m_file(file) {}

    bool ReadWindow(std::int64_t start, std::vector<std::uint8_t>& storage, std::span<const std::uint8_t>& units,
                    std::vector<std::int32_t>&, bool& last) override
    {
        if (const auto held = m_file.HeldBytes(start, kScanWindowBytes)) {
            units = {reinterpret_cast<const std::uint8_t*>(held->data()), held->size()};
        } else {
            if (storage.size() < static_cast<size_t>(kScanWindowBytes))
                storage.resize(kScanWindowBytes);
            const std::int64_t count = m_file.ReadAt(start, storage.data(), kScanWindowBytes);
            units = {storage.data(), static_cast<size_t>(std::max<std::int64_t>(0, count))};
        }
        const auto count = static_cast<std::int64_t>(units.size());
        if (count == 0)
            return false;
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

    bool ReadWindow(std::int64_t start, std::vector<char16_t>& storage, std::span<const char16_t>& units,
                    std::vector<std::int32_t>& offsets, bool& last) override
    {
        std::int64_t from = start;
        std::int64_t end = start;
        if (!m_file.ReadDecoded(storage, kScanWindowBytes, from, end, &offsets) || end <= from || storage.empty())
            return false;
        // A window that had to move to a character start reads as from there.
        const std::int32_t shift = static_cast<std::int32_t>(from - start);
        if (shift != 0)
            for (std::int32_t& offset : offsets)
                offset += shift;
        offsets.resize(storage.size());
        offsets.push_back(static_cast<std::int32_t>(end - start));
        units = storage;
        last = end >= m_file.GetLength();
        return true;
    }

private:
    File& m_file;
};
