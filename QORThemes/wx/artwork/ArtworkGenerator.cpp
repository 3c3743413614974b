// Draws the program's pictures as vectors and writes them, as PNG files held
// in byte arrays, into a C++ source file with the lookup FindImageStrip:
//
//   application pictures: 42 a strip, sizes 16, 24, 32, 48  ("app_<kind>_<size index>.png")
//   command pictures:     26 a strip, sizes 16, 24, 32, 48, 25 at 64  ("cmd_<kind>_<size index>.png")
//   kinds: 0 normal, 1 disabled (grey; application pictures also faint), 2 alternate
//          (the normal pictures; the 24-pixel command strip a shade lighter)
//   theme manager icons:  "images/theme-<name>-<16|32>.png"
//
// The build runs it once; it needs no display. Usage: ArtworkGenerator <output.cpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/pen.h>

namespace {

// Pictures are drawn in a unit square: x to the right, y down.
class Painter {
public:
    Painter(wxGraphicsContext& gc, int size) : m_gc(gc), m_pixel(1.0 / size) {}

    void RoundRect(double x0, double y0, double x1, double y1, double radius, const wxColour& fill,
                   const wxColour& outline = wxNullColour)
    {
        Begin(fill, outline);
        m_gc.DrawRoundedRectangle(x0, y0, x1 - x0, y1 - y0, radius);
    }
    void Circle(double cx, double cy, double r, const wxColour& fill, const wxColour& outline = wxNullColour)
    {
        Begin(fill, outline);
        m_gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Ring(double cx, double cy, double r, double width, const wxColour& colour)
    {
        Stroke(colour, width);
        m_gc.SetBrush(*wxTRANSPARENT_BRUSH);
        m_gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Arc(double cx, double cy, double r, double from, double to, double width, const wxColour& colour)
    {
        wxGraphicsPath path = m_gc.CreatePath();
        path.AddArc(cx, cy, r, from, to, true);
        Stroke(colour, width);
        m_gc.StrokePath(path);
    }
    void Line(double x0, double y0, double x1, double y1, double width, const wxColour& colour)
    {
        Stroke(colour, width);
        m_gc.StrokeLine(x0, y0, x1, y1);
    }
    void Polygon(const std::vector<wxPoint2DDouble>& points, const wxColour& fill,
                 const wxColour& outline = wxNullColour)
    {
        wxGraphicsPath path = m_gc.CreatePath();
        path.MoveToPoint(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            path.AddLineToPoint(points[i]);
        path.CloseSubpath();
        Begin(fill, outline);
        m_gc.DrawPath(path, wxWINDING_RULE);
    }

private:
    void Begin(const wxColour& fill, const wxColour& outline)
    {
        m_gc.SetBrush(wxBrush(fill));
        if (outline.IsOk())
            Stroke(outline, m_pixel);
        else
            m_gc.SetPen(*wxTRANSPARENT_PEN);
    }
    void Stroke(const wxColour& colour, double width)
    {
        wxGraphicsPenInfo pen(colour);
        pen.Width(std::max(width, m_pixel)).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND);
        m_gc.SetPen(m_gc.CreatePen(pen));
    }

    wxGraphicsContext& m_gc;
    double m_pixel;
};

using Picture = std::function<void(Painter&)>;

const wxColour kInk(40, 48, 64);
const wxColour kPaper(250, 250, 246);
const wxColour kBlue(46, 110, 200);
const wxColour kLightBlue(150, 196, 240);
const wxColour kGreen(52, 150, 80);
const wxColour kRed(200, 52, 48);
const wxColour kOrange(236, 140, 30);
const wxColour kYellow(244, 196, 64);
const wxColour kPurple(130, 80, 180);
const wxColour kGrey(140, 146, 156);

// A sheet of paper with a folded corner and lines of text.
void Page(Painter& p, double x0, double y0, double x1, double y1)
{
    const double fold = (x1 - x0) * 0.3;
    p.Polygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}, kPaper, kInk);
    p.Polygon({{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}}, kLightBlue, kInk);
    for (double y = y0 + (y1 - y0) * 0.35; y < y1 - (y1 - y0) * 0.12; y += (y1 - y0) * 0.18)
        p.Line(x0 + (x1 - x0) * 0.2, y, x1 - (x1 - x0) * 0.2, y, (y1 - y0) * 0.05, kGrey);
}

void Magnifier(Painter& p, double cx, double cy, double r)
{
    p.Line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.6, cy + r * 1.6, r * 0.45, kInk);
    p.Circle(cx, cy, r, wxColour(200, 230, 250), kInk);
    p.Ring(cx, cy, r, r * 0.28, kInk);
}

