#include "platform/FileNameConversion.h"

#include <wx/strconv.h>

namespace platform {

void UseLosslessFileNames()
{
    static wxMBConvUTF8 lossless(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &lossless;
}

}  // namespace platform
