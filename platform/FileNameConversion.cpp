/*
 * Keeps one shared converter whose address does double duty: installing it switches the toolkit
 * over, and comparing against it tells whether it is still installed.
 */
#include "platform/FileNameConversion.h"

#include <wx/strconv.h>

namespace platform {

namespace {

// Where the conversion puts an invalid byte: U+100000 plus the byte, which is
// always 0x80 or more.
constexpr wxUint32 kFirstMappedByte = 0x100080;
constexpr wxUint32 kLastMappedByte = 0x1000FF;

wxMBConvUTF8& Lossless()
{
    static wxMBConvUTF8 lossless(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return lossless;
}

}  // namespace

void UseLosslessFileNames()
{
    wxConvFileName = &Lossless();
}

bool FileNamesAreUtf8()
{
    return wxConvFileName == &Lossless();
}

wxCharBuffer NativeName(const wxString& path)
{
    return wxConvFileName->cWC2MB(path.wc_str());
}

std::string FileNameBytes(const wxString& path)
{
    const wxCharBuffer bytes = NativeName(path);
    // A failed conversion leaves a null buffer, which std::string must not be built from.
    return bytes.data() != nullptr ? std::string(bytes.data(), bytes.length()) : std::string();
}

wxString DisplayFileName(const wxString& path)
{
    wxString shown(path);
    for (wxString::iterator it = shown.begin(); it != shown.end(); ++it) {
        // Byte 0xE9, mapped to U+1000E9, lies in the range and is masked in the copy.
        const wxUint32 c = (*it).GetValue();
        if (c >= kFirstMappedByte && c <= kLastMappedByte)
            *it = wxUniChar(0xFFFD);
    }
    return shown;
}

}  // namespace platform