void Folder(Painter& p, double x0, double y0, double x1, double y1)
{
    const double w = x1 - x0;
    const double h = y1 - y0;
    p.RoundRect(x0, y0, x0 + w * 0.45, y0 + h * 0.3, h * 0.06, wxColour(214, 160, 40), kInk);
    p.RoundRect(x0, y0 + h * 0.15, x1, y1, h * 0.06, kYellow, kInk);
}

void Globe(Painter& p, double cx, double cy, double r)
{
    p.Circle(cx, cy, r, kLightBlue, kInk);
    p.Line(cx - r, cy, cx + r, cy, r * 0.1, kBlue);
    p.Line(cx, cy - r, cx, cy + r, r * 0.1, kBlue);
    p.Ring(cx, cy, r * 0.98, r * 0.1, kBlue);
    p.Arc(cx + r * 1.1, cy, r * 1.5, M_PI * 0.77, M_PI * 1.23, r * 0.1, kBlue);
    p.Arc(cx - r * 1.1, cy, r * 1.5, -M_PI * 0.23, M_PI * 0.23, r * 0.1, kBlue);
}

void Badge(Painter& p, bool plus, const wxColour& colour)
{
    p.Circle(0.74, 0.74, 0.24, colour, kPaper);
    p.Line(0.62, 0.74, 0.86, 0.74, 0.08, kPaper);
    if (plus)
        p.Line(0.74, 0.62, 0.74, 0.86, 0.08, kPaper);
}

void Cross(Painter& p, double x0, double y0, double x1, double y1, double width, const wxColour& colour)
{
    p.Line(x0, y0, x1, y1, width, colour);
    p.Line(x1, y0, x0, y1, width, colour);
}

void LetterI(Painter& p, const wxColour& ground)
{
    p.Circle(0.5, 0.5, 0.44, ground, kInk);
    p.Circle(0.5, 0.27, 0.07, kPaper);
    p.Line(0.5, 0.44, 0.5, 0.74, 0.13, kPaper);
}

void Printer(Painter& p, double x0, double y0, double x1, double y1)
{
    const double w = x1 - x0;
    const double h = y1 - y0;
    p.RoundRect(x0 + w * 0.2, y0, x1 - w * 0.2, y0 + h * 0.45, 0.02, kPaper, kInk);
    p.RoundRect(x0, y0 + h * 0.3, x1, y0 + h * 0.75, h * 0.08, kGrey, kInk);
    p.RoundRect(x0 + w * 0.2, y0 + h * 0.6, x1 - w * 0.2, y1, 0.02, kPaper, kInk);
    p.Circle(x1 - w * 0.12, y0 + h * 0.42, h * 0.04, kGreen);
}

void Window(Painter& p, bool pane)
{
    p.RoundRect(0.06, 0.1, 0.94, 0.9, 0.05, kPaper, kInk);
    p.RoundRect(0.06, 0.1, 0.94, 0.28, 0.05, kBlue, kInk);
    if (pane)
        p.RoundRect(0.12, 0.6, 0.88, 0.84, 0.02, kLightBlue, kInk);
}

// An arrow along a direction in degrees (0 right, 90 down).
void Arrow(Painter& p, double degrees, const wxColour& colour)
{
    const double a = degrees * M_PI / 180;
    const auto at = [a](double along, double across) {
        return wxPoint2DDouble(0.5 + along * std::cos(a) - across * std::sin(a),
                               0.5 + along * std::sin(a) + across * std::cos(a));
    };
    p.Polygon({at(0.42, 0), at(0.0, -0.36), at(0.0, -0.14), at(-0.4, -0.14), at(-0.4, 0.14), at(0.0, 0.14),
               at(0.0, 0.36)},
              colour, kInk);
}

