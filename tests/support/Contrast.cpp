#include "tests/support/Contrast.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace olvex::test {

namespace {

double Linear(unsigned char channel)
{
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& colour)
{
    return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) + 0.0722 * Linear(colour.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& first, const wxColour& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

DrawnPair DrawnPairIn(const wxImage& picture, const wxRect& area)
{
    const wxRect inside = area.Intersect(wxRect(picture.GetSize()));
    std::map<unsigned long, int> counts;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x)
            ++counts[(static_cast<unsigned long>(picture.GetRed(x, y)) << 16) |
                     (static_cast<unsigned long>(picture.GetGreen(x, y)) << 8) | picture.GetBlue(x, y)];
    DrawnPair pair;
    if (counts.empty())
        return pair;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto colourOf = [](unsigned long rgb) {
        return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                        static_cast<unsigned char>(rgb));
    };
    pair.background = colourOf(most->first);
    pair.ink = pair.background;
    for (const auto& [rgb, count] : counts)
        if (ContrastRatio(pair.background, colourOf(rgb)) > pair.Ratio())
            pair.ink = colourOf(rgb);
    return pair;
}

}  // namespace olvex::test
