/*
 * Tests the application and command pictures from the choice of a size to the pixels drawn. A
 * screen scale and a size class give a size index, and that index with a kind (0 normal, 1
 * disabled, 2 alternate) selects the picture. The tests convert bitmaps to images and look at
 * alpha and colour channels, mostly through Inspect, or decode the embedded strips themselves. The
 * scale override outlives a single call, so tests set it through a Scale object that puts it back.
 */
#include "QORThemes/wx/appimagelists.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>

#include "QORThemes/dpiscale.h"
#include "tests/support/Screenshot.h"
#include "util/EmbeddedFile.h"
#include "util/qorImageList.h"

// Declared outside the unnamed namespace on purpose: inside it, this would name a separate
// function with internal linkage and the link would fail.
const EmbeddedFile* FindImageStrip(const char* name);

namespace {

// Sets the screen scale for one test and puts 100 % back after it.
class Scale {
public:
    explicit Scale(int percent) { qorThemes::SetDpiScalePercentOverride(percent); }
    // The earlier value is not remembered, so an inner Scale would leave an outer one at 100.
    ~Scale() { qorThemes::SetDpiScalePercentOverride(100); }
};

TEST(AppImageLists, SizeIndexFollowsTheScale)
{
    // Rows are size classes and columns are scale ranges. Class 1 at 150 percent is row 1, column
    // 1, so index 2; no entry goes above 4.
    const int expected[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 3}, {2, 3, 4, 4}, {3, 4, 4, 4}};
    // Both ends of each range are tried, so 149 must still act like 100 and 150 must already move
    // to the next column.
    const int percents[4][2] = {{100, 149}, {150, 199}, {200, 299}, {300, 400}};
    for (int column = 0; column < 4; ++column)
        for (int percent : percents[column]) {
            Scale scale(percent);
            for (int sizeClass = 0; sizeClass < 4; ++sizeClass)
                EXPECT_EQ(GetIconSizeIndex(sizeClass), expected[sizeClass][column]) << sizeClass << " at " << percent;
            EXPECT_EQ(GetIconSizeIndex(7), 7) << "other classes pass through";
        }
}

TEST(AppImageLists, IconsAndBitmapsComeInTheirSizes)
{
    struct IconCase {
        int percent, sizeClass, pixels;
    };
    // Class 0 at 150 percent gives index 1, which is 24 pixels. Class 2 at 200 percent gives index
    // 4, but application pictures end at 48 pixels, so the icon is 48 and not 64.
    for (const IconCase& c : {IconCase{100, 0, 16}, IconCase{150, 0, 24}, IconCase{200, 2, 48}, IconCase{100, 3, 48}}) {
        Scale scale(c.percent);
        wxIcon icon;
        GetAppIcon(icon, kAppIconImageIndex, c.sizeClass, 0);
        ASSERT_TRUE(icon.IsOk()) << c.percent;
        EXPECT_EQ(icon.GetWidth(), c.pixels) << c.percent << " class " << c.sizeClass;
    }
    wxIcon none;
    GetAppIcon(none, 0, 0, 3);
    EXPECT_FALSE(none.IsOk()) << "no such kind";

    // Size class 0 at 300 percent would become index 3, or 48 pixels. Getting 16 shows that this
    // call does not apply the scale.
    Scale large(300);
    wxBitmap bitmap;
    GetAppBitmapSmall(bitmap, 5, 0);
    EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16)) << "a size index is used as it is";
}

TEST(AppImageLists, DisabledPicturesAreGreyAndFaint)
{
    wxBitmap normal, disabled, alternate;
    // Size index 3 makes all three pictures 48 pixels wide, which the sample point below depends
    // on.
    GetAppBitmap(normal, kAppIconImageIndex, 3, 0);
    GetAppBitmap(disabled, kAppIconImageIndex, 3, 1);
    GetAppBitmap(alternate, kAppIconImageIndex, 3, 2);
    const wxImage n = normal.ConvertToImage(), d = disabled.ConvertToImage(), a = alternate.ConvertToImage();
    ASSERT_TRUE(n.HasAlpha() && d.HasAlpha());
    const int x = 24, y = 6;  // on the blue ground of the icon
    EXPECT_EQ(n.GetAlpha(x, y), 255);
    EXPECT_LE(d.GetAlpha(x, y), 77);
    // Equal red and blue only count as proof of grey because the next check shows that the normal
    // picture differs in them at the same point.
    EXPECT_EQ(d.GetRed(x, y), d.GetBlue(x, y)) << "grey";
    EXPECT_NE(n.GetRed(x, y), n.GetBlue(x, y));
    EXPECT_EQ(a.GetRed(x, y), n.GetRed(x, y));
}

