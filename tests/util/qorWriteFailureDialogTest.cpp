/*
 * Checks that a box reporting a failed write stays within the screen even with very long paths.
 * Two tests open real boxes through one helper, which checks position, caption and picture, and
 * then look at the lines shown: one path must be wrapped without loss, the other loses its middle.
 * The last test calls the line breaking alone with a simple width function, so its results do not
 * depend on a font.
 */
#include "util/qorWriteFailureDialog.h"

#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/statbmp.h>

#include "tests/support/Screenshot.h"

namespace {

struct BoxDeleter {
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};

using Box = std::unique_ptr<qorWriteFailureDialog, BoxDeleter>;

// The box for `path` not written, shown as the program shows it; it must fit
// the screen whole, its button too, under its title.
Box ShowFitted(const wxString& caption, const wxString& path)
{
    Box box(new qorWriteFailureDialog(nullptr, caption,
                                      "Not able to create file\n" + path + "\nFile name too long"));
    box->Show();
    // The rectangles are read only once the box is on screen, since its final size and position
    // may not be settled before.
    olvex::test::PumpWindowsUntil([&] { return box->IsShownOnScreen(); }, 5000);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(screen.Contains(box->GetScreenRect())) << "the box fits the screen";
    const wxWindow* ok = box->FindWindow(wxID_OK);
    EXPECT_TRUE(ok != nullptr && screen.Contains(ok->GetScreenRect())) << "its button can be reached";
    EXPECT_EQ(wxString::FromUTF8(gtk_window_get_title(GTK_WINDOW(box->GetHandle()))), caption)
        << "the title bar shows the caption";
    bool picture = false;
    for (const wxWindow* child : box->GetChildren())
        if (const auto* shown = dynamic_cast<const wxStaticBitmap*>(child))
            picture = picture || shown->GetBitmap().IsOk();
    EXPECT_TRUE(picture) << "an error picture";
    return box;
}

TEST(ScreenshotQorWriteFailureDialog, ANameOfAllTheCharactersAFolderTakesIsWrappedWhole)
{
    // 251 letters and the four characters of .txt make 255, the longest name common Linux file
    // systems take.
    const wxString path = "/home/person/Documents/" + wxString('n', 251) + ".txt";
    const Box box = ShowFitted("Message", path);
    const std::vector<wxString>& shown = box->GetShownLines();
    ASSERT_GT(shown.size(), 3u) << "the path is wrapped";
    EXPECT_EQ(shown.front(), "Not able to create file");
    EXPECT_EQ(shown.back(), "File name too long");
    wxString rejoined;
    // The first and last lines are the message's own text, so only the lines between them belong
    // to the path.
    for (size_t line = 1; line + 1 < shown.size(); ++line)
        rejoined += shown[line];
    EXPECT_EQ(rejoined, path) << "nothing of the path is lost";
    EXPECT_EQ(box->GetMessage(), "Not able to create file\n" + path + "\nFile name too long");
    olvex::test::SaveScreenshot(box.get(), "qorWriteFailureDialog");
}

TEST(qorWriteFailureDialog, APathTallerThanTheScreenIsShortenedInItsMiddle)
{
    wxString path;
    for (int folder = 0; folder < 400; ++folder)
        path << "/folder-" << folder;
    path << "/the-file.txt";
    const Box box = ShowFitted("Olvex", path);
    const std::vector<wxString>& shown = box->GetShownLines();
    // Five lines are the least for a shortened path: the text before and after it, its start, its
    // end and the mark between them.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_TRUE(shown[1].StartsWith("/folder-0/")) << shown[1];
    EXPECT_TRUE(shown[shown.size() - 2].EndsWith("/the-file.txt")) << shown[shown.size() - 2];
    EXPECT_NE(std::find(shown.begin(), shown.end(), wxString::FromUTF8("\xE2\x80\xA6")), shown.end());
}

TEST(qorWriteFailureDialog, ALineIsBrokenAfterASeparatorOnlyWhereThatKeepsHalfAPiece)
{
    // One unit a character: pieces of at most ten.
    const auto width = [](const wxString& text) { return static_cast<int>(text.length()); };
    // The last separator within the first ten characters ends a piece of only three, less than
    // half, so the cut comes at full width: ten characters, then eight.
    EXPECT_EQ(qorWriteFailureDialog::FitLine("/a/bcdefghijklmnop", 10, 9, width),
              (std::vector<wxString>{"/a/bcdefgh", "ijklmnop"}));
    // Here the last separator ends a piece of eight, more than half of ten, so the break follows
    // it.
    EXPECT_EQ(qorWriteFailureDialog::FitLine("/abcdef/ghijklmnop", 10, 9, width),
              (std::vector<wxString>{"/abcdef/", "ghijklmnop"}));
    EXPECT_EQ(qorWriteFailureDialog::FitLine("short", 10, 9, width), std::vector<wxString>{"short"});
    // Fifty characters need five pieces but only three are allowed: the first and last stay, and
    // the mark replaces the thirty characters between them.
    EXPECT_EQ(qorWriteFailureDialog::FitLine(wxString('x', 50), 10, 3, width),
              (std::vector<wxString>{wxString('x', 10), wxString::FromUTF8("\xE2\x80\xA6"), wxString('x', 10)}));
}

}  // namespace
