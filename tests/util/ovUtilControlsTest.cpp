/*
 * Checks the helpers that need real wxWidgets objects: path shortening and tabbed text on a memory
 * device context, and validation of text fields. Expected widths are measured with the same
 * context and font, so the tests don't depend on a particular font.
 */
#include "util/ovUtil.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "util/DCTextPainter.h"
#include "util/FieldValidation.h"

namespace {

TEST(ovUtilControls, ShortensAPathToTheWidthOfADeviceContext)
{
    wxBitmap bitmap(200, 20);
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    const wxString original = "/usr/share/doc/olvex/examples/more/readme.txt";
    ovUtil util;

    wxString path = original;
    const int fullWidth = dc.GetTextExtent(original).GetWidth();
    EXPECT_EQ(util.AbbreviatePath(path, fullWidth, &dc), "") << "a path that fits stays";
    EXPECT_EQ(path, original);

    // One pixel too few forces a shortening. The argument is changed in place and the old text
    // returned, while an empty return means that nothing changed.
    EXPECT_EQ(util.AbbreviatePath(path, fullWidth - 1, &dc), original);
    EXPECT_TRUE(path.StartsWith("/usr/")) << path;
    EXPECT_TRUE(path.Contains("(...)/")) << path;
    EXPECT_TRUE(path.EndsWith("/readme.txt")) << path;

    path = original;
    // No form fits one pixel, so this shows the shortest one: first folder, ellipsis and file
    // name.
    EXPECT_EQ(util.AbbreviatePath(path, 1, &dc), original);
    EXPECT_EQ(path, "/usr/(...)/readme.txt");

    wxString untouched = original;
    EXPECT_EQ(util.AbbreviatePath(untouched, 1, nullptr), "");
    EXPECT_EQ(untouched, original);
}

TEST(ovUtilControls, DrawsTabbedTextOnADeviceContext)
{
    wxBitmap bitmap(300, 20);
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    // A tab is as wide as four blanks, and drawing returns the x where the text ends: start 3 plus
    // the width.
    int width = 0;
    GetTextWidthWithTabs(dc, "ab\tcd", &width);
    const int blanks = dc.GetTextExtent("    ").GetWidth();
    EXPECT_EQ(width, dc.GetTextExtent("ab").GetWidth() + blanks + dc.GetTextExtent("cd").GetWidth());
    EXPECT_EQ(DrawTextWithTabs(dc, "ab\tcd", 3, 2), 3 + width);
    // The bitmap has to leave the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    bool inked = false;
    for (int x = 0; x < 300 && !inked; ++x)
        for (int y = 0; y < 20 && !inked; ++y)
            inked = image.GetRed(x, y) < 128;
    EXPECT_TRUE(inked) << "the text was drawn";
}

TEST(ovUtilControls, ValidatesTheTextsOfTheFields)
{
    // Frames are disposed of through Destroy rather than delete. The frame owns both controls, so
    // they are not freed here.
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "fields"),
                                                        [](wxFrame* f) { f->Destroy(); });
    auto* number = new wxTextCtrl(frame.get(), wxID_ANY, "12.5");
    const wxString units[] = {"Bytes", "KB", "MB"};
    auto* unit = new wxComboBox(frame.get(), wxID_ANY, "MB", wxDefaultPosition, wxDefaultSize, 3, units);

    EXPECT_TRUE(ValidateNumericField(number, true));
    EXPECT_FALSE(ValidateNumericField(number, false));
    // This is 2^43. As MB it makes 2^63 bytes, one more than a signed 64-bit number holds; as KB
    // it makes 2^53, which fits.
    number->SetValue("8796093022208");
    EXPECT_FALSE(ValidateSizeField(number, unit));
    unit->SetValue("KB");
    EXPECT_TRUE(ValidateSizeField(number, unit));
    EXPECT_FALSE(ValidateSizeField(nullptr, unit));
}

}  // namespace
