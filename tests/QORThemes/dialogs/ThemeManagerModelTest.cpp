/*
 * Drives the theme manager's model without a dialog: a recording host stands in for the
 * application, keeps what it is told and gives canned answers. Each model test starts a fresh
 * theme library, opens a model on it, edits or selects themes, and then checks the library, the
 * host's records and the files in a temporary folder. The model holds on to the library, so the
 * library has to be started before the model is built. The last tests need no model object and
 * check window placement, captions and the table of colour rows.
 */
#include "QORThemes/dialogs/thememanagermodel.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "QORThemes/dialogs/themerowtable.h"
#include "QORThemes/theme.h"
#include "QORThemes/themefont.h"
#include "QORThemes/themehost.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithoutFileRights.h"

namespace qorThemes {
namespace {

// Stands in for the application. Questions are answered with the answer member, which a test sets
// beforehand, and both kinds of error message go into one list, so a test can check that exactly
// one was shown.
class RecordingHost : public ThemeManagerModel::Host {
public:
    RecordingHost()
    {
        // The member initialisers have already run here, so the root folder exists and both paths
        // are set.
        wxMkdir(defaultFolder);
        wxMkdir(customFolder);
    }
    void RefreshApplicationTheme() override { ++refreshes; }
    void RefreshThemesMenu() override { ++menus; }
    wxString GetDefaultThemeFolder() override { return defaultFolder; }
    wxString GetCustomThemeFolder() override { return customFolder; }
    void SetSelectedThemeName(const wxString& name) override { selectedName = name; }
    void ShowError(const wxString& message) override { errors.push_back(message); }
    void TellWriteFailure(const wxString& text) override { errors.push_back(text); }
    void ShowThemeNameExists() override { ++nameClashes; }
    bool AskYesNo(const wxString& message, const wxString& caption) override
    {
        questions.push_back(caption + ": " + message);
        return answer;
    }

    // Must stay declared before the two folder paths, whose initialisers read it. The paths are
    // plain members so that a test can point the host at a folder that does not exist.
    olvex::test::TempDir root;
    wxString defaultFolder = root.WxPath() + "/DefaultThemeFiles";
    wxString customFolder = root.WxPath() + "/CustomThemeFiles";
    int refreshes = 0;
    int menus = 0;
    int nameClashes = 0;
    bool answer = true;
    wxString selectedName;
    std::vector<wxString> errors;
    std::vector<wxString> questions;
};

// Gives the sorted names of the files directly in a folder, and an empty list if the folder is
// missing. Hidden files are included, so a forgotten staging file would be noticed. Subfolders are
// neither listed nor entered, because the flags leave out directories.
std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString found;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> names;
    for (const wxString& path : found)
        names.push_back(path.AfterLast('/'));
    std::sort(names.begin(), names.end());
    return names;
}

class ThemeManager : public ::testing::Test {
protected:
    void SetUp() override { Start("Slate"); }
    void TearDown() override { ThemeLibrary::Done(); }
    // Replaces the running library by a new one with the named theme current. Iterators and models
    // taken from the old library are invalid afterwards, so a test that needs another start theme
    // calls this before it builds its model.
    void Start(const std::string& current)
    {
        ThemeLibrary::Done();
        ThemeLibrary::Init(2);
        library = ThemeLibrary::Get();
        library->InitDefaultThemes(current);
    }
    // Returns the library's end iterator for an unknown name, so compare with end() before
    // dereferencing.
    ThemeLibrary::iterator Find(const std::string& name)
    {
        return std::find_if(library->begin(), library->end(), [&](const auto& entry) { return entry->name == name; });
    }
    // The model lists library iterators, so a theme's row is found by comparing iterators. The
    // result is -1 both for a theme that is not listed and for one that does not exist.
    int Position(ThemeManagerModel& model, const std::string& name)
    {
        const auto& listed = model.GetListed();
        const auto found = std::find(listed.begin(), listed.end(), Find(name));
        return found == listed.end() ? -1 : static_cast<int>(found - listed.begin());
    }

