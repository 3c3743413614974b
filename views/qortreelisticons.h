#pragma once

// The file and folder icons of the result rows: our own drawings at 12, 18,
// 24 and 30 pixels, the one for the screen's scale chosen and rescaled to
// 12 pixels at 100 %, and kept until the scale changes.

#include <wx/bitmap.h>
#include <wx/image.h>

class qorTreeListIcons {
public:
    // The drawn picture of one of the four sizes (square, transparent ground).
    static wxImage DrawIcon(bool folder, int size);
    // The icon for a scale: the drawing of its source size, rescaled when
    // that differs from the wanted size.
    static wxImage MakeIcon(bool folder, int scale);

    const wxBitmap& Get(bool folder, int scale);

private:
    struct Cached {
        int size = -1;
        wxBitmap bitmap;
    };
    Cached m_file;
    Cached m_folder;
};