void Pencil(Painter& p, const wxColour& colour)
{
    p.Polygon({{0.12, 0.88}, {0.18, 0.66}, {0.7, 0.14}, {0.86, 0.3}, {0.34, 0.82}}, colour, kInk);
    p.Polygon({{0.12, 0.88}, {0.18, 0.66}, {0.34, 0.82}}, kPaper, kInk);
}

void BoxSign(Painter& p, bool plus)
{
    p.RoundRect(0.12, 0.12, 0.88, 0.88, 0.08, kPaper, kInk);
    p.Line(0.3, 0.5, 0.7, 0.5, 0.12, kBlue);
    if (plus)
        p.Line(0.5, 0.3, 0.5, 0.7, 0.12, kBlue);
}

void TextBox(Painter& p, int lines)
{
    p.RoundRect(0.06, 0.16, 0.94, 0.84, 0.06, kPaper, kInk);
    const double step = 0.56 / (lines + 1);
    for (int i = 1; i <= lines; ++i)
        p.Line(0.2, 0.16 + step * i + 0.06 * (lines == 1), i == lines ? 0.6 : 0.8,
               0.16 + step * i + 0.06 * (lines == 1), 0.08, kBlue);
}

void RoundArrow(Painter& p, bool clockwise, const wxColour& colour)
{
    p.Arc(0.5, 0.5, 0.32, clockwise ? -M_PI * 0.4 : M_PI * 0.4, clockwise ? M_PI * 1.2 : M_PI * 1.9, 0.12, colour);
    if (clockwise)
        p.Polygon({{0.56, 0.04}, {0.86, 0.2}, {0.56, 0.38}}, colour);
    else
        p.Polygon({{0.44, 0.04}, {0.14, 0.2}, {0.44, 0.38}}, colour);
}

// A shape for an application picture that no window gives a meaning.
void Plain(Painter& p, int index)
{
    const double h = (index * 47) % 360 / 60.0;
    const double x = 1 - std::abs(std::fmod(h, 2.0) - 1);
    const double rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const double* c = rgb[static_cast<int>(h) % 6];
    const wxColour colour(60 + 160 * c[0], 60 + 160 * c[1], 60 + 160 * c[2]);
    switch (index % 4) {
    case 0:
        p.Circle(0.5, 0.5, 0.42, colour, kInk);
        p.Circle(0.5, 0.5, 0.16, kPaper);
        break;
    case 1:
        p.RoundRect(0.1, 0.1, 0.9, 0.9, 0.15, colour, kInk);
        p.Line(0.3, 0.5, 0.7, 0.5, 0.12, kPaper);
        break;
    case 2:
        p.Polygon({{0.5, 0.08}, {0.08, 0.9}, {0.92, 0.9}}, colour, kInk);
        break;
    default:
        p.Polygon({{0.5, 0.05}, {0.95, 0.5}, {0.5, 0.95}, {0.05, 0.5}}, colour, kInk);
        break;
    }
}

