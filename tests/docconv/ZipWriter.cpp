/*
 * Builds ZIP archives in memory, field by field, and runs them through the converter. Each entry
 * is written twice: a local header with its data goes straight into the archive, while the
 * matching central header gathers in a second string. That directory is appended after the last
 * entry and closed by the end record, so its offset is known only once the entries are in place.
 * Conversion then reads the bytes from memory, without a file on disk.
 */
#include "tests/docconv/ZipWriter.h"

#include <cstdint>

#include <zlib.h>

#include "docconv/DocumentConverter.h"

namespace olvex::test {

namespace {

// Appends the low `bytes` bytes of `value`, lowest first, as ZIP stores its numbers: 0x04034B50 in
// 4 bytes becomes 50 4B 03 04, which reads "PK\x03\x04". `bytes` must not exceed 4, or the shift
// would reach the width of the type.
void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// Raw Deflate data, without the zlib header and checksum.
std::string Deflate(const std::string& data)
{
    z_stream stream{};
    // The minus sign in -15 is what asks zlib for raw data, with a window of 32 KB; ZIP's method 8
    // has no room for the zlib wrapper.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after the init. With that
    // much room a single call with Z_FINISH can end the stream.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from the bound to the bytes written, since the caller takes the string's
    // length as the entry's stored size.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate)
{
    std::string archive, directory;
    for (const auto& [name, plain] : entries) {
        const std::string data = deflate ? Deflate(plain) : plain;
        const std::uint32_t method = deflate ? 8 : 0;
        // Taken before the local header is appended: the central header must point at the header's
        // first byte, which is 0 for the first entry.
        const auto local = static_cast<std::uint32_t>(archive.size());
        const auto size = static_cast<std::uint32_t>(plain.size());
        const auto stored = static_cast<std::uint32_t>(data.size());
        const auto nameLength = static_cast<std::uint32_t>(name.size());
        Put(archive, 0x04034B50, 4);
        Put(archive, 20, 2);  // version needed
        Put(archive, 0, 2);   // flags
        Put(archive, method, 2);
        Put(archive, 0, 4);  // time and date
        // The checksum covers the plain bytes even when the entry is deflated.
        Put(archive, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(plain.data()), size)), 4);
        Put(archive, stored, 4);
        Put(archive, size, 4);
        Put(archive, nameLength, 2);
        Put(archive, 0, 2);
        archive += name + data;
        Put(directory, 0x02014B50, 4);
        Put(directory, 20, 2);
        Put(directory, 20, 2);
        Put(directory, 0, 2);
        Put(directory, method, 2);
        Put(directory, 0, 4);
        Put(directory, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(plain.data()), size)), 4);
        Put(directory, stored, 4);
        Put(directory, size, 4);
        Put(directory, nameLength, 2);
        Put(directory, 0, 2);  // extra
        Put(directory, 0, 2);  // comment
        Put(directory, 0, 2);  // disk
        Put(directory, 0, 2);  // internal attributes
        Put(directory, 0, 4);  // external attributes
        Put(directory, local, 4);
        directory += name;
    }
    // Must be read before the directory is appended, while the archive's size is still the
    // directory's start.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put(archive, 0x06054B50, 4);
    Put(archive, 0, 4);
    // The count appears twice: the entries on this disk and those of the whole archive, equal in
    // an archive of one part.
    Put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    Put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    Put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    Put(archive, directoryOffset, 4);
    // No archive comment, so the end record is exactly the last 22 bytes. Tests that patch it
    // count back from the end.
    Put(archive, 0, 2);
    return archive;
}

std::string WriteOpenDocument(const std::string& kind, const std::string& content)
{
    // The mimetype entry goes first, and both entries are stored, as `deflate` is left at its
    // default.
    return WriteZip({{"mimetype", "application/vnd.oasis.opendocument." + kind}, {"content.xml", content}});
}

PackageText ConvertPackage(const std::string& package)
{
    ExtractedText extracted;
    const int code = ConvertInput(InputSpan(reinterpret_cast<const std::uint8_t*>(package.data()), package.size()),
                                  extracted, false);
    return {code, extracted.text ? *extracted.text : std::u16string()};
}

}  // namespace olvex::test