    ThemeLibrary* library = nullptr;
    RecordingHost host;
};

// Follows one session: an edit and its revert, then a selection with no edit, then preview off and
// on, and finally Apply. Either an edit or a changed selection alone is enough to count as
// unsaved.
TEST_F(ThemeManager, UnsavedChangesAndButtonsFollowSelectEditRevertAndApply)
{
    ThemeManagerModel model(*library, host);
    model.Open();
    ASSERT_EQ(model.GetSelectedEntry(), Find("Slate"));
    EXPECT_TRUE(library->IsPreview());
    EXPECT_EQ(Position(model, "Classic"), -1) << "the desktop's colours are not listed";
    EXPECT_FALSE(model.HasUnsavedChanges());
    ThemeManagerModel::ButtonStates states = model.GetButtonStates();
    EXPECT_FALSE(states.remove) << "built in";
    EXPECT_FALSE(states.revert);
    EXPECT_TRUE(states.exportTheme);

    // The edit is written straight through the pointer and the model is not told, so it has to
    // find the change by itself when asked.
    Color& pane = model.GetEditedTheme()->windowColors.dockableWindowBackground.color;
    pane = Color(1, 2, 3);
    EXPECT_TRUE(model.HasUnsavedChanges());
    EXPECT_TRUE(model.GetButtonStates().revert);
    EXPECT_EQ(GetCurrentThemeOrDefault()->windowColors.dockableWindowBackground.color, Color(1, 2, 3))
        << "the application shows the edit while previewing";
    ASSERT_TRUE(model.RevertToDefaults());
    EXPECT_FALSE(model.HasUnsavedChanges());
    EXPECT_FALSE(model.GetButtonStates().revert);

    model.Select(Position(model, "Modern Light"));
    EXPECT_EQ(library->GetCurrentIterator(), Find("Modern Light"));
    EXPECT_TRUE(model.HasUnsavedChanges()) << "another theme selected";
    // Turning the preview off changes only what the application shows. The selection stays on
    // Modern Light, which is why Apply after the second toggle saves that theme.
    model.TogglePreview();
    EXPECT_EQ(library->GetCurrentIterator(), Find("Slate")) << "preview off shows the saved theme";
    model.TogglePreview();
    model.Apply();
    EXPECT_FALSE(model.HasUnsavedChanges());
    EXPECT_EQ(host.selectedName, "Modern Light");
    // Apply also moves the point of return: cancelling after this would go back to Modern Light
    // and no longer to Slate.
    EXPECT_EQ(model.GetThemeToRevertTo(), Find("Modern Light"));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(ThemeManager, ApplyWritesEveryListedThemeAndKeepsTheEdits)
{
    ThemeManagerModel model(*library, host);
    model.Open();
    model.GetEditedTheme()->windowColors.dockableWindowBackground.color = Color(1, 2, 3);
    // A copy of the edited Slate, colour change included, so the new theme does not depend on the
    // edited theme that the model owns.
    const Theme base = *model.GetEditedTheme();
    ASSERT_TRUE(model.AddNewTheme("Mine", base));
    // Only adding has happened so far, so the file comes from AddNewTheme itself and not from
    // Apply.
    EXPECT_EQ(FilesIn(host.customFolder), std::vector<wxString>{"Mine.bn-theme"}) << "written at once";
    model.Apply();

    // The expected names come from the listed themes that have a default version, which are the
    // built-in ones. Mine has none and belongs in the custom folder. Classic is not listed, so no
    // file is expected for it.
    std::vector<wxString> expected;
    for (const auto& entry : model.GetListed())
        if ((*entry)->defaultTheme_)
            expected.push_back(wxString::FromUTF8((*entry)->name) + ".bn-theme");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(host.defaultFolder), expected) << "built-in themes, and nothing left beside them";
    EXPECT_EQ(FilesIn(host.customFolder), std::vector<wxString>{"Mine.bn-theme"});

    // The edit to Slate is checked twice, once in the file read back and once in the library's
    // saved theme, because Apply must update both.
    const std::string text = ReadTextFileToString(host.defaultFolder + "/Slate.bn-theme");
    Theme reread;
    ASSERT_TRUE(reread.LoadFromXmlText(text));
    EXPECT_EQ(reread.windowColors.dockableWindowBackground.color, Color(1, 2, 3));
    EXPECT_EQ((*Find("Slate"))->theme_->windowColors.dockableWindowBackground.color, Color(1, 2, 3))
        << "the saved theme took the edit";
    // Adding a theme also selects it, so Apply reports Mine although the edit was made to Slate.
    EXPECT_EQ(host.selectedName, "Mine");
}

TEST_F(ThemeManager, ImportTakesTheFileNameAndRefusesClashesAndBadFiles)
{
    olvex::test::TempDir source;
    (*Find("Slate"))->theme_->windowColors.applicationBackground.color = Color(9, 8, 7);
    // The text carries the odd colour (9, 8, 7) set just above, which later proves that the
    // imported theme really came from this file.
    const std::string slate = (*Find("Slate"))->theme_->SaveToXmlText();
    // Both endings are dropped from the name, which leaves My. The second file, in a subfolder,
    // gives the same name and so causes the clash further down.
    source.WriteFile("My.bn-theme.bn-theme", slate);
    source.WriteFile("clash/My.bn-theme", slate);
    source.WriteFile("Empty.bn-theme", "");
    source.WriteFile("Page.bn-theme", "<html><body>not a theme</body></html>");

    ThemeManagerModel model(*library, host);
    model.Open();
    const size_t before = model.GetListed().size();
    ASSERT_TRUE(model.Import(wxString::FromUTF8(source / "My.bn-theme.bn-theme")));
    ASSERT_EQ(model.GetListed().size(), before + 1);
    EXPECT_EQ((*model.GetSelectedEntry())->name, "My");
    EXPECT_EQ(library->GetCurrentIterator(), Find("My")) << "previewed";
    EXPECT_EQ(model.GetEditedTheme()->windowColors.applicationBackground.color, Color(9, 8, 7));
    EXPECT_EQ(FilesIn(host.customFolder), std::vector<wxString>{"My.bn-theme"});
    EXPECT_EQ(host.menus, 1);

    // Counts the library's entries and not only the listed ones, so a refused import that left a
    // half-added theme behind would be seen.
    const size_t entries = std::distance(library->begin(), library->end());
    // A null error means that no message is expected: a name clash is reported through its own
    // host call and not as an error text. An empty and a missing file share the loading error,
    // while a file with text that is not a theme gives the processing error.
    const struct {
        const char* file;
        int clashes;
        const char* error;
    } kRefused[] = {
        {"clash/My.bn-theme", 1, nullptr},
        {"Empty.bn-theme", 0, "Error loading the file."},
        {"Page.bn-theme", 0, "Error processing the file."},
        {"Missing.bn-theme", 0, "Error loading the file."},
    };
    for (const auto& refused : kRefused) {
        host.errors.clear();
        host.nameClashes = 0;
        EXPECT_FALSE(model.Import(wxString::FromUTF8(source / refused.file))) << refused.file;
        EXPECT_EQ(host.nameClashes, refused.clashes) << refused.file;
        EXPECT_EQ(host.errors, refused.error ? std::vector<wxString>{refused.error} : std::vector<wxString>{})
            << refused.file;
        EXPECT_EQ(static_cast<size_t>(std::distance(library->begin(), library->end())), entries) << refused.file;
    }
    EXPECT_EQ(model.GetListed().size(), before + 1);
}

TEST_F(ThemeManager, DeleteRemovesTheFileAndMovesTheThemeToReturnTo)
{
    ThemeManagerModel model(*library, host);
    model.Open();
    ASSERT_TRUE(model.AddNewTheme("Mine", *model.GetEditedTheme()));
    // After Apply, Mine is both the current theme and the one to return to. Deleting it therefore
    // forces the model to find another theme to return to.
    model.Apply();
    ASSERT_EQ(model.GetThemeToRevertTo(), Find("Mine"));
    ASSERT_TRUE(model.GetButtonStates().remove);

    // Answering no must leave the file in place. The question is asked before anything is removed.
    host.answer = false;
    EXPECT_FALSE(model.DeleteSelected());
    EXPECT_TRUE(wxFileExists(host.customFolder + "/Mine.bn-theme"));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Delete Theme: Do you wish to delete 'Mine'?\n\nThis action is permanent.");

    host.answer = true;
    EXPECT_TRUE(model.DeleteSelected());
    EXPECT_FALSE(wxFileExists(host.customFolder + "/Mine.bn-theme"));
    EXPECT_EQ(Find("Mine"), library->end());
    EXPECT_EQ(model.GetThemeToRevertTo(), library->GetCurrentIterator()) << "the library's answer";
    EXPECT_NE(model.GetThemeToRevertTo(), library->end());
    // The list is one shorter than the library because Classic is in the library but not listed.
    EXPECT_EQ(model.GetListed().size(), static_cast<size_t>(std::distance(library->begin(), library->end())) - 1);
}

TEST_F(ThemeManager, OpenedUnderClassicShowsTheFirstListedThemeAndCancelReturns)
{
    // Restarts the library before the model exists. Classic is not listed, so the model cannot
    // select the current theme and falls back to row 0.
    Start("Classic");
    ThemeManagerModel model(*library, host);
    model.Open();
    EXPECT_EQ(model.GetSelection(), 0);
    EXPECT_EQ(library->GetCurrentIterator(), model.GetListed().front());
    EXPECT_TRUE(model.HasUnsavedChanges()) << "the selection is not the theme to return to";

    model.GetEditedTheme()->windowColors.applicationBackground.color = Color(5, 5, 5);
    host.answer = false;
    // Called with false, the model asks the user first. A no returns false and keeps the edited
    // copies; a yes returns true, drops them, ends the preview and brings Classic back.
    EXPECT_FALSE(model.DiscardChanges(false)) << "the user keeps the edits";
    EXPECT_NE(model.GetEditedTheme(), nullptr);
    host.answer = true;
    EXPECT_TRUE(model.DiscardChanges(false));
    // Two calls, two questions: an earlier no is not remembered.
    ASSERT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.questions[0], "Discard Changes: Are you sure you want to discard your changes to the themes?");
    EXPECT_EQ(library->GetCurrentIterator(), Find("Classic"));
    EXPECT_FALSE(library->IsPreview());
    // No entry may keep an edited copy once the changes are discarded.
    EXPECT_TRUE(std::none_of(library->begin(), library->end(), [](const auto& e) { return bool(e->editedTheme_); }));
}

