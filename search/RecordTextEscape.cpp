#include "search/RecordTextEscape.h"

#include "search/RecordFile.h"

namespace qor {

namespace {

// The escape of a unit the format uses as a separator; nullptr for the rest.
const char* EscapeOf(char16_t c)
{
    switch (c) {
    case u'\\': return "\\\\";
    case u'|': return "\\p";
    case u'\r': return "\\r";
    case u'\n': return "\\n";
    default: return nullptr;
    }
}

constexpr std::u16string_view kDash = u"-";
constexpr std::string_view kEscapedDash = "\\-";

}  // namespace

void AppendEscaped(std::u16string& out, std::u16string_view text)
{
    if (text == kDash) {
        out.append(kEscapedDash.begin(), kEscapedDash.end());
        return;
    }
    for (const char16_t c : text) {
        if (const char* escape = EscapeOf(c))
            out.append(escape, escape + 2);
        else
            out += c;
    }
}

void StoreEscaped(std::string& out, std::u16string_view text)
{
    if (text == kDash) {
        out += kEscapedDash;
        return;
    }
    // Runs between separators go to the encoder whole; a separator is never
    // half of a surrogate pair, so no pair is split.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const char* escape = EscapeOf(text[i])) {
            RecordFile::StoreUnits(out, text.substr(run, i - run));
            out.append(escape, 2);
            run = i + 1;
        }
    }
    RecordFile::StoreUnits(out, text.substr(run));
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