std::vector<Picture> CommandPictures()
{
    return {
        [](Painter& p) { Page(p, 0.1, 0.05, 0.7, 0.85), Magnifier(p, 0.62, 0.58, 0.18); },  // find in files
        [](Painter& p) { Page(p, 0.05, 0.05, 0.6, 0.75), Page(p, 0.38, 0.25, 0.95, 0.95); },  // find duplicates
        [](Painter& p) { Folder(p, 0.05, 0.15, 0.95, 0.85); },                                // browse folder
        [](Painter& p) { Globe(p, 0.5, 0.5, 0.42); },                                         // browse remote
        [](Painter& p) { LetterI(p, kGreen); },                                               // help online
        [](Painter& p) { LetterI(p, kBlue); },                                                // about
        [](Painter& p) {                                                                      // save results
            p.RoundRect(0.1, 0.1, 0.9, 0.9, 0.08, kBlue, kInk);
            p.RoundRect(0.25, 0.1, 0.75, 0.4, 0.02, kPaper, kInk);
            p.RoundRect(0.28, 0.58, 0.72, 0.9, 0.02, kGrey);
        },
        [](Painter& p) { Printer(p, 0.08, 0.1, 0.92, 0.9); },  // print
        [](Painter& p) { Printer(p, 0.02, 0.05, 0.72, 0.75), Magnifier(p, 0.68, 0.66, 0.16); },  // print preview
        [](Painter& p) {                                                                          // account manager
            p.Circle(0.5, 0.32, 0.2, kOrange, kInk);
            p.RoundRect(0.16, 0.56, 0.84, 1.1, 0.3, kBlue, kInk);
        },
        [](Painter& p) { Globe(p, 0.42, 0.42, 0.36), Folder(p, 0.5, 0.55, 0.98, 0.95); },  // remote browser
        [](Painter& p) { Window(p, false); },                                               // project frame
        [](Painter& p) { Window(p, true); },                                                // output window
        [](Painter& p) {                                                                    // last command
            p.Polygon({{0.5, 0.05}, {0.1, 0.75}, {0.9, 0.75}}, kYellow, kInk);
            p.Polygon({{0.5, 0.95}, {0.1, 0.25}, {0.9, 0.25}}, kYellow, kInk);
        },
        [](Painter& p) { BoxSign(p, true); },   // expand all
        [](Painter& p) { BoxSign(p, false); },  // collapse all
        [](Painter& p) { Page(p, 0.12, 0.05, 0.78, 0.9), Cross(p, 0.48, 0.48, 0.88, 0.88, 0.13, kRed); },  // clear
        [](Painter& p) {  // messages
            p.RoundRect(0.06, 0.12, 0.94, 0.7, 0.12, kBlue, kInk);
            p.Polygon({{0.25, 0.6}, {0.5, 0.6}, {0.22, 0.92}}, kBlue);
            p.Line(0.22, 0.32, 0.78, 0.32, 0.08, kPaper);
            p.Line(0.22, 0.5, 0.6, 0.5, 0.08, kPaper);
        },
        [](Painter& p) { Arrow(p, 90, kGreen); },    // move down
        [](Painter& p) { Arrow(p, -90, kGreen); },   // move up
        [](Painter& p) { Pencil(p, kOrange); },      // open in the editor
        [](Painter& p) { Pencil(p, kPurple); },      // open in the other editor
        [](Painter& p) {                             // compare
            p.RoundRect(0.06, 0.1, 0.48, 0.9, 0.05, kBlue, kInk);
            p.RoundRect(0.52, 0.1, 0.94, 0.9, 0.05, kOrange, kInk);
            for (const double y : {0.35, 0.6}) {
                p.Line(0.14, y, 0.4, y, 0.07, kPaper);
                p.Line(0.6, y, 0.86, y, 0.07, kPaper);
            }
        },
        [](Painter& p) {  // shred
            p.RoundRect(0.15, 0.05, 0.85, 0.4, 0.03, kPaper, kInk);
            for (const double x : {0.16, 0.31, 0.46, 0.61, 0.76})
                p.RoundRect(x, 0.45, x + 0.1, 0.95, 0.02, kRed);
        },
        [](Painter& p) {  // show the duplicates output
            Page(p, 0.04, 0.05, 0.5, 0.7), Page(p, 0.28, 0.3, 0.72, 0.95);
            p.RoundRect(0.76, 0.05, 0.96, 0.95, 0.03, kBlue, kInk);
        },
        [](Painter& p) {  // maximize the output window
            p.RoundRect(0.1, 0.1, 0.9, 0.9, 0.06, kPaper, kInk);
            p.Line(0.3, 0.3, 0.7, 0.7, 0.09, kBlue);
            p.Polygon({{0.24, 0.24}, {0.52, 0.27}, {0.27, 0.52}}, kBlue);
            p.Polygon({{0.76, 0.76}, {0.48, 0.73}, {0.73, 0.48}}, kBlue);
        },
    };
}

