#include "util/qorImageList.h"

wxIMPLEMENT_DYNAMIC_CLASS(qorImageList, wxImageList);

wxBitmap qorImageList::GetBitmap(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return wxNullBitmap;
    wxImage image = wxImageList::GetBitmap(index).ConvertToImage();
    // An opaque image gets a mask in a colour none of its pixels has, so
    // that it has no transparent pixel; alpha and masks are kept as they are.
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    if (!image.HasAlpha() && !image.HasMask() && image.FindFirstUnusedColour(&red, &green, &blue, 1, 0, 0))
        image.SetMaskColour(red, green, blue);
    return wxBitmap(image);
}
