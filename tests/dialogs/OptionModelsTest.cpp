#include <gtest/gtest.h>

#include "dialogs/ExplorerFilterText.h"
#include "dialogs/FavoritesEditor.h"

namespace {

TEST(ExplorerFilterText, RoundTripsAndDropsIncompleteRows)
{
    const wxString text = "Text files (*.txt)|*.txt|All (*.*)|*.*";
    const std::vector<ExplorerFilterRow> rows = ParseExplorerFilter(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].description, "Text files");
    EXPECT_EQ(rows[1].masks, "*.*");
    EXPECT_EQ(BuildExplorerFilter(rows), text);

    struct Case {
        wxString stored;
        wxString rebuilt;
    };
    const Case cases[] = {
        {"", ""},
        {"Plain|*.c", "Plain (*.c)|*.c"},
        {"A (x) (*.a)|*.a|Odd (*.o)", "A (x) (*.a)|*.a"},
        {"  |*.b|Blank (*.z)|   |Kept  (*.k)|  *.k  ", "Kept (*.k)|*.k"},
        {"Empty||Next (*.n)|*.n|", "Next (*.n)|*.n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildExplorerFilter(ParseExplorerFilter(c.stored)), c.rebuilt) << c.stored;

    // A "|" inside a part would split it on the next load.
    EXPECT_EQ(BuildExplorerFilter({{"Pipe|d", "*.p|*.q"}}), "Piped (*.p*.q)|*.p*.q");
}

TEST(FavoritesEditor, TitlesFollowContentsAndEditsStayInMemory)
{
    FavoritesEditor editor;
    editor.Load(wxSplit("T,extra", ','), wxSplit("a", ','));
    ASSERT_EQ(editor.GetCount(), 1u);
    editor.Load(wxSplit("T", ','), wxSplit("a,b", ','));
    EXPECT_EQ(editor.GetTitles(), wxSplit("T,", ','));
    EXPECT_EQ(FavoritesEditor::DisplayTitle(editor.GetEntry(1).title), "(no title)");
    editor.Store(1, "", "b");
    EXPECT_EQ(editor.GetTitles(), wxSplit("T,(no title)", ','));

    editor.Append({"", "c"});
    EXPECT_EQ(editor.MoveUp(0), -1);
    EXPECT_EQ(editor.MoveDown(2), -1);
    EXPECT_EQ(editor.MoveUp(2), 1);
    EXPECT_EQ(editor.GetContents(), wxSplit("a,c,b", ','));
    EXPECT_EQ(editor.MoveDown(0), 1);
    EXPECT_EQ(editor.GetContents(), wxSplit("c,a,b", ','));

    EXPECT_EQ(editor.Delete(2), 1);
    EXPECT_EQ(editor.Delete(0), 0);
    EXPECT_EQ(editor.Delete(5), -1);
    EXPECT_EQ(editor.Delete(0), -1);
    EXPECT_EQ(editor.GetCount(), 0u);
}

}  // namespace