TEST_F(ThemeManager, NamesThatWouldLeaveTheThemeFolderAreRefused)
{
    // Dots, spaces and letters outside ASCII are fine. An empty name, either kind of slash and
    // control characters, delete included, are refused.
    const struct {
        const char* name;
        bool valid;
    } kNames[] = {
        {"Mine", true},      {"my theme.v2", true}, {"Ünïcode", true}, {"", false},
        {"../x", false},     {"a/b", false},        {"a\\b", false},   {"tab\there", false},
        {"line\nfeed", false}, {"\x7f", false},
    };
    for (const auto& name : kNames)
        EXPECT_EQ(ThemeManagerModel::IsValidThemeName(wxString::FromUTF8(name.name)), name.valid) << name.name;

    ThemeManagerModel model(*library, host);
    model.Open();
    EXPECT_FALSE(model.AddNewTheme("../x", *model.GetEditedTheme()));
    EXPECT_FALSE(model.AddNewTheme("Slate", *model.GetEditedTheme())) << "in use";
    // This is where ../x would have ended up: one level above the custom folder, in the root.
    EXPECT_FALSE(wxFileExists(host.root.WxPath() + "/x.bn-theme"));
    EXPECT_EQ(Find("../x"), library->end());
    // Cuts at the last slash of either kind and then drops every repeated theme ending. A name
    // without the ending is kept as it is.
    EXPECT_EQ(ThemeManagerModel::ImportedThemeName("/a/b\\My.bn-theme.bn-theme"), "My");
    EXPECT_EQ(ThemeManagerModel::ImportedThemeName("/a/NoExtension"), "NoExtension");
}

