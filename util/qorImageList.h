#pragma once

// The application image list: the toolkit's image list with one more
// operation, an image taken out as a bitmap of its own.

#include <wx/imaglist.h>

class qorImageList : public wxImageList {
public:
    qorImageList() = default;
    qorImageList(int width, int height, bool mask = true, int initialCount = 1)
        : wxImageList(width, height, mask, initialCount)
    {
    }
    ~qorImageList() override = default;

    // The image at `index` as a bitmap of the image's size; its transparent
    // parts stay transparent. An index out of range gives the null bitmap.
    virtual wxBitmap GetBitmap(int index) const;

private:
    wxDECLARE_DYNAMIC_CLASS(qorImageList);
};
