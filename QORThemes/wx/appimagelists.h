#pragma once

// The program's pictures: the application image lists (42 pictures in three
// kinds and four sizes, made at start-up) and the command image lists (26
// pictures, one for each command with a toolbar or menu picture, in three
// kinds and five sizes, each made when first asked for). Kinds: 0 normal,
// 1 disabled, 2 alternate. Sizes follow the screen's scale.

#include <wx/bitmap.h>
#include <wx/icon.h>

class qorImageList;
class wxMenuItem;

// The picture of the program in the application image lists.
constexpr int kAppIconImageIndex = 28;

// The size index (0 = 16, 1 = 24, 2 = 32, 3 = 48, 4 = 64 pixels) to use for a
// size class (0 to 3: 16 to 48 pixels at 100 %) at the screen's scale.
int GetIconSizeIndex(int sizeClass);

void CreateAppImageLists();
void DestroyAppImageLists();

// The picture as an icon at the size class's scaled size (at most 48 pixels);
// the null icon for a kind other than 0 to 2 or a list that does not exist.
void GetAppIcon(wxIcon& icon, int index, int sizeClass, int kind);
void GetAppIconSmall(wxIcon& icon, int index, int kind);
void GetAppIconMedium(wxIcon& icon, int index, int kind);
void GetAppIconLarge(wxIcon& icon, int index, int kind);
void GetAppIconExtraLarge(wxIcon& icon, int index, int kind);
// The picture as a bitmap at a size index (at most 3), whatever the scale.
void GetAppBitmap(wxBitmap& bitmap, int index, int sizeIndex, int kind);
void GetAppBitmapSmall(wxBitmap& bitmap, int index, int kind);

// The command image list of a kind and size index, made on first request;
// null for another kind.
qorImageList* GetCommandImageList(int kind, int sizeIndex);
// The command's position in the command image lists, or -1.
int FindCommandImageIndex(int commandId);
// Gives a menu item (may be null) the 16-pixel picture of a command; false
// when the command has none.
bool SetMenuItemCommandBitmap(wxMenuItem* item, int commandId);
// The toolkit's stock identifier of the four commands that have one; any
// other identifier unchanged.
int MapCommandIdToStockId(int id);
