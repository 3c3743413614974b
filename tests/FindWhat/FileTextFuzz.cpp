// Feeds arbitrary file contents to the encoding detection, the conversion to
// UTF-16 and the Perl-syntax search, each window-sized step included, and
// checks that reading ends and that offsets stay inside what was read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

#include "FindWhat/FileEncodingDetection.h"
#include "FindWhat/ovFile.h"
#include "FindWhat/ovFind.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

const int32_t kEncodings[] = {kEncodingUtf8, kEncodingUtf16LE, kEncodingUtf16BE, kEncodingUtf32LE,
                              kEncodingUtf32BE, kEncodingWindows1252, 25, 149};

// The file each input is written to: a memory file, reached through its
// descriptor's path, so that no run leaves a file behind.
int ScratchDescriptor()
{
    static const int fd = ::memfd_create("olvex-file-text-fuzz", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

const std::string& ScratchFile()
{
    static const std::string path = "/proc/self/fd/" + std::to_string(ScratchDescriptor());
    return path;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    static wxLogNull quiet;
    if (size == 0)
        return 0;
    const int32_t encoding = kEncodings[data[0] % (sizeof kEncodings / sizeof kEncodings[0])];
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<char> sample(content.begin(), content.end());
    sample.insert(sample.end(), kEncodingSamplePad, '\0');
    DetectBufferEncoding(sample, kEncodingUtf8);
    IsLikelyUtf8Text(content.c_str());

    std::vector<char16_t> units;
    std::vector<int32_t> offsets;
    int64_t consumed = 0;
    int64_t written = 0;
    if (ConvertBufferToWide(encoding, content.data(), content.size(), units, consumed, written, &offsets)) {
        Check(offsets.size() == units.size());
        for (const int32_t offset : offsets)
            Check(offset >= -1 && offset < static_cast<int32_t>(content.size()));
    }

    Check(::ftruncate(ScratchDescriptor(), 0) == 0);
    Check(::pwrite(ScratchDescriptor(), content.data(), content.size(), 0) == static_cast<ssize_t>(content.size()));

    ovFile file;
    Check(file.Open(wxString::FromUTF8(ScratchFile())));
    file.SetEncoding(encoding);
    int64_t start = 0;
    for (size_t steps = 0;; ++steps) {
        Check(steps <= content.size() + 1);
        int64_t end = start;
        if (!file.ReadDecoded(units, 7, start, end, &offsets) || end == start)
            break;
        Check(end > start);
        start = end;
    }

    const bool wide = encoding >= kEncodingUtf16LE && encoding <= kEncodingUtf32BE;
    ovFind find("fuzz", &file, 0, wxArrayString());
    find.SetWindowLimits(8, 6);
    find.SetFindText("a\\s*b|^$|\\bx");
    find.SetFindTextW("a\\s*b|^$|\\bx");
    find.SetOptions(ovFind::RegularExpression | ovFind::FindAll | (wide ? ovFind::Unicode : 0));
    find.Find();
    return 0;
}
