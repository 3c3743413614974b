#include "tests/docconv/ZipWriter.h"

#include <cstdint>

namespace olvex::test {

namespace {

void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::string WriteZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string archive, directory;
    for (const auto& [name, data] : entries) {
        const auto local = static_cast<std::uint32_t>(archive.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameLength = static_cast<std::uint32_t>(name.size());
        Put(archive, 0x04034B50, 4);
        Put(archive, 20, 2);  // version needed
        Put(archive, 0, 2);   // flags
        Put(archive, 0, 2);   // stored
        Put(archive, 0, 4);   // time and date
        Put(archive, 0, 4);   // no CRC: the reader checks none
        Put(archive, size, 4);
        Put(archive, size, 4);
        Put(archive, nameLength, 2);
        Put(archive, 0, 2);
        archive += name + data;
        Put(directory, 0x02014B50, 4);
        Put(directory, 20, 2);
        Put(directory, 20, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 4);
        Put(directory, 0, 4);
        Put(directory, size, 4);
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
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put(archive, 0x06054B50, 4);
    Put(archive, 0, 4);
    Put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    Put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    Put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    Put(archive, directoryOffset, 4);
    Put(archive, 0, 2);
    return archive;
}

std::string WriteOpenDocument(const std::string& kind, const std::string& content)
{
    return WriteZip({{"mimetype", "application/vnd.oasis.opendocument." + kind}, {"content.xml", content}});
}

}  // namespace olvex::test
