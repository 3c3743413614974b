#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/init.h>

#include "accounts/AccountFileText.h"
#include "accounts/CINIWrapper.h"

// The shared account file is written by other programs: any bytes decode and
// parse, and once written back (line breaks become blanks, which may join
// sections) the document parses to itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    wxString text;
    if (!DecodeAccountFileText(std::string(reinterpret_cast<const char*>(data), size), text))
        return 0;
    const wxString settled = qor::CINIWrapper(qor::CINIWrapper(text).ToString()).ToString();
    if (qor::CINIWrapper(settled).ToString() != settled)
        std::abort();
    return 0;
}
