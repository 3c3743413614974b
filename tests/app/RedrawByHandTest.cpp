// Windows drawn again whole after what passes over them or beside them: the
// explorer tree looks as it did before a menu was opened and shut, and
// before the output's preview pane was switched off and on.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include "QORThemes/wx/qordirctrl.h"
#include "app/frame/main.h"
#include "tests/support/Contrast.h"
#include "tests/support/OneColour.h"
#include "tests/support/Person.h"

namespace {

using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::Spot;

wxTreeCtrl* FolderTree()
{
    wxSplitterWindow* explorer = olvex::test::MainFrame()->GetExplorerSplitter();
    auto* folders = explorer != nullptr ? dynamic_cast<qorThemes::qorDirCtrl*>(explorer->GetWindow1()) : nullptr;
    return folders != nullptr ? folders->GetTreeCtrl() : nullptr;
}

// The explorer's folder tree, where the screen shows it.
Spot ExplorerTree(const Person& person)
{
    return person.Where([]() -> wxWindow* { return FolderTree(); });
}

// Where the labels of the tree's rows in sight are, in the tree's picture.
std::vector<wxRect> RowLabels(const Spot& tree)
{
    return OnMain<std::vector<wxRect>>([&] {
        std::vector<wxRect> labels;
        wxTreeCtrl* folders = FolderTree();
        if (folders == nullptr)
            return labels;
        for (wxTreeItemId item = folders->GetFirstVisibleItem(); item.IsOk(); item = folders->GetNextVisible(item)) {
            wxRect label;
            if (!folders->GetBoundingRect(item, label, true) || folders->GetItemText(item).empty())
                continue;
            label.SetPosition(folders->ClientToScreen(label.GetPosition()) - tree.rect.GetPosition());
            label.Intersect(wxRect(tree.rect.GetSize()));
            if (label.width >= 8 && label.height >= 8)
                labels.push_back(label);
        }
        return labels;
    });
}

// The tree's picture holds a drawn tree: more than its background, and ink
// on the labels of at least three rows, where the tree puts them.
::testing::AssertionResult DrawnTree(const wxImage& picture, const std::vector<wxRect>& labels)
{
    if (olvex::test::HasOneColour(picture))
        return ::testing::AssertionFailure() << "the tree shows one flat colour";
    if (labels.size() < 3)
        return ::testing::AssertionFailure() << "the tree has " << labels.size() << " rows in sight, fewer than 3";
    for (const wxRect& label : labels)
        if (olvex::test::DrawnPairIn(picture, label).Ratio() < 3)
            return ::testing::AssertionFailure() << "no text where a row's label stands at " << label.x << ", "
                                                 << label.y;
    return ::testing::AssertionSuccess();
}

wxImage Picture(const Person& person, const std::string& name, const wxRect& area)
{
    wxImage screen;
    screen.LoadFile(wxString::FromUTF8(person.Screenshot(name)));
    return screen.GetSubImage(area);
}

// The tree as the screen shows it before anything passes over it, once it is
// drawn whole: a tree compared with a blank picture would pass on nothing.
wxImage TreeBefore(const Person& person, const Spot& tree)
{
    wxImage before;
    ::testing::AssertionResult drawn = ::testing::AssertionFailure();
    for (int look = 0; look < 40 && !drawn; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        before = Picture(person, "RedrawByHand-tree-before", tree.rect);
        drawn = DrawnTree(before, RowLabels(tree));
    }
    EXPECT_TRUE(drawn);
    return before;
}

// The share of pixels of `area` that differ between the two pictures.
double Changed(const wxImage& before, const wxImage& after)
{
    long changed = 0;
    const long pixels = static_cast<long>(before.GetWidth()) * before.GetHeight();
    for (long i = 0; i < pixels * 3; i += 3)
        changed += before.GetData()[i] != after.GetData()[i] || before.GetData()[i + 1] != after.GetData()[i + 1] ||
                   before.GetData()[i + 2] != after.GetData()[i + 2];
    return static_cast<double>(changed) / pixels;
}

// The tree looks as before once the program had time to paint.
void ExpectTreeAsBefore(const Person& person, const Spot& tree, const wxImage& before, const std::string& after)
{
    double changed = 1;
    for (int look = 0; look < 20 && changed > 0.01; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        OnMain([] {});
        changed = Changed(before, Picture(person, "RedrawByHand-" + after, tree.rect));
    }
    EXPECT_LE(changed, 0.01) << "the explorer tree after " << after << " differs from before in " << changed * 100
                             << " % of its pixels";
}

// The menus that open over the tree (File, View) and beside it (Help).
TEST(RedrawByHand, TheExplorerTreeIsWholeAfterTheMenusWereOpenedAndShut)
{
    Person person;
    const Spot tree = ExplorerTree(person);
    ASSERT_TRUE(tree.Found());
    const wxImage before = TreeBefore(person, tree);
    for (const char* menu : {"File", "View", "Help"}) {
        person.ChooseMenu({menu});
        ASSERT_FALSE(person.WaitForPopup().empty()) << menu;
        person.Key("Escape");
        ExpectTreeAsBefore(person, tree, before, std::string("the-") + menu + "-menu");
    }
}

TEST(RedrawByHand, TheExplorerTreeIsWholeAfterThePreviewToggle)
{
    Person person;
    const Spot tree = ExplorerTree(person);
    ASSERT_TRUE(tree.Found());
    const wxImage before = TreeBefore(person, tree);
    for (int toggle = 0; toggle < 2; ++toggle)
        person.ChooseMenu({"View", "Preview Pane"});
    ExpectTreeAsBefore(person, tree, before, "the-preview-toggle");
}

// A dialog opened from a menu takes the activation from the frame: the tree
// beside it is drawn whole.
TEST(RedrawByHand, TheExplorerTreeIsWholeBesideADialogOpenedFromAMenu)
{
    Person person;
    const Spot tree = ExplorerTree(person);
    ASSERT_TRUE(tree.Found());
    const wxImage before = TreeBefore(person, tree);
    person.ChooseMenu({"File", "FTP Account Manager"});
    ASSERT_TRUE(person.WaitForWindow("Account Manager"));
    ExpectTreeAsBefore(person, tree, before, "a-dialog-from-a-menu");
    person.Click("Account Manager", "Cancel");
    EXPECT_TRUE(person.WaitUntilGone("Account Manager"));
    ExpectTreeAsBefore(person, tree, before, "the-dialog-closed");
}

}  // namespace
