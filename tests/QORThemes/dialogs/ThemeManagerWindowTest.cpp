/*
 * Drives the theme manager window and its new-theme dialog with synthetic events against a live
 * theme library, while a scripted object gives the answers a user would. The fixture sets up the
 * library and installs that object before a test opens the window; a frame subclass supplies
 * temporary theme folders, an in-memory window position and a refresh counter. A swatch edit
 * reaches the application through a posted notice, so the helpers pump the event loop until the
 * counter rises. Teardown removes the window first, then the dialogs and the library it works
 * with. Icon sizes and screenshots are covered at the end.
 */
#include "QORThemes/dialogs/bnmanagethemesframe.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colourdata.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/fontdata.h>
#include <wx/stattext.h>
#include <wx/filefn.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "QORThemes/dialogs/dlgnewtheme.h"
#include "QORThemes/dialogs/managethemeapplicationitem.h"
#include "QORThemes/dialogs/panelwithtext.h"
#include "QORThemes/dialogs/thememanagerdialogs.h"
#include "QORThemes/dpiscale.h"
#include "QORThemes/themablecontrol.h"
#include "QORThemes/theme.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using qorThemes::Color;
using qorThemes::ThemeLibrary;
using qorThemes::ThemeManagerModel;

// Answers in place of the user.
class ScriptedDialogs : public qorThemes::ThemeManagerDialogs {
public:
    // Records the question before answering it, as "caption: message", so a test can check both
    // wording and count. Answers are used up in order, and once the queue is empty the reply is
    // wxOK: with {wxNO, wxNO} queued, a third question would get wxOK.
    int MessageBox(wxWindow*, const wxString& message, const wxString& caption, long) override
    {
        messages.push_back(caption + ": " + message);
        if (answers.empty())
            return wxOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool ChooseColour(wxWindow* parent, wxColourData& data) override
    {
        // Sampled during the call, because the manager is enabled again by the time the test can
        // look.
        managerDisabled = !parent->IsEnabled();
        offered = data.GetColour();
        // Returning false before touching the data stands for a cancelled dialog, so the caller's
        // colour data stays as it was.
        if (!colour.IsOk())
            return false;
        data.SetColour(colour);
        return true;
    }
    bool ChooseFont(wxWindow*, wxFontData& data) override
    {
        // A fixed choice; the font test looks for this face, weight and size in the edited theme
        // and in the label "(Tahoma, 9pt)".
        data.SetChosenFont(wxFont(wxFontInfo(9).FaceName("Tahoma").Bold()));
        return true;
    }
    wxString ChooseFile(wxWindow*, const wxString&, const wxString&, const wxString&, int) override
    {
        return file;
    }
    // Runs no modal loop: it fills in the name and returns what Conclude reports, so the dialog's
    // own name check still applies. That is wxID_OK for an accepted name and 0 for a taken one.
    int RunNewTheme(dlgNewTheme& dialog) override
    {
        dialog.GetNameField()->SetValue(newName);
        return dialog.Conclude();
    }

    std::deque<int> answers;
    std::vector<wxString> messages;
    // A default-constructed wxColour is invalid, so ChooseColour cancels until a test sets a
    // colour here.
    wxColour colour;
    wxColour offered;
    bool managerDisabled = false;
    wxString file;
    wxString newName;
};

// Supplies the hooks the frame leaves to its host program. Both theme folders are the same
// temporary directory, so a test has one place to look for written files, and the window position
// lives in a member instead of in stored settings.
class TestManager : public bnManageThemesFrame {
public:
    void RefreshApplicationTheme() override
    {
        // Counted as well as applied: EditFirstSwatch waits for this number to rise, while other
        // checks need the theme to reach the controls.
        ++refreshes;
        qorThemes::ApplyThemeToAllControls();
    }
    void RefreshThemesMenu() override {}
    wxString GetDefaultThemeFolder() override { return folder.WxPath(); }
    wxString GetCustomThemeFolder() override { return folder.WxPath(); }
    void SetSelectedThemeName(const wxString&) override {}
    ThemeManagerModel::Rect LoadWindowPosition() override { return stored; }
    void SaveWindowPosition(const ThemeManagerModel::Rect& rect) override { stored = rect; }

