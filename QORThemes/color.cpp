/*
 * Does the channel arithmetic of a theme colour and turns the colour into its text form and back.
 * Scaling changes the colour itself, while blending returns a new one; both work channel by
 * channel. Text from a theme file comes in through ReadXmlAttribute, which leaves the parsing to
 * FromString.
 */
#include "QORThemes/color.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

std::uint8_t ScaleChannel(std::uint8_t channel, float factor)
{
    const float scaled = static_cast<float>(channel) * factor;
    // Written as a negation so that a NaN product also ends at 0 instead of reaching the cast.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(static_cast<int>(scaled));
}

std::uint8_t BlendChannel(std::uint8_t self, std::uint8_t other, int a)
{
    // With other 200, self 100 and a 128 this is (25600 + 12700) / 255 = 150.
    return static_cast<std::uint8_t>((other * a + self * (255 - a)) / 255);
}

}  // namespace

Color& Color::Scale(float factor)
{
    red = ScaleChannel(red, factor);
    green = ScaleChannel(green, factor);
    blue = ScaleChannel(blue, factor);
    return *this;
}

Color Color::Blend(const Color& other, int alpha) const
{
    const int a = alpha & 0xFF;
    return Color(BlendChannel(red, other.red, a), BlendChannel(green, other.green, a),
                 BlendChannel(blue, other.blue, a));
}

float Color::GetBrightness() const
{
    return static_cast<float>(std::max({red, green, blue})) / 2.55f;
}

std::string Color::ToString() const
{
    // Room for "#", six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", (red << 16) | (green << 8) | blue);
    return text;
}

void Color::FromString(const std::string& text)
{
    red = green = blue = 0;
    if (text.empty() || text[0] != '#')
        return;
    size_t at = 1;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::uint64_t number = 0;
    size_t digits = 0;
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        number = number * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        // Checked after each digit, so the number cannot overflow however long the text is; the
        // colour stays black.
        if (number > 0xFFFFFFFFu)
            return;
    }
    if (digits == 0)
        return;
    // The casts keep the low 8 bits: #1FF8040 loses its leading 1, and #FF is blue 255 alone.
    red = static_cast<std::uint8_t>(number >> 16);
    green = static_cast<std::uint8_t>(number >> 8);
    blue = static_cast<std::uint8_t>(number);
}

void Color::ReadXmlAttribute(const _xmlAttr* attribute)
{
    FromString(attribute == nullptr ? std::string() : GetXmlNodeText(attribute));
}

}  // namespace qorThemes
