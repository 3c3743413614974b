/*
 * Builds themed controls and checks that they can be made, follow a change of theme while open and
 * leave nothing behind. MakeSampleFrame supplies the same full frame to the building, screenshot
 * and switching tests. Several tests compare CountRegisteredControls before and after; frames only
 * go once events are pumped, so those tests pump before the last count. Tests that set up
 * ThemeLibrary destroy their windows first, then call Done and apply the theme once more.
 */
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/menustylesheet.h"
#include "QORThemes/wx/ovpanel.h"
#include "QORThemes/wx/ovtransparentstatictext.h"
#include "QORThemes/wx/qorauimdiparentframe.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/wx/qorauitoolbar.h"
#include "QORThemes/wx/qorcontrol.h"
#include "QORThemes/wx/qordirctrl.h"
#include "QORThemes/wx/qordirfilterlistctrl.h"
#include "QORThemes/wx/qordockart.h"
#include "QORThemes/wx/qorgauge.h"
#include "QORThemes/wx/qorheaderctrlsimple.h"
#include "QORThemes/wx/qorlistctrl.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/qorpanel.h"
#include "QORThemes/wx/qorpanelborderlistctrl.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "QORThemes/wx/qorsplitterwindow.h"
#include "QORThemes/wx/qorstatusbar.h"
#include "QORThemes/wx/qortreectrl.h"
#include "tests/support/Screenshot.h"

