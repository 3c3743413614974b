#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/init.h>

#include "accounts/AccountStoreLegacy.h"
#include "accounts/qorIniFile.h"

// The older account file is written by other programs: any bytes read, the
// accounts come out of them, and once written back (line breaks in names
// become blanks, which may reorder sections) the file reads and writes as is.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    qor::qorIniFile file;
    if (!file.Read(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    qor::LoadFromIni(file);
    std::string first;
    if (!file.Write(first) || first.empty())
        return 0;
    qor::qorIniFile second;
    std::string settled;
    if (!second.Read(first) || !second.Write(settled))
        std::abort();
    if (settled.empty())
        return 0;
    qor::qorIniFile third;
    std::string again;
    if (!third.Read(settled) || !third.Write(again) || again != settled)
        std::abort();
    return 0;
}
