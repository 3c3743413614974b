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

namespace {

// Whether a byte is ASCII and not a separator: most of a path or a line.
bool IsPlain(unsigned char c)
{
    return c < 0x80 && EscapeOf(c) == nullptr;
}

// The length of the well-formed UTF-8 sequence at the start of `text`
// (its first byte 0x80 or more), 0 when there is none.
std::size_t SequenceLength(std::string_view text)
{
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF3) {
        // Nothing past U+FFFFF: plane 16 (lead 0xF4) is private use, where
        // the file-name conversion puts the bytes that are not UTF-8.
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return length;
}

}  // namespace

bool StoreEscapedUtf8(std::string& out, std::string_view utf8)
{
    if (utf8 == "-") {
        out += kEscapedDash;
        return true;
    }
    const std::size_t start = out.size();
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t run = i;
        while (run < utf8.size() && IsPlain(static_cast<unsigned char>(utf8[run])))
            ++run;
        out.append(utf8, i, run - i);
        if (run == utf8.size())
            break;
        if (const char* escape = EscapeOf(static_cast<unsigned char>(utf8[run]))) {
            out.append(escape, 2);
            i = run + 1;
            continue;
        }
        const std::size_t length = SequenceLength(utf8.substr(run));
        if (length == 0) {
            out.resize(start);
            return false;
        }
        out.append(utf8, run, length);
        i = run + length;
    }
    return true;
}

bool IsStoredAsUtf8(std::string_view stored)
{
    for (std::size_t i = 0; i < stored.size();) {
        const auto c = static_cast<unsigned char>(stored[i]);
        if (c == '\\')
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(stored.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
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