TEST_F(ThemeManager, AFailedWriteIsReportedOnceAndLeavesTheOldFile)
{
    ThemeManagerModel model(*library, host);
    model.Open();
    // A folder that takes no new files, over a file that takes no text:
    // neither a copy nor the file itself can be written.
    const std::string slate = host.root.WriteFile("DefaultThemeFiles/Slate.bn-theme", "old");
    {
        // Mode bits do not stop a process with a superuser's file rights, so the block gives those
        // up before it takes the write permissions away.
        const olvex::test::WithoutFileRights unprivileged;
        chmod(slate.c_str(), 0444);
        chmod(host.defaultFolder.utf8_str(), 0555);
        model.Apply();
        // The folder gets its write permission back because deleting a file needs rights on its
        // folder, and the temporary tree is still to be removed.
        chmod(host.defaultFolder.utf8_str(), 0755);
    }
    // Each built-in theme would fail in the same way, but one Apply gives one message, which names
    // a file and the system's reason.
    ASSERT_EQ(host.errors.size(), 1u) << "once for all themes";
    EXPECT_TRUE(host.errors[0].StartsWith("Error writing to the file.\n" + host.defaultFolder + "/") &&
                host.errors[0].EndsWith(".bn-theme\nPermission denied"))
        << host.errors[0] << ": the first file not written, and why";
    EXPECT_EQ(olvex::test::ReadFile(host.root / "DefaultThemeFiles/Slate.bn-theme"), "old");

    host.errors.clear();
    host.customFolder = host.root.WxPath() + "/missing";
    // A failed write does not undo the addition: the call still returns true and the theme stays
    // in the library, with the error told to the host.
    EXPECT_TRUE(model.AddNewTheme("Mine", *model.GetEditedTheme()));
    EXPECT_EQ(host.errors, std::vector<wxString>{"Error writing to the file.\n" + host.customFolder +
                                                 "/Mine.bn-theme\nNo such file or directory"});
    EXPECT_NE(Find("Mine"), library->end()) << "the library keeps the theme";

    host.errors.clear();
    model.Export(host.root.WxPath() + "/missing/Out.bn-theme");
    EXPECT_EQ(host.errors, std::vector<wxString>{"Error creating the file.\n" + host.root.WxPath() +
                                                 "/missing/Out.bn-theme\nNo such file or directory"});

    host.errors.clear();
    const wxString exported = host.root.WxPath() + "/Out.bn-theme";
    // The existing short file shows that an export replaces the whole content; remains of the old
    // text would make the file unreadable as a theme.
    host.root.WriteFile("Out.bn-theme", "old");
    model.GetEditedTheme()->windowColors.applicationBackground.color = Color(4, 5, 6);
    model.Export(exported);
    EXPECT_TRUE(host.errors.empty());
    Theme reread;
    ASSERT_TRUE(reread.LoadFromXmlText(ReadTextFileToString(exported))) << "replaced whole";
    EXPECT_EQ(reread.windowColors.applicationBackground.color, Color(4, 5, 6)) << "unsaved edits included";
    // The two theme folders are not listed, since only files count, so the export has to be the
    // one file in the root.
    EXPECT_EQ(FilesIn(host.root.WxPath()), std::vector<wxString>{"Out.bn-theme"}) << "no staging file left";
}

