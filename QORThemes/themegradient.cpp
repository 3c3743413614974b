#include "QORThemes/themegradient.h"

namespace qorThemes {

Color ThemeGradient::GetMidColor() const
{
    return Color(static_cast<std::uint8_t>((start.red + finish.red) / 2),
                 static_cast<std::uint8_t>((start.green + finish.green) / 2),
                 static_cast<std::uint8_t>((start.blue + finish.blue) / 2));
}

ThemeGradient ThemeGradient::Blend(const Color& color, int alpha) const
{
    ThemeGradient blended;
    blended.Set(start.Blend(color, alpha), finish.Blend(color, alpha));
    return blended;
}

}  // namespace qorThemes
