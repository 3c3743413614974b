#pragma once

// A colour of a theme, with the arithmetic the themed controls draw with and
// the text form #RRGGBB of the theme files.

#include <cstdint>
#include <string>

struct _xmlAttr;

namespace qorThemes {

class Color {
public:
    Color() = default;
    Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) : red(r), green(g), blue(b) {}
    // A copy is a plain colour: the compare-colour position is not copied.
    Color(const Color& other) : red(other.red), green(other.green), blue(other.blue) {}
    // Assignment keeps the target's position, so that a registered compare
    // colour keeps its place when a value is assigned to it.
    Color& operator=(const Color& other)
    {
        red = other.red;
        green = other.green;
        blue = other.blue;
        return *this;
    }

    std::uint8_t GetRed() const { return red; }
    std::uint8_t GetGreen() const { return green; }
    std::uint8_t GetBlue() const { return blue; }
    bool operator==(const Color& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }

    // Multiplies each channel, truncating toward zero, clamped to 0..255.
    Color& Scale(float factor);
    // (other × a + this × (255 − a)) / 255 per channel, a = alpha mod 256.
    Color Blend(const Color& other, int alpha) const;
    // The largest channel in per cent.
    float GetBrightness() const;

    std::string ToString() const;
    // "#" and a hexadecimal number; anything unreadable gives black.
    void FromString(const std::string& text);
    // From an attribute's text; a missing or empty attribute gives black.
    void ReadXmlAttribute(const _xmlAttr* attribute);

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // Position in the compare colours' flat list; 0 everywhere else.
    std::int32_t index = 0;
};

}  // namespace qorThemes