namespace qorThemes {
namespace {

// Destroy only queues the frame. It and its children are gone after events have been handled, not
// when the pointer is reset.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};
using Frame = std::unique_ptr<wxFrame, FrameDeleter>;

// A frame holding one of every themed control, made with the constructors
// the program's windows use.
Frame MakeSampleFrame()
{
    Frame frame(new wxFrame(nullptr, wxID_ANY, "Themed controls", wxDefaultPosition, wxSize(640, 420)));
    auto* panel = new qorPanel(frame.get(), wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new qorStaticText(panel, wxID_STATIC, "Find what:");
    text->SetThemeStyle(1);
    sizer->Add(text, 0, wxALL, 4);
    auto* find = new qorComboBoxOutlineContainer(panel, wxID_ANY, wxDefaultPosition, wxSize(300, -1));
    find->GetComboBox()->SetValue("needle");
    sizer->Add(find, 0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new qorRadioButton(panel, wxID_ANY, "Files", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0, wxALL, 4);
    row->Add(new qorRadioButton(panel, wxID_ANY, "Duplicates"), 0, wxALL, 4);
    row->Add(new qorCheckBox(panel, wxID_ANY, "Match case"), 0, wxALL, 4);
    wxArrayString encodings;
    encodings.Add("UTF-8");
    encodings.Add("Western (windows-1252)");
    auto* choice = new qorChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, encodings);
    choice->SetSelection(0);
    row->Add(choice, 0, wxALL, 4);
    row->Add(new qorButton(panel, wxID_ANY, "Find"), 0, wxALL, 4);
    sizer->Add(row);
    sizer->Add(new qorStaticLine(panel, wxID_ANY), 0, wxEXPAND | wxALL, 4);
    auto* box = new qorStaticBox(panel, wxID_ANY, "Results");
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    // What lies inside the box is made a child of the box and not of the panel, as the toolkit
    // advises for a wxStaticBoxSizer; siblings of the box could be drawn over by it.
    auto* border = new qorPanelBorderListCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(-1, 120));
    auto* list = new qorListCtrl(0, border, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Name", wxLIST_FORMAT_LEFT, 200);
    list->AppendColumn("Folder", wxLIST_FORMAT_LEFT, 260);
    list->InsertItem(0, "readme.txt");
    list->SetItem(0, 1, "/usr/share/doc");
    // Being the list's parent is not enough: the border is also told which list it surrounds.
    border->SetListCtrl(list);
    boxSizer->Add(border, 1, wxEXPAND | wxALL, 4);
    sizer->Add(boxSizer, 1, wxEXPAND | wxALL, 4);
    auto* trees = new wxBoxSizer(wxHORIZONTAL);
    auto* tree = new qorTreeCtrl(0, panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 90));
    tree->AppendItem(tree->AddRoot("Sources"), "main.cpp");
    tree->ExpandAll();
    trees->Add(tree, 1, wxEXPAND | wxALL, 4);
    // Created in two steps: the toolkit's Create makes the tree and filter through virtual
    // functions, and only a fully constructed object reaches the overrides of its own class.
    auto* dirs = new qorDirCtrl;
    dirs->Create(panel, wxID_ANY, "/", wxDefaultPosition, wxSize(-1, 90), wxDIRCTRL_DIR_ONLY | wxDIRCTRL_SHOW_FILTERS,
                 "All files (*)|*");
    trees->Add(dirs, 1, wxEXPAND | wxALL, 4);
    sizer->Add(trees, 0, wxEXPAND);
    sizer->Add(new qorGauge(0, panel, wxID_ANY, 100), 0, wxEXPAND | wxALL, 4);
    panel->SetSizer(sizer);
    frame->SetStatusBar(new qorStatusBar(0, frame.get(), wxID_ANY, 0));
    frame->GetStatusBar()->SetStatusText("Ready");
    return frame;
}

TEST(ThemedControls, BuildFromTheirLeastForms)
{
    Frame frame = MakeSampleFrame();
    for (const char* name : {"qorPanel", "qorDirCtrl", "ovPanel"}) {
        // An unknown class name gives null, so this fails when a class is not registered with the
        // toolkit's run-time type information. Deleting null afterwards does no harm.
        wxObject* object = wxCreateDynamicObject(name);
        EXPECT_NE(object, nullptr) << name << " is created by its class name";
        delete object;
    }

    auto* notebook = new qorAuiNotebook(1, frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        0xF030 | wxAUI_NB_TOP);
    // The extended styles are recognised from the style value passed in, while GetNotebookStyle
    // still returns that value whole.
    EXPECT_TRUE(notebook->HasExtendedStyle(qorAUI_NB_EXTENDED_STYLE_1));
    EXPECT_TRUE(notebook->HasExtendedStyle(qorAUI_NB_EXTENDED_STYLE_2));
    EXPECT_EQ(notebook->GetNotebookStyle(), 0xF030 | wxAUI_NB_TOP);
    EXPECT_EQ(notebook->GetTabArtThemeStyle(), 1);
    notebook->AddPage(new ovPanel(notebook), "Find in files");
    // Two event types with the same value would let a handler for one also receive the other.
    EXPECT_NE(qorEVT_AUINOTEBOOK_EXTRA_TAB_EVENT, wxEVT_AUINOTEBOOK_PAGE_CHANGED);

    auto* toolbar = new qorAuiToolBar(frame.get(), wxID_ANY);
    toolbar->AddTool(30098, "Find", wxBitmap(16, 16));
    // A control in a toolbar must have the toolbar as its parent, and Realize comes last because
    // it lays out what was added before.
    toolbar->AddControl(new ovTransparentStaticText(toolbar, wxID_ANY, "Text"));
    toolbar->Realize();

    auto* splitter = new qorSplitterWindow(frame.get());
    // Both panes are made as children of the splitter, which can only divide its own children.
    splitter->SplitVertically(new wxPanel(splitter), new wxPanel(splitter), 100);
    EXPECT_TRUE(splitter->IsSplit());

    auto* header = new qorHeaderCtrlSimple(frame.get(), wxID_ANY);
    header->AppendColumn(wxHeaderColumnSimple("Preview"));
    EXPECT_EQ(header->GetColumnCount(), 1u);

    auto* text = new qorTextCtrlOutlineContainer(frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxTE_PROCESS_ENTER);
    EXPECT_TRUE(text->GetTextCtrl()->HasFlag(wxTE_PROCESS_ENTER)) << "the inner box carries the style";

    auto* control = new qorControl(5, frame.get(), wxID_ANY);
    EXPECT_EQ(control->GetThemeStyle(), 5);

    auto* dirs = new qorDirCtrl;
    ASSERT_TRUE(dirs->Create(frame.get(), wxID_ANY, "/", wxDefaultPosition, wxDefaultSize, wxDIRCTRL_DIR_ONLY));
    EXPECT_TRUE(dirs->GetTreeCtrl()->HasFlag(wxBORDER_NONE));

    qorDockArt art;
    wxBitmap pressed(12, 12);
    // An image belongs to a button id together with a state: the one stored for state 2 must not
    // turn up for state 0.
    art.SetCustomButtonImage(201, 2, pressed);
    EXPECT_TRUE(art.GetCustomButtonImage(201, 2).IsOk());
    EXPECT_FALSE(art.GetCustomButtonImage(201, 0).IsOk());

    auto* mdi = new qorAuiMDIParentFrame(nullptr, 20001, "Olvex");
    mdi->Destroy();

    // The theme is applied with all the controls above alive and the main window still waiting for
    // its deletion, so the pass must cope with both.
    ApplyThemeToAllControls();
}

TEST(ScreenshotThemedControls, ThemedControls)
{
    Frame frame = MakeSampleFrame();
    olvex::test::SaveThemedScreenshots(frame.get(), "ThemedControls");
}

// The themed windows below `window` (itself included) that the toolkit
// sends paint events to.
void CollectThemedWindows(wxWindow* window, std::vector<wxWindow*>& found)
{
    // ThemableControl is not a window type, so this casts sideways in the object; that works for
    // any window whose class also derives from it.
    if (dynamic_cast<ThemableControl*>(window) != nullptr)
        found.push_back(window);
    for (wxWindow* child : window->GetChildren())
        CollectThemedWindows(child, found);
}

// The number of objects in one of the toolkit's pen, brush or font lists.
struct GdiListSize : wxGDIObjListBase {
    // The list is a protected member of the toolkit's class. Naming it through the derived struct
    // gives access, and the resulting member pointer has the base's type, so it works on the
    // toolkit's own lists without a cast.
    static size_t Of(const wxGDIObjListBase* list) { return (list->*&GdiListSize::list).size(); }
};

TEST(ThemeRounds, TwentySwitchesWithWindowsOpenRepaintAndLeaveNothingBehind)
{
    ThemeLibrary::Init(2);
    ThemeLibrary::Get()->InitDefaultThemes("Slate");
    // Taken before any window of this test exists; the later counts are measured against it.
    const std::size_t before = CountRegisteredControls();
    Frame frame = MakeSampleFrame();
    auto* mdi = new qorAuiMDIParentFrame(nullptr, wxID_ANY, "Olvex");
    auto* bar = new wxMenuBar;
    bar->Append(new wxMenu, "&File");
    mdi->SetMenuBar(bar);
    mdi->Show();
    std::vector<wxWindow*> themed;
    CollectThemedWindows(frame.get(), themed);
    CollectThemedWindows(mdi, themed);
    // The count must rise by exactly the themed windows found in the two trees. A part that
    // registers without being a window below them, or a themed window that fails to register,
    // would show here.
    EXPECT_EQ(CountRegisteredControls(), before + themed.size()) << "every registered object is a live window";

    // Windows painted by the program count their paints.
    std::map<wxWindow*, int> paints;
    // The handler keeps the window by value, since the loop variable is gone when it runs. A
    // window enters the map with its first paint, so one that is never painted is not waited for
    // later.
    for (wxWindow* window : themed)
        if (dynamic_cast<qorCheckBox*>(window) != nullptr || dynamic_cast<qorRadioButton*>(window) != nullptr ||
            dynamic_cast<qorControl*>(window) != nullptr || dynamic_cast<qorStaticText*>(window) != nullptr ||
            dynamic_cast<qorStaticLine*>(window) != nullptr)
            window->Bind(wxEVT_PAINT, [&paints, window](wxPaintEvent& event) {
                ++paints[window];
                // Without Skip the control's own paint handler would not run and the window would
                // stay undrawn.
                event.Skip();
            });
    frame->Show();
    // Once the window manager has mapped the frame, its windows paint.
    olvex::test::PumpWindowsUntil([&] { return !paints.empty(); }, 5000);

    const char* const names[] = {"Modern Light", "Slate", "Classic"};
    size_t pens = 0, brushes = 0, fonts = 0;
    // The remainder picks the theme: round 1 is Slate, round 2 Classic, round 3 Modern Light, and
    // so on to round 20, which is Classic again. From round 2 on, each round therefore changes to
    // a different theme than the one before.
    for (int round = 1; round <= 20; ++round) {
        // A themed window made and destroyed during the round leaves the
        // registry again.
        auto* passing = new qorCheckBox(frame->GetChildren().front(), wxID_ANY, "passing");
        // The counts are copied before the switch, so that a paint that happens during it is
        // counted as new.
        std::map<wxWindow*, int> was = paints;
        ASSERT_TRUE(olvex::test::SelectTheme(names[round % 3]));
        passing->Destroy();
        // Satisfied when each window that had painted before the switch has painted at least once
        // more. One window left out makes the wait run out and fails the round.
        ASSERT_TRUE(olvex::test::PumpWindowsUntil(
            [&] {
                for (const auto& [window, count] : was)
                    if (paints[window] == count)
                        return false;
                return true;
            },
            5000))
            << "round " << round << ": a painted window was not repainted";
        EXPECT_EQ(CountRegisteredControls(), before + themed.size()) << "round " << round;
        // A remainder of 2 means Classic, the one theme of the three that installs no menu style
        // sheet.
        EXPECT_EQ(GetInstalledMenuStyleSheet().empty(), round % 3 == 2) << "round " << round;
        // Round 2 and round 20 both end on Classic, so the lists can be compared directly. If each
        // switch left a pen, brush or font behind, the final numbers would be higher.
        if (round == 2) {
            pens = GdiListSize::Of(wxThePenList);
            brushes = GdiListSize::Of(wxTheBrushList);
            fonts = GdiListSize::Of(wxTheFontList);
        }
    }
    EXPECT_FALSE(paints.empty());
    EXPECT_EQ(GdiListSize::Of(wxThePenList), pens);
    EXPECT_EQ(GdiListSize::Of(wxTheBrushList), brushes);
    EXPECT_EQ(GdiListSize::Of(wxTheFontList), fonts);

    mdi->Destroy();
    frame.reset();
    // The condition is never met, so events are pumped for the whole time and both queued frames
    // get deleted before the count.
    olvex::test::PumpWindowsUntil([] { return false; }, 100);
    EXPECT_EQ(CountRegisteredControls(), before);
    ThemeLibrary::Done();
    ApplyThemeToAllControls();
}

TEST(ThemedControls, TreesAndApplicationWindowsAreCreatedByTheirClassNames)
{
    // The themed column tells whether an object of the class enters the registry; the two plain
    // ones must leave the count alone.
    const struct {
        const char* name;
        wxClassInfo* base;
        bool themed;
    } kClasses[] = {{"qorTreeCtrl", wxCLASSINFO(wxTreeCtrl), true},
                    {"qorDirCtrl", wxCLASSINFO(wxGenericDirCtrl), true},
                    {"ovPanel", wxCLASSINFO(wxPanel), false},
                    {"ovTransparentStaticText", wxCLASSINFO(wxStaticText), false}};
    for (const auto& entry : kClasses) {
        const std::size_t before = CountRegisteredControls();
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(entry.name));
        ASSERT_NE(object, nullptr) << entry.name;
        // A class without run-time type information of its own would report the name of its base
        // here, which IsKindOf alone would not notice.
        EXPECT_EQ(object->GetClassInfo()->GetClassName(), wxString(entry.name));
        EXPECT_TRUE(object->IsKindOf(entry.base)) << entry.name;
        EXPECT_EQ(CountRegisteredControls(), before + (entry.themed ? 1 : 0)) << entry.name;
        // Destroyed by hand before the second count, since the pointer would otherwise hold it
        // until the end of the loop body.
        object.reset();
        EXPECT_EQ(CountRegisteredControls(), before) << entry.name;
    }
}

TEST(ThemedTrees, TheDesktopsColoursComeBackAfterADarkThemeAndTheTreeKeepsTheThemesFont)
{
    ThemeLibrary::Init(2);
    ThemeLibrary::Get()->InitDefaultThemes("Slate");
    ASSERT_TRUE(olvex::test::SelectTheme("Classic"));
    Frame frame(new wxFrame(nullptr, wxID_ANY, "Trees", wxDefaultPosition, wxSize(420, 320)));
    // The children take the frame's font as their own.
    const wxFont own(wxFontInfo(15).Italic().FaceName("DejaVu Serif"));
    // Set before the children are made, because they take over the parent's font when they are
    // created.
    frame->SetFont(own);
    const long dirStyle = wxDIRCTRL_DIR_ONLY | wxDIRCTRL_SHOW_FILTERS | wxDIRCTRL_3D_INTERNAL | wxBORDER_SUNKEN;
    const wxString filters = "All files (*)|*|Text files (*.txt)|*.txt";
    // The plain controls are the yardstick: the desktop decides their colours and layout, so the
    // themed ones are compared with them and not with fixed values.
    auto* plainTree = new wxTreeCtrl(frame.get(), wxID_ANY);
    auto* plainDirs = new wxGenericDirCtrl(frame.get(), wxID_ANY, "/", wxDefaultPosition, wxSize(200, 200), dirStyle,
                                           filters, 1);
    auto* tree = new qorTreeCtrl(0, frame.get(), wxID_ANY);
    auto* dirs = new qorDirCtrl;
    ASSERT_TRUE(dirs->Create(frame.get(), wxID_ANY, "/", wxDefaultPosition, wxSize(200, 200), dirStyle, filters, 1));
    ASSERT_EQ(tree->GetFont(), own);

    // Without borders, whatever the directory control's own style says; the
    // themed filter choice stands where the toolkit's was and works as it did.
    auto* dirTree = dynamic_cast<qorTreeCtrl*>(dirs->GetTreeCtrl());
    ASSERT_NE(dirTree, nullptr);
    // The style passed in asks for a sunken border, so finding none shows that it was overridden.
    EXPECT_EQ(dirTree->GetWindowStyle() & wxBORDER_MASK, wxBORDER_NONE);
    auto* filter = dynamic_cast<qorDirFilterListCtrl*>(dirs->GetFilterListCtrl());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetWindowStyle() & wxBORDER_MASK, wxBORDER_NONE);
    int choices = 0;
    // The themed choice derives from the toolkit's, so this counts both kinds: two would mean that
    // the original was left beside its replacement.
    for (wxWindow* child : dirs->GetChildren())
        choices += dynamic_cast<wxDirFilterListCtrl*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(choices, 1) << "the toolkit's choice is gone";
    EXPECT_EQ(filter->GetCount(), 2u);
    EXPECT_EQ(filter->GetSelection(), 1);
    EXPECT_EQ(filter->GetRect(), plainDirs->GetFilterListCtrl()->GetRect());
    EXPECT_EQ(dirTree->GetRect(), plainDirs->GetTreeCtrl()->GetRect());
    // SetSelection sends no event, so the one a user's choice would cause is made by hand. The
    // directory control must react to it and go from filter 1 to filter 0.
    filter->SetSelection(0);
    wxCommandEvent chosen(wxEVT_CHOICE, filter->GetId());
    chosen.SetEventObject(filter);
    chosen.SetInt(0);
    filter->ProcessWindowEvent(chosen);
    EXPECT_EQ(dirs->GetFilterIndex(), 0);

