/*
 * Keeps the program's pictures in two families of image lists, indexed by kind and size, and hands
 * them out as icons, bitmaps or whole lists. Each list is filled from one PNG strip, looked up by
 * a name built from family, kind and size index. CreateAppImageLists must run before application
 * pictures are asked for, while command lists are made on demand. DestroyAppImageLists frees both
 * families, after which list pointers given out earlier are invalid.
 */
#include "QORThemes/wx/appimagelists.h"

#include <algorithm>
#include <array>
#include <memory>

#include <wx/image.h>
#include <wx/menuitem.h>
#include <wx/mstream.h>

#include "QORThemes/dpiscale.h"
#include "util/EmbeddedFile.h"
#include "util/qorImageList.h"

// Defined in the source file that ArtworkGenerator writes; it returns null for a name it doesn't
// hold.
const EmbeddedFile* FindImageStrip(const char* name);

namespace {

// The position in these arrays is the size index, which also picks the list's slot and forms the
// last number in the strip's name.
constexpr int kAppPictureSizes[] = {16, 24, 32, 48};
constexpr int kCommandPictureSizes[] = {16, 24, 32, 48, 64};
constexpr int kKinds = 3;

// The commands with a picture, in picture order.
constexpr int kCommandImageIds[] = {
    30098,  // ID_FIND_WHAT
    30099,  // ID_FIND_DUPLICATE
    30071,  // ID_BROWSE_FOLDER_PATH
    30141,  // ID_BROWSE_FTP_PATH
    31572,  // ID_HELP_ONLINE
    30014,  // ID_APP_ABOUT
    30128,  // ID_FILE_SAVE_RESULT
    30117,  // ID_FILE_PRINT
    30118,  // ID_FILE_PRINT_PREVIEW
    31354,  // ID_NET_ACCOUNT_MANAGER
    31355,  // ID_NET_BROWSE
    30392,  // ID_PRJFRAME
    30004,  // CG_ID_VIEW_OUTPUTWINDOW
    33000,  // ID_LAST_COMMAND
    31574,  // ID_EXPAND_ALL
    31575,  // ID_COLLAPSE_ALL
    31576,  // ID_CLEAR_OUTPUT
    31577,  // ID_ACTIVATE_MSG_TAB
    31580,  // ID_MOVE_DOWN_PARENT
    31579,  // ID_MOVE_UP_PARENT
    31581,  // ID_OPEN_IN_BN
    31582,  // ID_OPEN_IN_CV
    31583,  // ID_OPEN_IN_GM
    31584,  // ID_SHRED_IN_PY
    31586,  // ID_SHOW_FD_OUTPUT_SP
    31573,  // ID_MAXIMIZE_OUTPUT_WINDOW
};

// An empty slot means that the list has not been made or has been destroyed.
std::array<std::array<std::unique_ptr<qorImageList>, 4>, kKinds> g_appLists;
std::array<std::array<std::unique_ptr<qorImageList>, 5>, kKinds> g_commandLists;

// Adds a picture strip to a list, which splits it into square pictures.
void AddStrip(qorImageList& list, const char* family, int kind, int sizeIndex)
{
    // For example, "cmd_1_2.png" is the disabled command strip at 32 pixels.
    const wxString name = wxString::Format("%s_%d_%d.png", family, kind, sizeIndex);
    const EmbeddedFile* strip = FindImageStrip(name.utf8_str());
    if (strip == nullptr)
        return;
    wxMemoryInputStream stream(strip->data, strip->size);
    // Decoding needs the toolkit's PNG handler to be registered already; without it the image is
    // not OK and the list silently stays empty, just as with a missing strip.
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (image.IsOk())
        list.Add(wxBitmap(image));
}

qorImageList* AppList(int kind, int sizeIndex)
{
    if (kind < 0 || kind >= kKinds)
        return nullptr;
    return g_appLists[kind][std::clamp(sizeIndex, 0, 3)].get();
}

}  // namespace

int GetIconSizeIndex(int sizeClass)
{
    // Values outside the four classes come back unchanged, so callers have to limit the result
    // themselves.
    if (sizeClass < 0 || sizeClass > 3)
        return sizeClass;
    const int percent = qorThemes::GetDpiScalePercent();
    static constexpr int table[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 3}, {2, 3, 4, 4}, {3, 4, 4, 4}};
    // Columns begin at 100, 150, 200 and 300 percent, and a scale below 100 uses the first. Class
    // 1 at 150 percent gives index 2 (32 pixels); class 2 at 200 percent gives index 4 (64
    // pixels).
    const int column = percent < 150 ? 0 : percent < 200 ? 1 : percent < 300 ? 2 : 3;
    return table[sizeClass][column];
}

