// Arbitrary bytes as a tar archive: the entry reader, the name check and a
// duplicates search over the archive's entries (names and contents) must
// neither crash nor read out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "FindWhat/TarArchiveReader.h"
#include "FindWhat/TarEntryName.h"
#include "FindWhat/ovFindDuplicate.h"
#include "tests/FindWhat/FakeFindBroker.h"

namespace {

// The file each input is written to, in a folder removed when the run ends.
struct InputFile {
    std::string Folder;
    std::string Path;
    ~InputFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

const std::string& ArchivePath()
{
    static const InputFile input = [] {
        char folder[] = "/tmp/olvex-tar-fuzz-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            std::abort();
        return InputFile{folder, std::string(folder) + "/input.tar"};
    }();
    return input.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    wxLogNull quiet;
    std::ofstream(ArchivePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TarArchiveReader reader(wxString::FromUTF8(ArchivePath()));
    while (std::unique_ptr<wxTarEntry> entry = reader.Next()) {
        IsSafeTarEntryName(TarEntryRequestName(*entry));
        char buffer[4096];
        while (reader.Read(buffer, sizeof buffer) > 0) {
        }
    }

    olvex::test::FakeFindBroker broker;
    SearchRequest request;
    request.Duplicates.Paths.Add(wxString::FromUTF8(ArchivePath()));
    request.Duplicates.CompareName = true;
    request.Duplicates.CompareContent = true;
    request.Duplicates.SearchSubfolders = true;
    ovFindDuplicate finder(&broker);
    finder.Run(request, &broker);
    return 0;
}