    olvex::test::TempDir folder;
    // The 800 width matters to the KeepOnScreen test, which subtracts half of it, 400, from the
    // parent's centre.
    ThemeManagerModel::Rect stored{-1, -1, 800, 600};
    int refreshes = 0;
};

// Owns the window through a raw pointer that TearDown deletes. The dialogs pointer is only
// borrowed, as ownership goes to SetThemeManagerDialogs.
class ThemeManagerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library has to exist before Get() can load the default themes into it, and both
        // steps come before a window is opened.
        ThemeLibrary::Init(2);
        ThemeLibrary::Get()->InitDefaultThemes("Slate");
        auto owned = std::make_unique<ScriptedDialogs>();
        // Taken before the move empties the unique_ptr. The pointer may be used until TearDown
        // replaces the dialogs with null.
        dialogs = owned.get();
        qorThemes::SetThemeManagerDialogs(std::move(owned));
    }
    void TearDown() override
    {
        // Deleted directly, because wxWidgets' Destroy() would put off a top-level window's
        // deletion until idle time, after the library is gone. A test that deletes the window
        // itself must reset the pointer to null.
        if (manager != nullptr)
            delete manager;
        qorThemes::SetThemeManagerDialogs(nullptr);
        ThemeLibrary::Done();
        qorThemes::ApplyThemeToAllControls();
    }
    TestManager* Open(int category = 0)
    {
        manager = new TestManager;
        // Creation is a second step on the finished object, so a hook called from Create reaches
        // the overrides in TestManager.
        manager->Create(nullptr, category, 10000, "Manage Themes");
        manager->Show();
        return manager;
    }
    template <typename T>
    T* Find(int id)
    {
        // Yields null both for an unknown id and for a control of another type. Most callers use
        // the result at once, so an id must match its type.
        return dynamic_cast<T*>(manager->FindWindow(id));
    }
    // Every window of type T below `root`, depth first.
    template <typename T>
    static std::vector<T*> All(wxWindow* root)
    {
        std::vector<T*> found;
        for (wxWindow* child : root->GetChildren()) {
            if (auto* match = dynamic_cast<T*>(child))
                found.push_back(match);
            // A match is searched as well, so nested windows of the same type are found, each
            // after its ancestor.
            for (T* below : All<T>(child))
                found.push_back(below);
        }
        return found;
    }
    // Hands the event straight to the manager, and the handler has run when this returns. The
    // button's enabled state is not consulted, so a test that cares about it must check it
    // separately.
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(manager->FindWindow(id));
        manager->ProcessWindowEvent(click);
    }
    void Choose(int id, int item)
    {
        auto* choice = Find<wxChoice>(id);
        // SetSelection sends no event in wxWidgets, so the event is built by hand below. The
        // selection is set first so that a handler reading the control and one reading the event
        // see the same item.
        choice->SetSelection(item);
        wxCommandEvent chosen(wxEVT_CHOICE, id);
        chosen.SetInt(item);
        chosen.SetEventObject(choice);
        manager->ProcessWindowEvent(chosen);
    }
    std::vector<ManageThemeApplicationItem*> Rows()
    {
        std::vector<ManageThemeApplicationItem*> rows;
        // Direct children only, in child order; the row colour test relies on that order for its
        // first and second row.
        for (wxWindow* child : manager->GetRowsWindow()->GetChildren())
            if (auto* row = dynamic_cast<ManageThemeApplicationItem*>(child))
                rows.push_back(row);
        return rows;
    }
    wxColorPanelWithText* FirstSwatch()
    {
        // Needs at least one row, since front() on an empty vector is undefined. The result is
        // null when the first row has no swatch.
        for (wxWindow* child : Rows().front()->GetChildren())
            if (auto* swatch = dynamic_cast<wxColorPanelWithText*>(child))
                return swatch;
        return nullptr;
    }
    // A click on a swatch, the scripted colour dialog answering `colour`
    // (an invalid colour cancels).
    void ClickFirstSwatch(const wxColour& colour)
    {
        // Set before the event, because the colour dialog is answered while ProcessEvent is still
        // running.
        dialogs->colour = colour;
        wxMouseEvent up(wxEVT_LEFT_UP);
        wxColorPanelWithText* swatch = FirstSwatch();
        up.SetEventObject(swatch);
        swatch->GetEventHandler()->ProcessEvent(up);
    }
    void EditFirstSwatch(const wxColour& colour)
    {
        // Read before the click, so a refresh counts whether it happens during the click or later
        // in the pumped loop.
        const int before = manager->refreshes;
        ClickFirstSwatch(colour);
        EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return manager->refreshes > before; }, 5000))
            << "the posted change notice arrives";
    }

    TestManager* manager = nullptr;
    ScriptedDialogs* dialogs = nullptr;
};

