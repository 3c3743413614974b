#include "search/RecordTextEscape.h"

namespace qor {

void AppendEscaped(std::u16string& out, std::u16string_view text)
{
    if (text == u"-") {
        out += u"\\-";
        return;
    }
    for (const char16_t c : text) {
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u'|': out += u"\\p"; break;
        case u'\r': out += u"\\r"; break;
        case u'\n': out += u"\\n"; break;
        default: out += c;
        }
    }
}

std::u16string Unescape(std::u16string_view stored)
{
    std::u16string text;
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i];
        if (c != u'\\' || i + 1 == stored.size()) {
            text += c;
            continue;
        }
        switch (stored[i + 1]) {
        case u'\\': text += u'\\'; break;
        case u'p': text += u'|'; break;
        case u'r': text += u'\r'; break;
        case u'n': text += u'\n'; break;
        case u'-': text += u'-'; break;
        default: text += c; continue;
        }
        ++i;
    }
    return text;
}

}  // namespace qor
