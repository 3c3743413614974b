#include "protocols/ListLineRecord.h"

namespace qor {

void ListLineRecord::SetName(std::string_view text)
{
    if (text.size() > kMaxNameBytes) {
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut);
    }
    name.assign(text);
}

}  // namespace qor