TEST_F(ThemeManagerWindow, ASwatchEditPreviewsTheApplicationAndEnablesApply)
{
    Open();
    EXPECT_FALSE(Find<wxButton>(bnManageThemesFrame::ID_APPLY)->IsEnabled());
    // Copied by value, because the edit below changes this very colour in the current theme.
    const Color before = qorThemes::GetCurrentThemeOrDefault()->windowColors.dockableWindowBackground.color;

    EditFirstSwatch(wxColour(10, 20, 30));
    EXPECT_TRUE(dialogs->managerDisabled) << "the manager waits for the colour dialog";
    EXPECT_TRUE(manager->IsEnabled());
    EXPECT_EQ(dialogs->offered, wxColour(before.red, before.green, before.blue)) << "the swatch's colour first";
    EXPECT_EQ(qorThemes::GetCurrentThemeOrDefault()->windowColors.dockableWindowBackground.color, Color(10, 20, 30));
    EXPECT_EQ(FirstSwatch()->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(Find<wxButton>(bnManageThemesFrame::ID_APPLY)->IsEnabled());

    // The invalid colour makes the scripted dialog cancel. The dialog must still have been offered
    // the previous pick, and the swatch must keep it.
    ClickFirstSwatch(wxColour());
    EXPECT_EQ(dialogs->offered, wxColour(10, 20, 30)) << "the shared colour data keeps the last colour";
    EXPECT_TRUE(manager->IsEnabled()) << "enabled again after a cancel";
    EXPECT_EQ(FirstSwatch()->GetBackgroundColour(), wxColour(10, 20, 30));
}

TEST_F(ThemeManagerWindow, CancelOrCloseWithChangesAsksAndNoKeepsTheWindow)
{
    Open();
    EditFirstSwatch(wxColour(1, 2, 3));
    // One refusal for each way out: the Cancel button, then the close event.
    dialogs->answers = {wxNO, wxNO};
    Click(bnManageThemesFrame::ID_CANCEL);
    EXPECT_TRUE(manager->IsShown());
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, manager->GetId());
    // A close handler may veto only an event that allows it, and the refusal below has to show up
    // as a veto.
    close.SetCanVeto(true);
    close.SetEventObject(manager);
    manager->ProcessWindowEvent(close);
    EXPECT_TRUE(close.GetVeto());
    EXPECT_TRUE(manager->IsShown());
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1],
              "Discard Changes: Are you sure you want to discard your changes to the themes?");
    EXPECT_NE(manager->GetModel().GetEditedTheme(), nullptr) << "edits kept";

    dialogs->answers = {wxYES};
    Click(bnManageThemesFrame::ID_CANCEL);
    // The window is hidden, not destroyed, so its size can still be read below and TearDown can
    // still delete it.
    EXPECT_FALSE(manager->IsShown());
    EXPECT_EQ(manager->stored.width, manager->GetSize().x) << "the rectangle was stored";
    // The previewed (1, 2, 3) must be gone from the current theme once discarding is confirmed.
    EXPECT_EQ(qorThemes::GetCurrentThemeOrDefault()->windowColors.dockableWindowBackground.color.ToString(),
              "#606060")
        << "Slate as saved";
}

TEST_F(ThemeManagerWindow, OkWithoutChangesWritesNothing)
{
    Open();
    Click(bnManageThemesFrame::ID_OK);
    EXPECT_FALSE(manager->IsShown());
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(manager->folder.WxPath(), &files), 0u);
    EXPECT_FALSE(ThemeLibrary::Get()->IsPreview());
}

TEST_F(ThemeManagerWindow, RowsStartWhiteInEveryCategoryAndScrollIsKeptWithinOne)
{
    Open();
    const auto* choice = Find<wxChoice>(bnManageThemesFrame::ID_CATEGORY_CHOICE);
    ASSERT_EQ(choice->GetCount(), 5u) << "no Text Editor in this program";
    EXPECT_EQ(Rows().size(), 15u);
    // Visits all five categories out of order, so the white first row can't depend on which
    // category was shown before or on how many rows it had.
    for (const int item : {1, 3, 0, 4, 2}) {
        Choose(bnManageThemesFrame::ID_CATEGORY_CHOICE, item);
        const auto rows = Rows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0]->GetBackgroundColour(), *wxWHITE) << item;
        EXPECT_EQ(rows[1]->GetBackgroundColour(), wxColour(242, 242, 242)) << item;
    }
    Choose(bnManageThemesFrame::ID_CATEGORY_CHOICE, 3);
    EXPECT_EQ(manager->GetSelectedCategory(), 3);
    wxScrolledWindow* rows = manager->GetRowsWindow();
    rows->Scroll(0, 40);
    // Read back because scrolling stops at the end of the content, which may come before 40. A
    // position of zero would make the comparison after the theme change meaningless.
    const int at = rows->GetViewStart().y;
    ASSERT_GT(at, 0);
    Choose(bnManageThemesFrame::ID_THEME_CHOICE, 0);
    EXPECT_EQ(rows->GetViewStart().y, at) << "another theme, same category";
    Choose(bnManageThemesFrame::ID_CATEGORY_CHOICE, 1);
    EXPECT_EQ(rows->GetViewStart().y, 0) << "another category starts at the top";
}