TEST(AppImageLists, CommandPictures)
{
    qorImageList* large = GetCommandImageList(0, 4);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GetSize(), wxSize(64, 64));
    EXPECT_EQ(large->GetImageCount(), 25);
    // The command has index 25, but this list ends at 24. Asking past the end must give an invalid
    // bitmap, so callers have to test IsOk.
    EXPECT_FALSE(large->GetBitmap(FindCommandImageIndex(31573)).IsOk()) << "the last command has no 64-pixel picture";
    // The same pointer comes back on each request, so the list is shared and a caller must not
    // delete it.
    EXPECT_EQ(GetCommandImageList(0, 4), large) << "made once";
    ASSERT_NE(GetCommandImageList(1, 0), nullptr);
    EXPECT_EQ(GetCommandImageList(1, 0)->GetImageCount(), 26);
    EXPECT_EQ(GetCommandImageList(3, 0), nullptr);

    EXPECT_EQ(FindCommandImageIndex(30098), 0);
    EXPECT_EQ(FindCommandImageIndex(31573), 25);
    EXPECT_EQ(FindCommandImageIndex(30015), -1);

    wxMenu menu;
    wxMenuItem* find = menu.Append(30098, "Find");
    EXPECT_TRUE(SetMenuItemCommandBitmap(find, 30098));
    EXPECT_TRUE(find->GetBitmap().IsOk());
    wxMenuItem* exit = menu.Append(30015, "Exit");
    EXPECT_FALSE(SetMenuItemCommandBitmap(exit, 30015));
    // Without a menu item the call still answers whether the command has a picture: -1 has none
    // and 31586 has one.
    EXPECT_FALSE(SetMenuItemCommandBitmap(nullptr, -1));
    EXPECT_TRUE(SetMenuItemCommandBitmap(nullptr, 31586));
}

TEST(AppImageLists, FourCommandsHaveStockIdentifiers)
{
    EXPECT_EQ(MapCommandIdToStockId(30014), wxID_ABOUT);
    EXPECT_EQ(MapCommandIdToStockId(30015), wxID_EXIT);
    EXPECT_EQ(MapCommandIdToStockId(30048), wxID_HELP_CONTEXT);
    EXPECT_EQ(MapCommandIdToStockId(30162), wxID_HELP_CONTENTS);
    // An identifier with no stock counterpart comes back unchanged.
    EXPECT_EQ(MapCommandIdToStockId(30098), 30098);
}

// What a picture of a list holds: whether anything is drawn, and whether
// every drawn pixel is grey.
struct PictureContent {
    bool drawn = false;
    // Starts true and is only ever cleared, so an empty picture also counts as grey. Check drawn
    // as well before relying on it.
    bool grey = true;
    // The highest alpha among the drawn pixels, or 0 when nothing is drawn.
    int mostOpaque = 0;
};

PictureContent Inspect(const wxBitmap& bitmap)
{
    PictureContent content;
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // A picture without an alpha channel counts as fully opaque, which leaves the mask
            // alone to decide what is drawn.
            const int alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            if (alpha == 0 || (image.HasMask() && image.IsTransparent(x, y)))
                continue;
            content.drawn = true;
            content.mostOpaque = std::max(content.mostOpaque, alpha);
            content.grey &= image.GetRed(x, y) == image.GetGreen(x, y) && image.GetGreen(x, y) == image.GetBlue(x, y);
        }
    return content;
}

