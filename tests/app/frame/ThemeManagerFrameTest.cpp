#include "app/frame/main.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colourdata.h>
#include <wx/filename.h>
#include <wx/scrolwin.h>

#include "app/AppIds.h"
#include "QORThemes/dialogs/bnmanagethemesframe.h"
#include "QORThemes/dialogs/managethemeapplicationitem.h"
#include "QORThemes/dialogs/panelwithtext.h"
#include "QORThemes/dialogs/thememanagerdialogs.h"
#include "QORThemes/themablecontrol.h"
#include "QORThemes/theme.h"
#include "QORThemes/theme_library.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/themes/ThemeFolders.h"
#include "tests/support/Screenshot.h"

namespace {

using qorThemes::Color;
using qorThemes::ThemeLibrary;

class AnsweringDialogs : public qorThemes::ThemeManagerDialogs {
public:
    int MessageBox(wxWindow*, const wxString&, const wxString&, long) override
    {
        ++messages;
        return wxYES;
    }
    bool ChooseColour(wxWindow*, wxColourData& data) override
    {
        data.SetColour(wxColour(10, 20, 30));
        return true;
    }
    int messages = 0;
};

// The theme library as the program loads it at start-up.
void StartThemes()
{
    ThemeLibrary::Init(2);
    ThemeLibrary::Get()->InitDefaultThemes(ovConfig::Get()->GetSelectedTheme().utf8_string());
    qorThemes::LoadDefaultThemeOverrides(GetDefaultThemeFolder());
    qorThemes::LoadCustomThemes(GetCustomThemeFolder());
}

class ThemeManagerFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupConfigPaths(wxString(), wxString());
        ovConfig::Get()->SetSelectedTheme("Slate");
        ovConfig::Get()->SetThemeManagerDialogPosition({-1, -1, 800, 600});
        for (const wxString& folder : {GetDefaultThemeFolder(), GetCustomThemeFolder()})
            wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        StartThemes();
        auto owned = std::make_unique<AnsweringDialogs>();
        dialogs = owned.get();
        qorThemes::SetThemeManagerDialogs(std::move(owned));
        MakeFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        qorThemes::SetThemeManagerDialogs(nullptr);
        ThemeLibrary::Done();
        qorThemes::ApplyThemeToAllControls();
        if (wxFileExists(GetDefaultThemeFolder() + "/Slate.bn-theme"))
            wxRemoveFile(GetDefaultThemeFolder() + "/Slate.bn-theme");
    }
    void MakeFrame()
    {
        frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    }
    void CloseFrame()
    {
        frame->Destroy();
        olvex::test::PumpWindowsUntil([] { return false; }, 50);
    }
    bnManageThemesFrame* ManageThemes()
    {
        wxCommandEvent command(wxEVT_MENU, ID_VIEW_THEMES_MANAGE_THEMES);
        frame->ProcessWindowEvent(command);
        bnManageThemesFrame* shown = nullptr;
        for (wxWindow* child : frame->GetChildren())
            if (auto* manager = dynamic_cast<bnManageThemesFrame*>(child); manager && manager->IsShown())
                shown = manager;
        return shown;
    }
    static void Click(bnManageThemesFrame* manager, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        manager->ProcessWindowEvent(click);
    }
    static void ChooseCategory(bnManageThemesFrame* manager, int item)
    {
        auto* choice = dynamic_cast<wxChoice*>(manager->FindWindow(bnManageThemesFrame::ID_CATEGORY_CHOICE));
        choice->SetSelection(item);
        wxCommandEvent chosen(wxEVT_CHOICE, bnManageThemesFrame::ID_CATEGORY_CHOICE);
        manager->ProcessWindowEvent(chosen);
    }
    static int ManagerWindows()
    {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            count += dynamic_cast<bnManageThemesFrame*>(window) != nullptr;
        return count;
    }

    ovMain* frame = nullptr;
    AnsweringDialogs* dialogs = nullptr;
};

