#pragma once

#include <wx/bitmap.h>

// The 34 x 34 information picture of the message box.
wxBitmap InformationIconBitmap();
