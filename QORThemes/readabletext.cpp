#include "QORThemes/readabletext.h"

#include <algorithm>
#include <cmath>

namespace qorThemes {

namespace {

double Linear(std::uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& color)
{
    return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue);
}

}  // namespace

double ContrastRatio(const Color& first, const Color& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Color ReadableTextOn(const Color& background, const Color& preferred)
{
    if (ContrastRatio(preferred, background) >= 4.5)
        return preferred;
    const Color black(0, 0, 0);
    const Color white(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace qorThemes