TEST_F(ThemeManagerFrame, ASlateColourAppliedInTheManagerSurvivesARestart)
{
    bnManageThemesFrame* manager = ManageThemes();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetIcons().GetIcon(16, wxIconBundle::FALLBACK_NONE).IsOk()) << "the program's icon";
    EXPECT_EQ(manager->GetTitle(), "Manage Themes");

    wxColorPanelWithText* swatch = nullptr;
    for (wxWindow* row : manager->GetRowsWindow()->GetChildren())
        for (wxWindow* child : row->GetChildren())
            if (!swatch)
                swatch = dynamic_cast<wxColorPanelWithText*>(child);
    ASSERT_NE(swatch, nullptr);
    wxMouseEvent up(wxEVT_LEFT_UP);
    swatch->GetEventHandler()->ProcessEvent(up);
    wxWindow* apply = manager->FindWindow(bnManageThemesFrame::ID_APPLY);
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return apply->IsEnabled(); }, 5000));
    EXPECT_EQ(qorThemes::GetCurrentThemeOrDefault()->windowColors.dockableWindowBackground.color, Color(10, 20, 30))
        << "the program shows the edit";

    Click(manager, bnManageThemesFrame::ID_APPLY);
    const wxString written = wxGetHomeDir() + "/.config/Qorsoft/Olvex/DefaultThemeFiles/Slate.bn-theme";
    EXPECT_EQ(GetDefaultThemeFolder() + "/Slate.bn-theme", written) << "the settings folder of the program";
    ASSERT_TRUE(wxFileExists(written));
    EXPECT_EQ(ovConfig::Get()->GetSelectedTheme(), "Slate");
    Click(manager, bnManageThemesFrame::ID_OK);
    EXPECT_EQ(dialogs->messages, 0) << "no error, no question";

    CloseFrame();
    ThemeLibrary::Done();
    StartThemes();
    MakeFrame();
    frame->RefreshLayout();
    EXPECT_EQ(qorThemes::GetCurrentThemeOrDefault()->windowColors.dockableWindowBackground.color, Color(10, 20, 30))
        << "after a restart";
}

TEST_F(ThemeManagerFrame, ReopeningKeepsTheCategoryAndRoundsLeaveNothingBehind)
{
    bnManageThemesFrame* first = ManageThemes();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ManageThemes(), first) << "a shown window is raised, not rebuilt";
    EXPECT_EQ(first->GetSize().x, 800) << "the size of a first start";
    const wxRect around = frame->GetRect();
    EXPECT_EQ(first->GetPosition().x, (2 * around.x + around.width - 1) / 2 - 400) << "centred on the main frame";
    ChooseCategory(first, 2);
    first->SetSize(first->GetPosition().x, first->GetPosition().y, 820, first->GetSize().y);
    Click(first, bnManageThemesFrame::ID_CANCEL);
    EXPECT_FALSE(first->IsShown());
    EXPECT_EQ(ovConfig::Get()->GetThemeManagerDialogPosition().width, 820) << "kept in the settings";

    bnManageThemesFrame* second = ManageThemes();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSelectedCategory(), 2) << "the new window opens on the old category";

    for (int round = 0; round < 20; ++round) {
        bnManageThemesFrame* manager = ManageThemes();
        ASSERT_NE(manager, nullptr) << round;
        Click(manager, bnManageThemesFrame::ID_CANCEL);
        qorThemes::ApplyThemeToAllControls();
    }
    olvex::test::PumpWindowsUntil([] { return ManagerWindows() <= 1; }, 2000);
    EXPECT_EQ(ManagerWindows(), 1) << "one hidden window at most";
    ThemeLibrary* library = ThemeLibrary::Get();
    EXPECT_FALSE(library->IsPreview());
    for (const auto& entry : *library)
        EXPECT_EQ(entry->editedTheme_, nullptr) << entry->name;
    EXPECT_EQ((*library->GetCurrentIterator())->name, "Slate");
}

}  // namespace
