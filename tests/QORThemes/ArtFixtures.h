#pragma once

// What the art tests share: a colour theme made current for a test, a
// fixed screen scale, and pixels read back from drawn bitmaps.

#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/artpaint.h"

namespace qorThemes {

// A pixel read back, compared with toolkit colours and shown by its
// channels in failure messages.
struct Pixel {
    Pixel(const wxColour& colour) : red(colour.Red()), green(colour.Green()), blue(colour.Blue()) {}
    int Red() const { return red; }
    friend bool operator==(const Pixel& a, const Pixel& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator!=(const Pixel& a, const Pixel& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const Pixel& pixel)
    {
        return out << "rgb(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
    }

    int red;
    int green;
    int blue;
};

// Equal but for the smoothing of anti-aliased edges.
inline bool Near(const Pixel& a, const Pixel& b, int tolerance = 8)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// A built-in theme current for the object's life; the desktop's colours
// again afterwards.
class CurrentTheme {
public:
    explicit CurrentTheme(const char* name)
    {
        ThemeLibrary::Init(2);
        ThemeLibrary::Get()->InitDefaultThemes(name);
        ApplyThemeToAllControls();
    }
    ~CurrentTheme()
    {
        ThemeLibrary::Done();
        ApplyThemeToAllControls();
    }
    CurrentTheme(const CurrentTheme&) = delete;
    CurrentTheme& operator=(const CurrentTheme&) = delete;
};

class ScreenScale {
public:
    explicit ScreenScale(int percent) { SetDpiScalePercentOverride(percent); }
    ~ScreenScale() { SetDpiScalePercentOverride(100); }
    ScreenScale(const ScreenScale&) = delete;
    ScreenScale& operator=(const ScreenScale&) = delete;
};

// A bitmap filled with `background` that a test draws on and reads back.
class Canvas {
public:
    Canvas(int width, int height, const wxColour& background = wxColour(255, 0, 255)) : m_bitmap(width, height, 24)
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
    }
    wxBitmap& Bitmap() { return m_bitmap; }
    // The pixels as they stand now.
    const wxImage& Read()
    {
        m_image = m_bitmap.ConvertToImage();
        return m_image;
    }
    qorThemes::Pixel At(int x, int y)
    {
        Read();
        return Pixel(x, y);
    }
    // A pixel of the last Read.
    qorThemes::Pixel Pixel(int x, int y) const
    {
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

inline Color Rgb(int r, int g, int b)
{
    return Color(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

}  // namespace qorThemes