// The message names the first theme file not written, though later ones are
// written well.
TEST_F(ThemeManager, AnApplyWhoseFirstWriteFailsIsToldThoughLaterOnesAreWritten)
{
    ThemeManagerModel model(*library, host);
    model.Open();
    // Open gives the themes that can be edited their working copies, and Apply writes in library
    // order. The first entry with such a copy is therefore the first file written.
    const auto first = std::find_if(library->begin(), library->end(), [](const auto& entry) {
        return entry->editedTheme_ != nullptr;
    });
    ASSERT_NE(first, library->end());
    // A folder where the first theme's file would go: it cannot be replaced
    // by a file.
    const wxString refused = host.defaultFolder + "/" + wxString::FromUTF8((*first)->name) + ".bn-theme";
    ASSERT_TRUE(wxMkdir(refused));
    model.Apply();
    ASSERT_EQ(host.errors.size(), 1u);
    // The system reports that the target is a directory. This message must survive the successful
    // writes that come after it.
    EXPECT_EQ(host.errors[0], "Error writing to the file.\n" + refused + "\n" + wxSysErrorMsgStr(EISDIR));
    // The directory in the way is not counted, so these are real files written after the failure.
    EXPECT_GT(FilesIn(host.defaultFolder).size(), 1u) << "the others are written";
}