TEST(AppImageLists, EveryPictureOfEveryKindAndSizeIsDrawn)
{
    const int appSizes[] = {16, 24, 32, 48};
    const int commandSizes[] = {16, 24, 32, 48, 64};
    for (int kind = 0; kind < 3; ++kind) {
        for (int sizeIndex = 0; sizeIndex < 4; ++sizeIndex)
            for (int index = 0; index < 42; ++index) {
                wxBitmap bitmap;
                GetAppBitmap(bitmap, index, sizeIndex, kind);
                ASSERT_TRUE(bitmap.IsOk()) << "application picture " << index << " kind " << kind;
                EXPECT_EQ(bitmap.GetWidth(), appSizes[sizeIndex]);
                const PictureContent content = Inspect(bitmap);
                EXPECT_TRUE(content.drawn) << "application picture " << index << " kind " << kind << " size "
                                           << appSizes[sizeIndex];
                // This works both ways: disabled pictures may hold no coloured pixel, and each
                // normal or alternate picture must hold at least one.
                EXPECT_EQ(content.grey, kind == 1) << "application picture " << index << " kind " << kind;
                if (kind == 1) {
                    EXPECT_LE(content.mostOpaque, 77) << "faint";
                }
            }
        for (int sizeIndex = 0; sizeIndex < 5; ++sizeIndex) {
            qorImageList* list = GetCommandImageList(kind, sizeIndex);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetSize(), wxSize(commandSizes[sizeIndex], commandSizes[sizeIndex]));
            // The 64-pixel strip lacks the last command, so the count depends on the size and not
            // on the kind.
            EXPECT_EQ(list->GetImageCount(), sizeIndex == 4 ? 25 : 26) << "kind " << kind;
            for (int index = 0; index < list->GetImageCount(); ++index) {
                const PictureContent content = Inspect(list->GetBitmap(index));
                EXPECT_TRUE(content.drawn) << "command picture " << index << " kind " << kind;
                EXPECT_EQ(content.grey, kind == 1) << "command picture " << index << " kind " << kind;
                if (kind == 1) {
                    // Here the two families differ: disabled application pictures stay at or below
                    // an alpha of 77, while disabled command pictures lose only their colour.
                    EXPECT_GT(content.mostOpaque, 200) << "disabled command pictures keep their opacity";
                }
            }
        }
    }
}

TEST(AppImageLists, ThemeManagerIconsComeInTwoSizes)
{
    for (const char* name : {"add", "delete", "export", "revert", "preview"})
        for (const int size : {16, 32}) {
            const wxString file = wxString::Format("images/theme-%s-%d.png", name, size);
            const EmbeddedFile* icon = FindImageStrip(file.utf8_str());
            ASSERT_NE(icon, nullptr) << file;
            // The stream reads the embedded bytes in place, so they must stay valid until the
            // image is decoded.
            wxMemoryInputStream stream(icon->data, icon->size);
            const wxImage image(stream, wxBITMAP_TYPE_PNG);
            ASSERT_TRUE(image.IsOk()) << file;
            EXPECT_EQ(image.GetSize(), wxSize(size, size));
            EXPECT_TRUE(Inspect(wxBitmap(image)).drawn) << file;
        }
    EXPECT_EQ(FindImageStrip("images/theme-other-16.png"), nullptr);
}

