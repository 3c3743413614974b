#pragma once

// Text the program colours itself on a theme's background (a selection, a
// check mark, a title) reads there: the theme's own colour where it stands
// out enough, otherwise black or white, whichever stands out more.

#include "QORThemes/color.h"

namespace qorThemes {

// How far apart two colours are as a reader sees them: the ratio of their
// relative luminances, 1 (the same) to 21 (black on white).
double ContrastRatio(const Color& first, const Color& second);

// `preferred` where it stands out from `background` as body text must
// (4.5 : 1); otherwise black or white, whichever stands out more.
Color ReadableTextOn(const Color& background, const Color& preferred);

}  // namespace qorThemes
