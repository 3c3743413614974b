#include "netui/NetImageList.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "netui/NetTreeRules.h"

namespace {

constexpr int kSize = 16;

// A picture of our own for indexes the theme has nothing for: a coloured
// square with a letter, or `base` with a small arrow drawn over it (links).
wxBitmap DrawPicture(const wxBitmap& base, const wxColour& colour, const wxString& letter)
{
    wxBitmap bitmap(kSize, kSize, 32);
    bitmap.UseAlpha();
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (base.IsOk()) {
            dc.DrawBitmap(base, 0, 0, true);
            dc.SetPen(wxPen(colour, 2));
            dc.DrawLine(3, 13, 10, 6);
            dc.DrawLine(10, 6, 6, 6);
            dc.DrawLine(10, 6, 10, 10);
        } else {
            dc.SetBrush(wxBrush(colour));
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawRoundedRectangle(1, 1, kSize - 2, kSize - 2, 3);
            dc.SetTextForeground(*wxWHITE);
            dc.SetFont(wxFont(wxFontInfo(8).Bold()));
            const wxSize text = dc.GetTextExtent(letter);
            dc.DrawText(letter, (kSize - text.x) / 2, (kSize - text.y) / 2);
        }
    }
    return bitmap;
}

wxBitmap Art(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(kSize, kSize));
}

}  // namespace

wxImageList* MakeNetImageList()
{
    const wxBitmap folder = Art(wxART_FOLDER);
    const wxBitmap file = Art(wxART_NORMAL_FILE);
    const wxColour blue(40, 90, 170);
    // index -> the theme's picture (may be missing) and our own letter
    const struct {
        wxBitmap theme;
        const char* letter;
    } pictures[qor::NET_IMAGE_COUNT] = {
        {folder, "D"},                    // 0 folder
        {Art(wxART_FOLDER_OPEN), "O"},    // 1 open folder
        {Art(wxART_HARDDISK), "H"},       // 2 drive
        {Art(wxART_CDROM), "C"},          // 3 removable drive
        {Art(wxART_EXECUTABLE_FILE), "X"},// 4 program
        {Art(wxART_NEW_DIR), "N"},        // 5 new folder
        {Art(wxART_DELETE), "-"},         // 6 deleted
        {file, "F"},                      // 7 file
        {Art(wxART_FILE_OPEN), "P"},      // 8 opened file
        {Art(wxART_INFORMATION), "i"},    // 9 information
        {wxBitmap(), "L"},                // 10 link
        {DrawPicture(folder, blue, ""), "L"},  // 11 link to a folder
        {DrawPicture(file, blue, ""), "L"},    // 12 link to a file
        {Art("network-server"), "A"},     // 13 account
        {Art(wxART_GO_DIR_UP), "^"},      // 14 up entry
        {wxBitmap(), "."},                // 15 listing under way
    };
    auto* images = new wxImageList(kSize, kSize, true, qor::NET_IMAGE_COUNT);
    for (const auto& picture : pictures) {
        wxBitmap bitmap = picture.theme;
        if (!bitmap.IsOk() || bitmap.GetWidth() != kSize || bitmap.GetHeight() != kSize)
            bitmap = DrawPicture(wxBitmap(), blue, picture.letter);
        images->Add(bitmap);
    }
    return images;
}