TEST_F(ThemeManagerWindow, NewThemeDialogRefusesBadAndTakenNames)
{
    Open();
    dlgNewTheme dialog;
    dialog.Create(manager, 10000, "New Theme");
    wxChoice* base = dialog.GetBaseChoice();
    EXPECT_EQ(base->FindString("Classic"), wxNOT_FOUND);
    EXPECT_EQ(base->GetSelection(), 0);
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());

    // A refused name typed at the keyboard says why OK stays disabled.
    dialog.Show();
    // The simulator's keystrokes go to whichever window has the focus, so typing must wait until
    // the dialog is active.
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return dialog.IsActive(); }, 5000));
    dialog.GetNameField()->SetFocus();
    wxUIActionSimulator keys;
    keys.Text("../x");
    EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return dialog.GetNameField()->GetValue() == "../x"; }, 5000));
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
    EXPECT_NE(dialog.GetReasonLabel()->GetLabel().find("\"/\""), wxString::npos);
    EXPECT_TRUE(dialog.GetReasonLabel()->GetScreenRect().Intersects(dialog.GetScreenRect()));
    olvex::test::SaveScreenshot(&dialog, "NewThemeDialog-RefusedName");

    const struct {
        const char* name;
        bool enabled;
    } kNames[] = {{"a", true}, {"", false}, {"../x", false}, {"a\\b", false}, {"tab\there", false}, {"Mine", true}};
    for (const auto& name : kNames) {
        dialog.GetNameField()->SetValue(wxString::FromUTF8(name.name));
        EXPECT_EQ(dialog.GetOkButton()->IsEnabled(), name.enabled) << name.name;
        // A reason is shown only for a name that is refused and not empty: "a\b" disables OK and
        // explains why, "" disables OK silently, and "a" enables it with no text.
        EXPECT_EQ(dialog.GetReasonLabel()->GetLabel().empty(), name.enabled || *name.name == '\0') << name.name;
    }
    dialog.Hide();
    dialog.GetNameField()->SetValue("Slate");
    // The OK button only reflects whether the characters are allowed; a clash with an existing
    // theme comes out here, in Conclude.
    EXPECT_EQ(dialog.Conclude(), 0) << "taken: the dialog stays open";
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0], "Save Theme Changes: A theme with this name already exists.");
    dialog.GetNameField()->SetValue("slate");
    EXPECT_EQ(dialog.Conclude(), wxID_OK) << "another letter case is another name";
    EXPECT_EQ(dialog.GetNewThemeName(), "slate");

    // The menu command ends up in the scripted RunNewTheme, which enters this name and concludes
    // the dialog, so the whole path from command to written file runs without a modal loop.
    dialogs->newName = "Mine";
    wxCommandEvent add(wxEVT_MENU, bnManageThemesFrame::ID_NEW_THEME);
    manager->ProcessWindowEvent(add);
    auto* themes = Find<wxChoice>(bnManageThemesFrame::ID_THEME_CHOICE);
    EXPECT_EQ(themes->GetStringSelection(), "Mine");
    EXPECT_TRUE(wxFileExists(manager->folder.WxPath() + "/Mine.bn-theme"));
    EXPECT_TRUE(Find<wxWindow>(bnManageThemesFrame::ID_DELETE_THEME)->IsEnabled());
}

TEST_F(ThemeManagerWindow, KeepOnScreenCentresAStoredRectangleOnTheParent)
{
    wxFrame parent(nullptr, wxID_ANY, "parent", wxPoint(50, 50), wxSize(900, 700));
    manager = new TestManager;
    manager->Create(&parent, 0, 10000, "Manage Themes");
    manager->Show();
    manager->KeepOnScreen();
    const wxRect around = parent.GetRect();
    EXPECT_EQ(manager->GetSize().x, 800);
    // With the parent really at x 50 and 900 wide, this is (100 + 900 - 1) / 2 = 499, less 400, so
    // 99. The rectangle is read back from the frame because the window system may place it
    // elsewhere.
    EXPECT_EQ(manager->GetPosition().x, (2 * around.x + around.width - 1) / 2 - 400) << "centred on the parent";
    manager->stored = {50, 60, 5, 600};
    manager->KeepOnScreen();
    EXPECT_EQ(manager->GetSize().x, 800) << "a width under 10 changes nothing";
    // The parent is a local and takes its child windows with it when the test body ends, before
    // TearDown runs. Deleting the manager here and clearing the pointer prevents a second delete.
    delete manager;
    manager = nullptr;
}

