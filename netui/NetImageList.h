#pragma once

class wxImageList;

// The 16 x 16 pictures of remote items, in their fixed order (NetTreeImage):
// the icon theme's where it has one, else drawn here. The caller owns it.
wxImageList* MakeNetImageList();