// The application pictures the windows use, by index; the others are plain.
std::vector<Picture> AppPictures()
{
    std::vector<Picture> pictures;
    for (int i = 0; i < 42; ++i)
        pictures.push_back([i](Painter& p) { Plain(p, i); });
    pictures[0] = [](Painter& p) {  // home folder of a remote account
        p.Polygon({{0.5, 0.08}, {0.94, 0.5}, {0.06, 0.5}}, kRed, kInk);
        p.RoundRect(0.18, 0.46, 0.82, 0.92, 0.02, kPaper, kInk);
        p.RoundRect(0.42, 0.62, 0.58, 0.92, 0.02, kBlue);
    };
    pictures[1] = [](Painter& p) {  // download
        p.RoundRect(0.08, 0.7, 0.92, 0.92, 0.04, kGrey, kInk);
        p.Polygon({{0.5, 0.78}, {0.16, 0.42}, {0.36, 0.42}, {0.36, 0.06}, {0.64, 0.06}, {0.64, 0.42}, {0.84, 0.42}},
                  kGreen, kInk);
    };
    pictures[2] = [](Painter& p) { Arrow(p, 0, kGreen); };                  // go to the typed path
    pictures[3] = [](Painter& p) { RoundArrow(p, true, kGreen); };          // refresh
    pictures[4] = [](Painter& p) { Folder(p, 0.04, 0.3, 0.8, 0.96), Arrow(p, -90, kBlue); };  // parent folder
    pictures[6] = [](Painter& p) {                                          // filter
        p.Polygon({{0.06, 0.1}, {0.94, 0.1}, {0.6, 0.5}, {0.6, 0.9}, {0.4, 0.78}, {0.4, 0.5}}, kBlue, kInk);
    };
    pictures[14] = [](Painter& p) {  // folder tree shown
        p.RoundRect(0.06, 0.1, 0.94, 0.9, 0.04, kPaper, kInk);
        p.RoundRect(0.06, 0.1, 0.4, 0.9, 0.04, kLightBlue, kInk);
        for (const double y : {0.3, 0.5, 0.7})
            p.Line(0.14, y, 0.32, y, 0.07, kBlue);
    };
    pictures[15] = [](Painter& p) {  // folder tree hidden
        p.RoundRect(0.06, 0.1, 0.94, 0.9, 0.04, kPaper, kInk);
        p.Line(0.12, 0.12, 0.12, 0.88, 0.07, kBlue);
        for (const double y : {0.3, 0.5, 0.7})
            p.Line(0.3, y, 0.8, y, 0.07, kGrey);
    };
    pictures[18] = [](Painter& p) { Page(p, 0.05, 0.05, 0.6, 0.75), Page(p, 0.38, 0.25, 0.95, 0.95); };  // duplicates
    pictures[20] = [](Painter& p) { Page(p, 0.12, 0.04, 0.8, 0.96), Arrow(p, -45, kBlue); };  // linked file
    pictures[21] = [](Painter& p) { Folder(p, 0.04, 0.12, 0.96, 0.88), Arrow(p, -45, kBlue); };  // linked folder
    pictures[28] = [](Painter& p) {  // the program
        p.RoundRect(0.04, 0.04, 0.96, 0.96, 0.2, kBlue);
        Page(p, 0.16, 0.12, 0.66, 0.82);
        Magnifier(p, 0.6, 0.56, 0.2);
    };
    pictures[29] = [](Painter& p) {  // history
        p.Circle(0.5, 0.5, 0.42, kPaper, kInk);
        p.Ring(0.5, 0.5, 0.42, 0.08, kBlue);
        p.Line(0.5, 0.5, 0.5, 0.22, 0.08, kInk);
        p.Line(0.5, 0.5, 0.7, 0.6, 0.08, kInk);
    };
    pictures[30] = [](Painter& p) {  // favourites
        std::vector<wxPoint2DDouble> star;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 == 0 ? 0.46 : 0.19;
            star.emplace_back(0.5 + r * std::cos(a), 0.54 + r * std::sin(a));
        }
        p.Polygon(star, kYellow, kInk);
    };
    pictures[31] = [](Painter& p) { Globe(p, 0.42, 0.42, 0.38), Badge(p, true, kGreen); };         // add remote
    pictures[32] = [](Painter& p) { Page(p, 0.1, 0.04, 0.7, 0.9), Badge(p, true, kGreen); };       // add file
    pictures[33] = [](Painter& p) { Folder(p, 0.04, 0.1, 0.86, 0.8), Badge(p, true, kGreen); };    // add folder
    pictures[34] = [](Painter& p) { TextBox(p, 3); };                                              // several lines
    pictures[35] = [](Painter& p) {                                                                // help
        p.Circle(0.5, 0.5, 0.44, kBlue, kInk);
        p.Arc(0.5, 0.38, 0.15, M_PI, M_PI * 2.5, 0.11, kPaper);
        p.Line(0.5, 0.53, 0.5, 0.6, 0.11, kPaper);
        p.Circle(0.5, 0.76, 0.07, kPaper);
    };
    pictures[39] = [](Painter& p) {  // regular expressions: ".*"
        p.Circle(0.22, 0.76, 0.09, kInk);
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3;
            p.Line(0.64 - 0.26 * std::cos(a), 0.42 - 0.26 * std::sin(a), 0.64 + 0.26 * std::cos(a),
                   0.42 + 0.26 * std::sin(a), 0.1, kRed);
        }
    };
    pictures[40] = [](Painter& p) { TextBox(p, 1); };                            // one line
    pictures[41] = [](Painter& p) { Cross(p, 0.2, 0.2, 0.8, 0.8, 0.18, kRed); };  // remove
    return pictures;
}

