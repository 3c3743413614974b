/*
 * Paints the list into an image and checks both the pixels and the calls that painting makes to
 * the recording list: which rows it prepares and asks for, and which texts it draws where. The
 * tests set rows, kinds of row and selection on the list, call Paint, then sample colours at
 * chosen points. The icon tests need no window, and the last test saves a picture of a sample
 * list.
 */
#include <cstring>
#include <map>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "tests/support/Screenshot.h"
#include "tests/views/RecordingTreeList.h"
#include "views/qortreelisticons.h"

namespace olvex::test {
namespace {

using TreeListPaint = TreeListWindowTest;

}  // namespace
}  // namespace olvex::test

// Lets GoogleTest print a colour readably when a comparison fails. It is found by
// argument-dependent lookup, so it must be in the global namespace with wxColour; that is why the
// test namespace is closed before it and opened again after it.
void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_HTML_SYNTAX);
}

namespace olvex::test {
namespace {

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Compares each pixel with the top left one, so true means that nothing stands out from the
// background. The image must have at least one pixel.
bool IsOneColour(const wxImage& image)
{
    const wxColour first = Pixel(image, 0, 0);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (Pixel(image, x, y) != first)
                return false;
    return true;
}

TEST_F(TreeListPaint, AsksOnlyTheVisibleRowsAndStopsAtARefusedOne)
{
    list->rows = 1000;
    list->AdjustMyScrollbars();
    main->ScrollToRow(500);
    // One past the last visible row; the prepared range below names its last row inclusively,
    // hence end - 1.
    const std::int64_t end = 500 + main->GetRowsPerPage();
    list->ForgetCalls();
    Paint();
    ASSERT_EQ(list->prepared.size(), 1u);
    EXPECT_EQ(list->prepared[0], std::make_pair(std::int64_t(500), end - 1));
    ASSERT_EQ(list->asked.size(), static_cast<size_t>(end - 500));
    EXPECT_EQ(list->asked.front(), 500);
    EXPECT_EQ(list->asked.back(), end - 1);
    EXPECT_GT(list->cellTexts, 0);
    EXPECT_EQ(list->cellTextsFromCache, list->cellTexts);  // no cell fetches its row again
    // Cached rows last for one paint only, so later changes to the list cannot meet stale records.
    EXPECT_EQ(list->GetCachedRow(500), nullptr);

    list->ForgetCalls();
    list->refuseFrom = 503;
    const wxImage image = Paint();
    // Row 503 is asked and refused, and painting ends there; the rows after it are not tried.
    EXPECT_EQ(list->asked, (std::vector<std::int64_t>{500, 501, 502, 503}));
    // RowMiddle counts from the scrolled top row, so row 504 is found near the top of the image.
    EXPECT_EQ(Pixel(image, 100, RowMiddle(504)), *wxWHITE);
    EXPECT_NE(Pixel(image, 100, RowMiddle(502)), *wxWHITE);
}

TEST_F(TreeListPaint, NothingIsPaintedWithoutRowsOrWhileBusy)
{
    EXPECT_TRUE(IsOneColour(Paint()));
    list->rows = 5;
    list->busy = true;
    EXPECT_TRUE(IsOneColour(Paint()));
    // A busy list is not even asked to prepare its rows, although it has 5 of them.
    EXPECT_TRUE(list->prepared.empty());
    list->busy = false;
    EXPECT_FALSE(IsOneColour(Paint()));
}

TEST_F(TreeListPaint, NothingIsPaintedWithoutColumnsOrRoot)
{
    // A second list without the fixture's set-up. The frame is its parent and destroys it, so the
    // test does not delete it.
    auto* bare = new RecordingTreeList(frame);
    bare->SetSize(400, 200);
    bare->rows = 5;
    EXPECT_FALSE(bare->AddRoot("root").IsOk());  // no columns yet
    // Now there is a column but still no root, because AddRoot was refused above; painting must
    // stay blank.
    bare->AddColumn(qorTreeListColumnInfo("Name", 200));
    wxBitmap bitmap(300, 100);
    {
        // The inner block ends the device context, which releases the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        bare->GetMainWindow()->PaintRows(dc);
    }
    EXPECT_TRUE(IsOneColour(bitmap.ConvertToImage()));
    EXPECT_TRUE(bare->prepared.empty());

    const wxTreeItemId root = bare->AddRoot("root");
    EXPECT_TRUE(root.IsOk());
    // A second root is refused and the first one stays in place.
    EXPECT_FALSE(bare->AddRoot("second").IsOk());
    EXPECT_EQ(bare->GetMainWindow()->GetRootItem(), root);
}

TEST_F(TreeListPaint, LineRowHitRunsAreHighlighted)
{
    list->rows = 2;
    list->lineRows = {1};
    list->runs = {{0, 3}, {10, 12}};
    const wxImage image = Paint();
    const std::vector<wxString> pieces{"abc", "defghij", "kl", "mnop"};
    ASSERT_GE(list->drawnTexts.size(), 4u);
    // Row 1 is painted after row 0, so the last four texts drawn are the pieces of the line row.
    const std::vector<wxString> lineTexts(list->drawnTexts.end() - 4, list->drawnTexts.end());
    EXPECT_EQ(lineTexts, pieces);
    const std::vector<int> xs(list->drawnX.end() - 4, list->drawnX.end());
    EXPECT_EQ(xs[0], 31);  // the line's text starts past the connectors

    const int lh = main->GetLineHeight();
    const int bottom = lh + lh - 2;  // inside the highlight, above its edge
    EXPECT_EQ(Pixel(image, xs[0] + 2, bottom), *wxYELLOW);
    EXPECT_EQ(Pixel(image, xs[2] + 2, bottom), *wxYELLOW);
    EXPECT_NE(Pixel(image, xs[1] + 2, bottom), *wxYELLOW);
    EXPECT_NE(Pixel(image, xs[3] + 2, bottom), *wxYELLOW);
    // The connector under the item's button.
    EXPECT_EQ(Pixel(image, 7, lh + lh / 2 - 2), wxColour(64, 64, 64));

    list->ForgetCalls();
    // Without the style flag the line is drawn in one piece and the yellow ground is gone, though
    // the runs are still set.
    main->SetWindowStyleFlag(main->GetWindowStyleFlag() & ~qorTLC_HIT_HIGHLIGHT);
    const wxImage plain = Paint();
    EXPECT_EQ(list->drawnTexts.back(), "abcdefghijklmnop");
    EXPECT_NE(Pixel(plain, xs[0] + 2, bottom), *wxYELLOW);
}

TEST_F(TreeListPaint, SelectedInformationRowsAreNotPaintedAsSelected)
{
    list->rows = 2;
    list->infoRows = {0};
    list->selected = {0, 1};
    const wxImage image = Paint();
    const int lh = main->GetLineHeight();
    // x 235 lies just past the "Name" column, where the right-aligned "Size" text does not reach,
    // so the sample shows the row's ground.
    EXPECT_EQ(Pixel(image, 235, lh / 2), wxColour(217, 217, 255));
    EXPECT_EQ(Pixel(image, 235, lh + lh / 2), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
}

// Whether anything is drawn in the row band from `left` to `right`: a band
// of the row's background alone holds one colour.
bool DrawnBetween(const wxImage& image, int top, int height, int left, int right)
{
    std::map<unsigned long, int> counts;
    // Two pixels at the top and bottom are left out, so that nothing drawn along the row's edges
    // counts.
    for (int y = top + 2; y < top + height - 2; ++y)
        for (int x = left; x < right; ++x)
            ++counts[Pixel(image, x, y).GetRGB()];
    return counts.size() > 1;
}

TEST_F(TreeListPaint, ASummaryRowReadsWholeOverTheEmptyCellsAfterItsText)
{
    list->rows = 3;
    list->summaryRows = {1};
    list->summaryText = "Items Found: 1277 (1269 files, 8 folders)";
    const int lh = main->GetLineHeight();
    const int nameEnd = 30 + 200;
    wxMemoryDC measure;
    // Measuring needs the control's own font, or the check that the text is wider than its 200
    // pixels would prove nothing.
    measure.SetFont(main->GetFont());
    ASSERT_GT(measure.GetTextExtent(list->summaryText).x, 200) << "the text must not fit its column";
    const wxImage image = Paint();
    // The summary's text goes on past the "Name" column, to its end.
    EXPECT_TRUE(DrawnBetween(image, lh, lh, nameEnd + 2, nameEnd + 100));
    // A file's cells keep to their columns: "Size" is right-aligned, so
    // nothing of a row's name shows left of it.
    EXPECT_FALSE(DrawnBetween(image, 0, lh, nameEnd + 2, nameEnd + 40));
}

TEST(TreeListIcons, SizesByScale)
{
    EXPECT_EQ(qorTreeListIcons::MakeIcon(false, 100).GetWidth(), 12);
    EXPECT_EQ(qorTreeListIcons::MakeIcon(false, 125).GetWidth(), 15);
    EXPECT_EQ(qorTreeListIcons::MakeIcon(true, 175).GetWidth(), 21);
    // 30 is the size wanted at 250 %, and a drawing of that size exists, so MakeIcon must return
    // it unscaled, byte for byte.
    const wxImage drawn = qorTreeListIcons::DrawIcon(true, 30);
    const wxImage at250 = qorTreeListIcons::MakeIcon(true, 250);
    // Checked first, because the comparisons below read 30 × 30 pixels from both images, with
    // three colour bytes and one alpha byte for each.
    ASSERT_EQ(at250.GetWidth(), 30);
    EXPECT_EQ(0, std::memcmp(drawn.GetData(), at250.GetData(), 30 * 30 * 3));
    EXPECT_EQ(0, std::memcmp(drawn.GetAlpha(), at250.GetAlpha(), 30 * 30));
    // Transparent ground, something drawn.
    EXPECT_EQ(drawn.GetAlpha(0, 29), 0);
    EXPECT_EQ(drawn.GetAlpha(15, 15), 255);
}

// The sample list of the screenshots.
class ScreenshotTreeListPaint : public TreeListWindowTest {};

TEST_F(ScreenshotTreeListPaint, TreeListSample)
{
    // The sample mixes the kinds of row: items, lines, expanded items and an information row. Rows
    // 4 and 6 show the selection on an item and on a line.
    list->rows = 9;
    list->lineRows = {2, 3, 6};
    list->expanded = {1, 5};
    list->infoRows = {8};
    list->selected = {4, 6};
    list->runs = {{4, 8}};
    list->sortItems = 9;
    // Set directly in the model, so the sort mark shows without a click.
    list->GetHeaderWindow()->GetModel().SetSortPosition(1);
    list->AdjustMyScrollbars();
    SaveScreenshot(frame, "TreeListSample");
}

}  // namespace
}  // namespace olvex::test