// Draws a sheet for a person to look at and has no expectations in its body. The 15 command lists
// come first, then 12 application lists built here, which makes 27 rows.
TEST(ScreenshotAppImageLists, PictureSheet)
{
    // Every picture in every kind and size: a row per list.
    std::vector<std::pair<wxImageList*, int>> rows;
    // Owns the application lists, because the rows hold bare pointers. It has to outlive the
    // drawing loop; the command lists are shared and are not owned here.
    std::vector<std::unique_ptr<qorImageList>> appLists;
    int width = 0;
    int height = 0;
    for (int kind = 0; kind < 3; ++kind)
        for (int sizeIndex = 0; sizeIndex < 5; ++sizeIndex) {
            qorImageList* list = GetCommandImageList(kind, sizeIndex);
            rows.emplace_back(list, list->GetSize().y);
        }
    for (int kind = 0; kind < 3; ++kind)
        for (int sizeIndex = 0; sizeIndex < 4; ++sizeIndex) {
            // Indexes 0 to 2 give 16, 24 and 32. Index 3 would give 40, so another 8 brings it to
            // 48.
            const int size = 16 + 8 * sizeIndex + (sizeIndex == 3 ? 8 : 0);
            auto list = std::make_unique<qorImageList>(size, size, false, 42);
            for (int index = 0; index < 42; ++index) {
                wxBitmap bitmap;
                GetAppBitmap(bitmap, index, sizeIndex, kind);
                list->Add(bitmap);
            }
            rows.emplace_back(list.get(), size);
            // Moving the owner does not move the list, so the pointer already stored in the row
            // stays valid.
            appLists.push_back(std::move(list));
        }
    for (const auto& [list, size] : rows) {
        // Each picture takes its size plus 2 across and plus 4 down. The drawing loop below must
        // use the same steps, or pictures would fall off the sheet.
        width = std::max(width, list->GetImageCount() * (size + 2));
        height += size + 4;
    }
    wxBitmap sheet(width + 8, height + 8);
    {
        // The inner block ends this DC, and so frees the bitmap from it, before the static bitmap
        // uses the sheet.
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        int y = 4;
        for (const auto& [list, size] : rows) {
            for (int index = 0; index < list->GetImageCount(); ++index)
                list->Draw(index, dc, 4 + index * (size + 2), y, wxIMAGELIST_DRAW_TRANSPARENT);
            y += size + 4;
        }
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pictures");
    new wxStaticBitmap(frame, wxID_ANY, sheet);
    frame->SetClientSize(sheet.GetSize());
    olvex::test::SaveScreenshot(frame, "PictureSheet");
    frame->Destroy();
}

// Returns an invalid image when no strip has that name, so callers must test IsOk. The picture is
// decoded inside the constructor, which lets the local stream end with the function.
wxImage LoadStrip(const wxString& name)
{
    const EmbeddedFile* strip = FindImageStrip(name.utf8_str());
    if (strip == nullptr)
        return wxImage();
    wxMemoryInputStream stream(strip->data, strip->size);
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

TEST(AppImageLists, TheAlternateKindDiffersOnlyInThe24PixelCommandStrip)
{
    struct Family {
        const char* name;
        int sizes;
    };
    for (const Family family : {Family{"app", 4}, Family{"cmd", 5}})
        for (int sizeIndex = 0; sizeIndex < family.sizes; ++sizeIndex) {
            // Strip names hold the family, the kind and the size index, so cmd_2_1.png is the
            // alternate command strip of 24 pixels.
            const wxString normalName = wxString::Format("%s_0_%d.png", family.name, sizeIndex);
            const wxImage normal = LoadStrip(normalName);
            const wxImage alternate = LoadStrip(wxString::Format("%s_2_%d.png", family.name, sizeIndex));
            ASSERT_TRUE(normal.IsOk() && alternate.IsOk()) << normalName;
            // The loops below use one pixel count for both images, so a difference in size has to
            // stop the test here.
            ASSERT_EQ(normal.GetSize(), alternate.GetSize()) << normalName;
            const size_t pixels = static_cast<size_t>(normal.GetWidth()) * normal.GetHeight();
            EXPECT_TRUE(std::equal(normal.GetAlpha(), normal.GetAlpha() + pixels, alternate.GetAlpha()))
                << normalName << ": the same shapes";
            int changed = 0;
            int largest = 0;
            // Image data holds three bytes per pixel, so this counts changed channels and not
            // changed pixels.
            for (size_t i = 0; i < pixels * 3; ++i) {
                // The bytes are widened to int before the subtraction, so a darker alternate gives
                // a negative difference and does not wrap.
                const int difference = std::abs(normal.GetData()[i] - alternate.GetData()[i]);
                changed += difference != 0;
                largest = std::max(largest, difference);
            }
            const bool differs = std::string(family.name) == "cmd" && sizeIndex == 1;
            EXPECT_EQ(changed != 0, differs) << normalName;
            EXPECT_LE(largest, 16) << normalName << ": only slightly";
        }
}

}  // namespace
