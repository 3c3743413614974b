/*
 * Draws the icons pixel by pixel in greys on a transparent image, then rescales them and caches
 * them as bitmaps. Get() serves the painting code: when the wanted size changes it calls
 * MakeIcon(), which has DrawIcon() draw the source size and rescales the result if needed. The
 * shapes are fractions of the size in integer division, so one routine per shape serves the
 * different sizes.
 */
#include "views/qortreelisticons.h"

#include "views/qortreelistgeometry.h"

namespace {

struct Painter {
    wxImage& image;
    // Both ends are inclusive, so x0 == x1 gives a column one pixel wide. Pixels outside the image
    // are skipped, and painted ones become opaque.
    void Fill(int x0, int y0, int x1, int y1, unsigned char grey) const
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight()) {
                    image.SetRGB(x, y, grey, grey, grey);
                    image.SetAlpha(x, y, 255);
                }
    }
    void Frame(int x0, int y0, int x1, int y1, unsigned char grey) const
    {
        Fill(x0, y0, x1, y0, grey);
        Fill(x0, y1, x1, y1, grey);
        Fill(x0, y0, x0, y1, grey);
        Fill(x1, y0, x1, y1, grey);
    }
};

const unsigned char kOutline = 110;
const unsigned char kPage = 245;
const unsigned char kFolder = 170;
const unsigned char kFolderTab = 140;

void DrawPage(const Painter& p, int size)
{
    const int left = size / 6;
    const int right = size - 1 - size / 6;
    const int fold = size / 4;
    p.Fill(left, 0, right, size - 1, kPage);
    p.Frame(left, 0, right, size - 1, kOutline);
    // The folded corner: cut the top right and draw the fold's edges.
    for (int i = 0; i < fold; ++i) {
        // At size 12, right is 9 and fold is 3: row 0 clears x 7 to 9 and outlines x 6, row 1
        // clears 8 to 9 and outlines 7.
        for (int x = right - fold + 1 + i; x <= right; ++x) {
            p.image.SetAlpha(x, i, 0);
        }
        p.Fill(right - fold + i, i, right - fold + i, i, kOutline);
    }
    p.Fill(right - fold, 0, right - fold, fold, kOutline);
    p.Fill(right - fold, fold, right, fold, kOutline);
}

void DrawFolder(const Painter& p, int size)
{
    const int top = size / 5;
    const int tabTop = top - size / 8;
    p.Fill(0, tabTop, size * 2 / 5, top, kFolderTab);
    // The body covers the tab's lowest row: at size 12 the tab fills rows 1 to 2 and the body rows
    // 2 to 10.
    p.Fill(0, top, size - 1, size - 1 - size / 8, kFolder);
    p.Frame(0, top, size - 1, size - 1 - size / 8, kOutline);
    p.Fill(1, top + size / 6, size - 2, top + size / 6, kFolderTab);
}

}  // namespace

wxImage qorTreeListIcons::DrawIcon(bool folder, int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, 0);
    const Painter painter{image};
    if (folder)
        DrawFolder(painter, size);
    else
        DrawPage(painter, size);
    return image;
}

wxImage qorTreeListIcons::MakeIcon(bool folder, int scale)
{
    const int wanted = qorTreeList::IconWantedSize(scale);
    wxImage image = DrawIcon(folder, qorTreeList::IconSourceSize(scale));
    if (image.GetWidth() != wanted)
        image.Rescale(wanted, wanted, wxIMAGE_QUALITY_HIGH);
    return image;
}

const wxBitmap& qorTreeListIcons::Get(bool folder, int scale)
{
    Cached& cached = folder ? m_folder : m_file;
    // The size starts at -1, so the first call draws. Scales with the same wanted size share the
    // bitmap.
    if (cached.size != qorTreeList::IconWantedSize(scale)) {
        cached.bitmap = wxBitmap(MakeIcon(folder, scale));
        cached.size = cached.bitmap.GetWidth();
    }
    return cached.bitmap;
}
