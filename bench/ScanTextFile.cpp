#include "bench/ScanTextFile.h"

#include <cstdio>
#include <unistd.h>

#include <wx/string.h>

#include "FindWhat/ovFile.h"
#include "platform/PrivateTempFolder.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

// The test files, removed when the run ends.
struct TextFiles {
    ~TextFiles()
    {
        for (const std::string& path : paths)
            if (!path.empty())
                std::remove(path.c_str());
    }
    std::string paths[2];
};

}  // namespace

const std::string& ScanTextFile(std::int32_t encoding)
{
    static TextFiles files;
    std::string& path = files.paths[encoding == kEncodingUtf8 ? 0 : 1];
    if (!path.empty())
        return path;
    path = std::string(platform::GetPrivateTempBase().utf8_str()) + "/scan_bench_" + std::to_string(::getpid()) +
           (encoding == kEncodingUtf8 ? ".utf8.txt" : ".utf16.txt");
    const wxString line = wxString::FromUTF8("The quick brown fox jumps over the lazy dog; caf\xC3\xA9 cr\xC3\xA8me.\n");
    const wxString hit = wxString::FromUTF8("Somewhere in this line lies the Needle of the haystack.\n");
    std::string unit = encoding == kEncodingUtf8 ? "" : "\xFF\xFE";
    for (int i = 0; i < 300; ++i)
        unit += ConvertToBytes(i == 150 ? hit : line, encoding);
    FILE* file = std::fopen(path.c_str(), "wb");
    for (size_t written = 0; file != nullptr && written < kScanTextFileSize; written += unit.size())
        std::fwrite(unit.data(), 1, unit.size(), file);
    if (file != nullptr)
        std::fclose(file);
    std::printf("test file: %s\n", path.c_str());
    return path;
}

void OpenScanTextFile(ovFile& file, std::int32_t encoding)
{
    file.Open(wxString::FromUTF8(ScanTextFile(encoding)));
    file.SetEncoding(encoding);
}
