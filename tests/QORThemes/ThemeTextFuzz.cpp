// Reads arbitrary bytes as a theme text. Whatever reads is written, read and
// written again: the second text must be the first. (The themes themselves
// may differ: a default font is not written, so a face or flags it carried
// are gone.) A name or face holding a typographic double quote cannot
// round-trip (reading turns those quotes into ASCII ones), so such texts are
// only written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QORThemes/theme.h"
#include "QORThemes/themehost.h"

namespace {

bool HoldsTypographicQuote(const std::string& text)
{
    return text.find("\xE2\x80\x9C") != std::string::npos || text.find("\xE2\x80\x9D") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorThemes::GetThemeHost().languageNames = {"C++", "Default", "Python"};
    qorThemes::Theme theme;
    if (!theme.LoadFromXmlText(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string written = theme.SaveToXmlText();
    if (written.empty())
        std::abort();
    if (HoldsTypographicQuote(written))
        return 0;
    qorThemes::Theme reread;
    if (!reread.LoadFromXmlText(written) || reread.SaveToXmlText() != written)
        std::abort();
    return 0;
}