TEST(ThemeManagerLayout, KeepOnScreenAppliesOnlyRectanglesMostlyOnTheScreen)
{
    using Rect = ThemeManagerModel::Rect;
    // Position first, then size. A stored position of -1, -1 means none was kept, and the window
    // is centred on this parent: 100 + (1001 - 800) / 2 = 200 across and 100 + (801 - 600) / 2 =
    // 200 down, with halves dropped.
    const Rect parent{100, 100, 1001, 801};
    // The pairs sit on either side of each limit for a 1920 by 1200 screen. Of a 900 wide window,
    // 300 visible pixels at the left are too few and 400 are enough; at the right 220 are too few
    // and 320 are enough. At the bottom 199 of 600 rows are refused and 200 kept. A top of 23 is
    // refused and 24 kept.
    const struct {
        Rect stored;
        std::optional<Rect> kept;
    } kCases[] = {
        {{-1, -1, 800, 600}, Rect{200, 200, 800, 600}},
        {{50, 60, 800, 600}, Rect{50, 60, 800, 600}},
        {{50, 60, 9, 600}, std::nullopt},
        {{50, 60, 800, 9}, std::nullopt},
        {{50, 23, 800, 600}, std::nullopt},
        {{50, 24, 800, 600}, Rect{50, 24, 800, 600}},
        {{-600, 100, 900, 600}, std::nullopt},
        {{-500, 100, 900, 600}, Rect{-500, 100, 900, 600}},
        {{1700, 100, 900, 600}, std::nullopt},
        {{1600, 100, 900, 600}, Rect{1600, 100, 900, 600}},
        {{100, 1001, 900, 600}, std::nullopt},
        {{100, 1000, 900, 600}, Rect{100, 1000, 900, 600}},
    };
    for (const auto& c : kCases) {
        const auto kept = ThemeManagerModel::KeepOnScreen(c.stored, parent, 1920, 1200);
        EXPECT_EQ(kept.has_value(), c.kept.has_value()) << c.stored.x << "," << c.stored.y;
        // The check before this one does not stop the test, so both values are tested again before
        // they are dereferenced.
        if (kept && c.kept) {
            EXPECT_EQ(*kept, *c.kept) << c.stored.x << "," << c.stored.y;
        }
    }
}

