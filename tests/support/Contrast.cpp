#include "tests/support/Contrast.h"

#include <algorithm>
#include <map>

#include "QORThemes/readabletext.h"

namespace olvex::test {

double ContrastRatio(const wxColour& first, const wxColour& second)
{
    return qorThemes::ContrastRatio(qorThemes::Color(first.Red(), first.Green(), first.Blue()),
                                    qorThemes::Color(second.Red(), second.Green(), second.Blue()));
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