    ASSERT_TRUE(olvex::test::SelectTheme("Slate"));
    const wxColour slatePane(0x60, 0x60, 0x60);
    wxWindow* const trees[] = {tree, dirTree};
    for (wxWindow* window : trees) {
        EXPECT_EQ(window->GetBackgroundColour(), slatePane);
        EXPECT_EQ(window->GetForegroundColour(), *wxWHITE);
        // The theme's font replaces the one taken from the frame, and the return to Classic below
        // does not bring the old one back, although the colours do return.
        EXPECT_EQ(window->GetFont(), *wxNORMAL_FONT);
    }
    EXPECT_EQ(dirs->GetBackgroundColour(), slatePane);

    ASSERT_TRUE(olvex::test::SelectTheme("Classic"));
    for (wxWindow* window : trees) {
        EXPECT_EQ(window->GetBackgroundColour(), plainTree->GetBackgroundColour());
        EXPECT_EQ(window->GetForegroundColour(), plainTree->GetForegroundColour());
        EXPECT_EQ(window->GetFont(), *wxNORMAL_FONT) << "the dark theme's font stays";
    }
    EXPECT_EQ(dirs->GetBackgroundColour(), plainDirs->GetBackgroundColour());

    frame.reset();
    // The windows are really deleted during this pumping, while the library still exists; Done
    // comes only afterwards.
    olvex::test::PumpWindowsUntil([] { return false; }, 50);
    ThemeLibrary::Done();
    ApplyThemeToAllControls();
}

}  // namespace
}  // namespace qorThemes