TEST(ThemeManagerLayout, CaptionsAndFontLabel)
{
    // The three channels are added up: a sum of up to 384 gets a white caption, and 385 is the
    // first that does not.
    EXPECT_TRUE(ThemeManagerModel::IsCaptionWhite(0, 0, 0));
    EXPECT_TRUE(ThemeManagerModel::IsCaptionWhite(128, 128, 128)) << "sum 384";
    EXPECT_FALSE(ThemeManagerModel::IsCaptionWhite(128, 128, 129)) << "sum 385";
    ThemeFont font;
    // A missing font and a font with nothing set read the same, so a caller may pass null.
    EXPECT_EQ(ThemeManagerModel::FormatFontLabel(nullptr), "(Default Font)");
    EXPECT_EQ(ThemeManagerModel::FormatFontLabel(&font), "(Default Font)");
    font.face = "Tahoma";
    font.size = 9;
    EXPECT_EQ(ThemeManagerModel::FormatFontLabel(&font), "(Tahoma, 9pt)");
}

TEST(ThemeManagerRows, CategoriesAndRowsFollowTheHostAndReachTheirColours)
{
    std::vector<std::string> labels;
    // The argument picks the host, and the result depends on it: 2 gets five categories, while 0
    // gets a sixth for the text editor.
    for (const ThemeCategory& category : GetThemeCategories(2))
        labels.push_back(category.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Dockable Panes", "Tabs", "Toolbars", "Controls", "Menus"}));
    ASSERT_EQ(GetThemeCategories(0).size(), 6u);
    // The last of six categories has the id 4, so ids are not positions in the list. Rows are
    // looked up by id.
    EXPECT_EQ(GetThemeCategories(0).back().id, 4) << "Text Editor last";

    const std::vector<const ThemeRow*> panes = GetThemeRows(0, 2);
    ASSERT_EQ(panes.size(), 15u);
    EXPECT_STREQ(panes.back()->label, "Matched String Text");
    EXPECT_EQ(GetThemeRows(0, 0).size(), 14u);
    // An unknown category gives an empty list and not an error.
    EXPECT_TRUE(GetThemeRows(9, 2).empty());

    Theme theme;
    for (const int category : {0, 1, 2, 3, 4, 5})
        for (const ThemeRow* row : GetThemeRows(category, 2)) {
            const ThemeRowColors colors = ResolveThemeRow(theme, *row);
            EXPECT_NE(colors.first, nullptr) << row->label;
            // A row of kind Color or EditorColor has one colour and leaves the second pointer
            // null. A row of another kind must supply both, so code that shows rows has to check
            // the second pointer.
            EXPECT_EQ(colors.second != nullptr, row->kind != ThemeRowKind::Color && row->kind != ThemeRowKind::EditorColor)
                << row->label;
        }

    // Looks a row up by its label and returns the address of its first colour inside the theme
    // above, or null if no row has that label.
    const auto find = [&](int category, const std::string& label) {
        for (const ThemeRow* row : GetThemeRows(category, 2))
            if (row->label == label)
                return ResolveThemeRow(theme, *row).first;
        return static_cast<Color*>(nullptr);
    };
    // These menu rows have no colour of their own but reach the toolbar's. Equal addresses mean
    // that an edit in either category changes both.
    const struct {
        const char* menu;
        const char* toolbar;
    } kAliases[] = {
        {"Main menu text", "Toolbar Text"},
        {"Separator", "Toolbar Separator"},
        {"Menu item background (highlighted)", "Toolbar Button Background (Highlighted)"},
        {"Menu item border (highlighted)", "Toolbar Button Border (Highlighted)"},
        {"Checked item background (highlighted)", "Toolbar Button Background (Pressed)"},
    };
    for (const auto& alias : kAliases) {
        // Checked first, because two labels that were both not found would give null twice and
        // compare as equal.
        ASSERT_NE(find(5, alias.menu), nullptr) << alias.menu;
        EXPECT_EQ(find(5, alias.menu), find(2, alias.toolbar)) << alias.menu;
    }
    // This row stands among the controls but is stored with the editor's colours.
    EXPECT_EQ(find(3, "Highlighted List/Tree Control Item"), &theme.editorColors.highlightedControlItem.foreground);
}

}  // namespace
}  // namespace qorThemes