// The theme manager's icons, by name.
std::vector<std::pair<std::string, Picture>> ThemeManagerIcons()
{
    return {
        {"add", [](Painter& p) {
             p.Circle(0.5, 0.5, 0.44, kGreen, kInk);
             p.Line(0.26, 0.5, 0.74, 0.5, 0.13, kPaper);
             p.Line(0.5, 0.26, 0.5, 0.74, 0.13, kPaper);
         }},
        {"delete", [](Painter& p) { Cross(p, 0.18, 0.18, 0.82, 0.82, 0.16, kRed); }},
        {"export", [](Painter& p) { Page(p, 0.06, 0.04, 0.66, 0.94), Arrow(p, 0, kGreen); }},
        {"revert", [](Painter& p) { RoundArrow(p, false, kOrange); }},
        {"preview", [](Painter& p) {
             p.Polygon({{0.04, 0.5}, {0.3, 0.24}, {0.7, 0.24}, {0.96, 0.5}, {0.7, 0.76}, {0.3, 0.76}}, kPaper, kInk);
             p.Circle(0.5, 0.5, 0.2, kBlue);
             p.Circle(0.5, 0.5, 0.08, kInk);
         }},
    };
}

// A strip of `count` pictures of `size` pixels, transparent where nothing
// is drawn.
wxImage DrawStrip(const std::vector<Picture>& pictures, size_t count, int size)
{
    wxImage strip(static_cast<int>(count) * size, size);
    strip.InitAlpha();
    std::fill_n(strip.GetAlpha(), strip.GetWidth() * size, 0);
    std::fill_n(strip.GetData(), strip.GetWidth() * size * 3, 0);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromImage(strip));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    for (size_t i = 0; i < count; ++i) {
        gc->PushState();
        gc->Clip(static_cast<double>(i * size), 0, size, size);
        gc->Translate(static_cast<double>(i * size), 0);
        gc->Scale(size, size);
        Painter painter(*gc, size);
        pictures[i](painter);
        gc->PopState();
    }
    gc.reset();
    return strip;
}

// The disabled kind: grey, and for the application pictures faint.
wxImage Disabled(const wxImage& normal, bool faint)
{
    wxImage grey = normal.Copy();
    unsigned char* rgb = grey.GetData();
    unsigned char* alpha = grey.GetAlpha();
    for (int i = 0; i < grey.GetWidth() * grey.GetHeight(); ++i) {
        const int luminance = (rgb[3 * i] * 30 + rgb[3 * i + 1] * 59 + rgb[3 * i + 2] * 11) / 100;
        const unsigned char value = static_cast<unsigned char>(96 + luminance * 128 / 255);
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = value;
        if (faint)
            alpha[i] = static_cast<unsigned char>(alpha[i] * 77 / 255);
    }
    return grey;
}