TEST_F(ThemeManagerWindow, FontAndActiveLineEditsGoIntoTheEditedCopy)
{
    Open();
    qorThemes::Theme* edited = manager->GetModel().GetEditedTheme();
    Click(bnManageThemesFrame::ID_SET_FONT);
    EXPECT_EQ(edited->windowColors.dockableWindowFont.face, "Tahoma");
    EXPECT_TRUE(edited->windowColors.dockableWindowFont.bold);
    const auto texts = All<wxStaticText>(manager);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto* text) { return text->GetLabel() == "(Tahoma, 9pt)"; }));

    auto* box = All<wxCheckBox>(manager).front();
    ASSERT_NE(box, nullptr);
    const bool was = edited->editorColors.activeLineColoring;
    // SetValue raises no event in wxWidgets, hence the handmade one that follows.
    box->SetValue(!was);
    wxCommandEvent toggled(wxEVT_CHECKBOX, bnManageThemesFrame::ID_ACTIVE_LINE);
    toggled.SetEventObject(box);
    manager->ProcessWindowEvent(toggled);
    EXPECT_EQ(edited->editorColors.activeLineColoring, !was);
    // Apply is not expected to be enabled as soon as the event returns, so the loop is pumped
    // until it is.
    EXPECT_TRUE(olvex::test::PumpWindowsUntil(
        [&] { return Find<wxButton>(bnManageThemesFrame::ID_APPLY)->IsEnabled(); }, 5000));
}

TEST(ThemeManagerIcons, FollowTheScreenScale)
{
    const struct {
        int scale;
        // For 100 and 200 percent the side is 16 times the scale. For the two fractional scales it
        // is twice that: 16 x 1.5 = 24, doubled to 48, and 16 x 1.25 = 20, doubled to 40.
        int side;
    } kScales[] = {{100, 16}, {200, 32}, {150, 48}, {125, 40}};
    for (const auto& scale : kScales) {
        qorThemes::SetDpiScalePercentOverride(scale.scale);
        for (const char* name : {"add", "delete", "export", "revert", "preview"}) {
            const wxBitmap icon =
                bnManageThemesFrame::GetBitmapResource(wxString::Format("images/theme-%s-16.png", name));
            ASSERT_TRUE(icon.IsOk()) << name;
            EXPECT_EQ(icon.GetSize(), wxSize(scale.side, scale.side)) << name << " at " << scale.scale;
        }
    }
    // The override outlasts the loop, so it is put back to 100 before the remaining lookups and
    // later tests. Names that match no icon must give an invalid bitmap, not a substitute.
    qorThemes::SetDpiScalePercentOverride(100);
    EXPECT_FALSE(bnManageThemesFrame::GetBitmapResource("images/theme-other-16.png").IsOk());
    EXPECT_FALSE(bnManageThemesFrame::GetBitmapResource("images/ov.png").IsOk());
}

// The same fixture under another suite name, so a gtest filter can pick or skip the screenshots on
// their own.
class ScreenshotThemeManager : public ThemeManagerWindow {};

TEST_F(ScreenshotThemeManager, EveryCategoryAndTheNewThemeDialogInTwoThemes)
{
    Open();
    for (const char* theme : {"Modern Light", "Slate"}) {
        auto* themes = Find<wxChoice>(bnManageThemesFrame::ID_THEME_CHOICE);
        // The theme is chosen before the category loop, so each category is captured in that
        // theme, and the dialog is created only after the switch.
        Choose(bnManageThemesFrame::ID_THEME_CHOICE, themes->FindString(theme));
        auto* categories = Find<wxChoice>(bnManageThemesFrame::ID_CATEGORY_CHOICE);
        for (unsigned item = 0; item < categories->GetCount(); ++item) {
            Choose(bnManageThemesFrame::ID_CATEGORY_CHOICE, static_cast<int>(item));
            olvex::test::SaveScreenshot(manager, "ThemeManager-" + categories->GetString(item) + "-" + theme);
        }
        dlgNewTheme dialog;
        dialog.Create(manager, 10000, "New Theme");
        dialog.GetBaseChoice()->SetStringSelection(theme);
        dialog.GetNameField()->SetValue("My theme");
        olvex::test::SaveScreenshot(&dialog, wxString("NewThemeDialog-") + theme);
    }
}

}  // namespace