void CreateAppImageLists()
{
    for (int sizeIndex = 0; sizeIndex < 4; ++sizeIndex) {
        const int size = kAppPictureSizes[sizeIndex];
        for (int kind = 0; kind < kKinds; ++kind) {
            auto list = std::make_unique<qorImageList>(size, size, false, 1);
            AddStrip(*list, "app", kind, sizeIndex);
            g_appLists[kind][sizeIndex] = std::move(list);
        }
    }
}

void DestroyAppImageLists()
{
    for (auto& kind : g_appLists)
        for (auto& list : kind)
            list.reset();
    for (auto& kind : g_commandLists)
        for (auto& list : kind)
            list.reset();
}

void GetAppIcon(wxIcon& icon, int index, int sizeClass, int kind)
{
    // Application lists end at 48 pixels, so index 4 is cut to 3: class 2 at 200 percent yields 48
    // pixels and not 64. A negative class passes through and is raised to 0 in AppList.
    const qorImageList* list = AppList(kind, std::min(GetIconSizeIndex(std::min(sizeClass, 3)), 3));
    // A picture index outside the list also gives the null icon.
    icon = list != nullptr && index >= 0 && index < list->GetImageCount() ? list->GetIcon(index) : wxNullIcon;
}

void GetAppIconSmall(wxIcon& icon, int index, int kind)
{
    GetAppIcon(icon, index, 0, kind);
}

void GetAppIconMedium(wxIcon& icon, int index, int kind)
{
    GetAppIcon(icon, index, 1, kind);
}

void GetAppIconLarge(wxIcon& icon, int index, int kind)
{
    GetAppIcon(icon, index, 2, kind);
}

void GetAppIconExtraLarge(wxIcon& icon, int index, int kind)
{
    GetAppIcon(icon, index, 3, kind);
}

void GetAppBitmap(wxBitmap& bitmap, int index, int sizeIndex, int kind)
{
    if (kind < 0 || kind >= kKinds) {
        bitmap = wxBitmap(wxNullIcon);
        return;
    }
    // The size index is used without scaling and clamped to 0 to 3 by AppList.
    const qorImageList* list = AppList(kind, sizeIndex);
    bitmap = list != nullptr ? list->GetBitmap(index) : wxNullBitmap;
}

void GetAppBitmapSmall(wxBitmap& bitmap, int index, int kind)
{
    GetAppBitmap(bitmap, index, 0, kind);
}

qorImageList* GetCommandImageList(int kind, int sizeIndex)
{
    if (kind < 0 || kind >= kKinds)
        return nullptr;
    sizeIndex = std::clamp(sizeIndex, 0, 4);
    std::unique_ptr<qorImageList>& slot = g_commandLists[kind][sizeIndex];
    // The slot is filled even when no strip is found, so an empty list is kept and the lookup
    // isn't repeated. The slot owns the list; callers only borrow it.
    if (!slot) {
        const int size = kCommandPictureSizes[sizeIndex];
        slot = std::make_unique<qorImageList>(size, size, true, 1);
        AddStrip(*slot, "cmd", kind, sizeIndex);
    }
    return slot.get();
}

int FindCommandImageIndex(int commandId)
{
    // The position in the ID table is the picture number, so the table's order must match the
    // strips: 30014 is at position 5, the sixth picture.
    const auto found = std::find(std::begin(kCommandImageIds), std::end(kCommandImageIds), commandId);
    return found == std::end(kCommandImageIds) ? -1 : static_cast<int>(found - std::begin(kCommandImageIds));
}

bool SetMenuItemCommandBitmap(wxMenuItem* item, int commandId)
{
    qorImageList* normal = GetCommandImageList(0, 0);
#if wxUSE_OWNER_DRAWN
    qorImageList* disabled = GetCommandImageList(1, 0);
    // The margin is set before the lookup, so items without a picture get the same width as those
    // with one.
    if (item != nullptr)
        item->SetMarginWidth(24);
#endif
    const int index = FindCommandImageIndex(commandId);
    if (index < 0)
        return false;
    // With no item the call only answers whether the command has a picture.
    if (item == nullptr)
        return true;
#if wxUSE_OWNER_DRAWN
    const wxBitmap picture = normal->GetBitmap(index);
    item->SetDisabledBitmap(disabled->GetBitmap(index));
    item->SetOwnerDrawn(true);
    item->SetBitmaps(picture, picture);
#else
    // Menus drawn by the desktop show one picture an item and grey it
    // themselves when the item is disabled: the normal picture is all they
    // take.
    item->SetBitmap(normal->GetBitmap(index));
#endif
    return true;
}

// Picture lookup needs the program's own ID: FindCommandImageIndex knows 30014 but not wxID_ABOUT,
// so look up the picture before mapping.
int MapCommandIdToStockId(int id)
{
    switch (id) {
    case 30014:
        return wxID_ABOUT;
    case 30015:
        return wxID_EXIT;
    case 30048:
        return wxID_HELP_CONTEXT;
    case 30162:
        return wxID_HELP_CONTENTS;
    default:
        return id;
    }
}