// The alternate kind of the 24-pixel command strip: the normal pictures a
// shade lighter; every other strip's alternate kind is its normal one.
wxImage Alternate(const wxImage& normal)
{
    wxImage lighter = normal.Copy();
    unsigned char* rgb = lighter.GetData();
    for (int i = 0; i < lighter.GetWidth() * lighter.GetHeight() * 3; ++i)
        rgb[i] = static_cast<unsigned char>(rgb[i] + (255 - rgb[i]) / 16);
    return lighter;
}

struct Output {
    std::string name;
    std::vector<unsigned char> png;
};

Output Encode(const std::string& name, const wxImage& image)
{
    wxMemoryOutputStream stream;
    image.SaveFile(stream, wxBITMAP_TYPE_PNG);
    Output output{name, std::vector<unsigned char>(stream.GetSize())};
    stream.CopyTo(output.png.data(), output.png.size());
    return output;
}

void AddFamily(std::vector<Output>& outputs, const char* family, const std::vector<Picture>& pictures,
               const std::vector<int>& sizes, size_t lastSizeCount, bool faintDisabled, int alternateSize)
{
    for (size_t sizeIndex = 0; sizeIndex < sizes.size(); ++sizeIndex) {
        const size_t count = sizeIndex + 1 == sizes.size() ? lastSizeCount : pictures.size();
        const wxImage normal = DrawStrip(pictures, count, sizes[sizeIndex]);
        const wxImage kinds[] = {normal, Disabled(normal, faintDisabled),
                                 sizes[sizeIndex] == alternateSize ? Alternate(normal) : normal};
        for (int kind = 0; kind < 3; ++kind) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%d_%zu.png", family, kind, sizeIndex);
            outputs.push_back(Encode(name, kinds[kind]));
        }
    }
}

bool WriteSource(const char* path, const std::vector<Output>& outputs)
{
    FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    std::fputs("// Generated by the build's artwork generator; do not edit.\n#include <cstring>\n\n"
               "#include \"util/EmbeddedFile.h\"\n\n",
               file);
    for (size_t i = 0; i < outputs.size(); ++i) {
        std::fprintf(file, "static const unsigned char picture%zu[] = {", i);
        for (size_t b = 0; b < outputs[i].png.size(); ++b)
            std::fprintf(file, "%s%u,", b % 24 == 0 ? "\n" : "", outputs[i].png[b]);
        std::fputs("\n};\n", file);
    }
    std::fputs("\nstatic const EmbeddedFile files[] = {\n", file);
    for (size_t i = 0; i < outputs.size(); ++i)
        std::fprintf(file, "    {\"%s\", picture%zu, sizeof picture%zu},\n", outputs[i].name.c_str(), i, i);
    std::fputs("};\n\nconst EmbeddedFile* FindImageStrip(const char* name)\n{\n    for (const EmbeddedFile& file : files)\n"
               "        if (std::strcmp(file.name, name) == 0)\n            return &file;\n    return nullptr;\n}\n",
               file);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    wxInitializer initializer(argc, argv);
    wxImage::AddHandler(new wxPNGHandler);
    std::vector<Output> outputs;
    const std::vector<Picture> commands = CommandPictures();
    AddFamily(outputs, "app", AppPictures(), {16, 24, 32, 48}, 42, true, 0);
    // The last command has no 64-pixel picture.
    AddFamily(outputs, "cmd", commands, {16, 24, 32, 48, 64}, commands.size() - 1, false, 24);
    for (const auto& [name, picture] : ThemeManagerIcons())
        for (const int size : {16, 32})
            outputs.push_back(Encode("images/theme-" + name + "-" + std::to_string(size) + ".png",
                                     DrawStrip({picture}, 1, size)));
    if (!WriteSource(argv[1], outputs)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
