#pragma once

// A test's own top-level window, destroyed as the toolkit wants, and the
// pixels of drawn pictures as theme colours.

#include <memory>

#include <wx/frame.h>
#include <wx/image.h>

#include "QORThemes/color.h"

namespace qorThemes {

struct FrameDestroyer {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};
using OwnedFrame = std::unique_ptr<wxFrame, FrameDestroyer>;

inline Color PixelOf(const wxImage& image, int x, int y)
{
    return Color(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace qorThemes
