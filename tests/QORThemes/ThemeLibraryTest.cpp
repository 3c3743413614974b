/*
 * Checks the theme library from its built-in themes to those read from disk, and which theme is in
 * force at each moment. The fixture starts an empty library with fixed desktop colours for each
 * test and ends it afterwards. A test first fills it with `InitDefaultThemes`, because overrides
 * only replace themes already there and custom themes are added behind them. The library, the
 * colour provider and the host kind are shared by the process, so `TearDown` resets all three.
 */
#include "QORThemes/theme_library.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "QORThemes/builtinthemes.h"
#include "QORThemes/systemcolors.h"
#include "QORThemes/themehost.h"
#include "QORThemes/themexml.h"
#include "platform/StartupNotices.h"
#include "tests/support/TempDir.h"

namespace qorThemes {
namespace {

using olvex::test::TempDir;

// This is also alphabetical order. Twilight is left out because it comes only with host kind 0; it
// sorts last, so a test can simply append it.
const std::vector<std::string> kBuiltIns = {"Charcoal", "Classic",  "Espresso", "Glitch",   "Midnight",
                                            "Modern Light", "Ore", "Slate",    "Sterling", "Titanium"};

SystemColors FakeDesktop()
{
    // All three colours differ, so a mixed-up field shows in the comparison.
    return SystemColors{Color(11, 12, 13), Color(21, 22, 23), Color(31, 32, 33)};
}

// Gives each test an empty library and named access to its entries. The helpers go through the one
// library instance, so they may be used only while it exists.
class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The provider goes in before any theme is built, so that Classic takes its menu colours
        // from the fake desktop and not from the machine the test runs on.
        SetSystemColorProvider(&FakeDesktop);
        ThemeLibrary::Init(2);
    }
    void TearDown() override
    {
        ThemeLibrary::Done();
        SetSystemColorProvider(nullptr);
        // The kind is kept outside the library and outlasts it, so every test ends on 2, the kind
        // that `SetUp` starts with.
        GetThemeHost().kind = 2;
    }

    static ThemeLibrary& Get() { return *ThemeLibrary::Get(); }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& entry : Get())
            names.push_back(entry->name);
        return names;
    }
    // Returns the first entry of that name, which is the built-in one when a custom theme shares
    // it. An unknown name throws, so the test fails with the name in its message and not on a null
    // pointer.
    static ThemeLibraryEntry& Entry(const std::string& name)
    {
        for (const auto& entry : Get())
            if (entry->name == name)
                return *entry;
        throw std::runtime_error("no theme " + name);
    }
    // The search does not stop at a match, so among entries of one name the last becomes current.
    // An unknown name leaves the current entry as it was.
    static void MakeCurrent(const std::string& name)
    {
        for (auto entry = Get().begin(); entry != Get().end(); ++entry)
            if ((*entry)->name == name)
                Get().SetCurrentIterator(entry);
    }
};

std::string BuiltInText(const std::string& name)
{
    const EmbeddedFile* file = FindBuiltInThemeFile((name + ".bn-theme").c_str());
    // The length is passed along with the data, so nothing depends on a closing zero. An unknown
    // name gives an empty text, which no theme can be read from.
    return file != nullptr ? std::string(reinterpret_cast<const char*>(file->data), file->size) : std::string();
}

// A theme text whose application background is `hex`.
std::string ThemeText(const std::string& hex)
{
    // This one colour is all that the theme sets, so it tells which file a theme came from.
    return "<BNTheme><Window><Color ID=\"ID_APPLICATION_BACKGROUND\" Value=\"" + hex + "\"/></Window></BNTheme>";
}

TEST_F(Library, BuiltInThemesComeInMenuOrderWithSlateCurrent)
{
    // Kind 0 comes last on purpose: the comparison of Twilight below the loop needs the library
    // that has it.
    for (const int hostKind : {2, 0}) {
        SCOPED_TRACE(hostKind);
        // Removes the library made by `SetUp`, or by the previous round, so that the state without
        // any library can be checked too.
        ThemeLibrary::Done();
        EXPECT_TRUE(IsSystemColorThemeActive()) << "no library: the desktop's colours";
        ThemeLibrary::Init(hostKind);
        // Having no library and having an empty one are different cases: only the first falls back
        // to the desktop's colours.
        EXPECT_FALSE(IsSystemColorThemeActive()) << "an empty library";
        Get().InitDefaultThemes("Slate");
        std::vector<std::string> expected = kBuiltIns;
        if (hostKind == 0)
            expected.push_back("Twilight");
        EXPECT_EQ(Names(), expected);
        ASSERT_NE(Get().GetCurrentIterator(), Get().end());
        EXPECT_EQ((*Get().GetCurrentIterator())->name, "Slate");
        // The current theme is the very object held by the entry, not a copy of it.
        EXPECT_EQ(Get().GetCurrentTheme(), Entry("Slate").theme_.get());
        EXPECT_FALSE(IsSystemColorThemeActive());
        for (const auto& entry : Get()) {
            ASSERT_NE(entry->defaultTheme_, nullptr) << entry->name;
            EXPECT_EQ(entry->editedTheme_, nullptr);
        }
        MakeCurrent("Classic");
        EXPECT_TRUE(IsSystemColorThemeActive());
    }
    // Twilight paints like Midnight but for its scroll-bar knob.
    WindowColors twilight = Entry("Twilight").theme_->windowColors;
    const WindowColors& midnight = Entry("Midnight").theme_->windowColors;
    EXPECT_NE(twilight.scrollbarKnob.color, midnight.scrollbarKnob.color);
    // `twilight` is a copy, so evening out the knob colour does not touch the library. After that
    // the whole set of window colours can be compared at once.
    twilight.scrollbarKnob.color = midnight.scrollbarKnob.color;
    EXPECT_EQ(twilight, midnight);
    EXPECT_NE(Entry("Twilight").theme_->languages, Entry("Midnight").theme_->languages);
}

// The child elements of a theme document's section.
std::vector<std::string> SectionElements(const std::string& text, const char* section)
{
    std::vector<std::string> names;
    const XmlDocument document = ParseXmlText(text);
    // The text must parse and have a root. Only element nodes are collected, since the line breaks
    // and comments between them are nodes of their own in the tree.
    for (xmlNode* node = xmlDocGetRootElement(document.get())->children; node != nullptr; node = node->next)
        if (IsXmlElement(node, section))
            for (xmlNode* child = node->children; child != nullptr; child = child->next)
                if (child->type == XML_ELEMENT_NODE)
                    names.push_back(reinterpret_cast<const char*>(child->name));
    return names;
}

// Needs no library, because the texts are taken straight from the embedded files.
TEST(BuiltInThemeFiles, EachReadsWholeWithItsTellingValues)
{
    const struct {
        const char* name;
        const char *application, *dockable, *dockableText, *textControl, *textControlText, *tabStart, *tabFinish,
            *editorFg, *editorBg, *highlightFg, *highlightBg;
    } kThemes[] = {
        {"Charcoal", "#293134", "#293134", "#C0C0C0", "#293134", "#FFFFFF", "#0F1415", "#0F1415", "#C0C0C0", "#293134",
         "#FFC042", "#0F1415"},
        {"Espresso", "#2B2620", "#7E7167", "#181612", "#D6D0CD", "#453F38", "#DAAF55", "#DAAF55", "#BDB69F", "#221B13",
         "#FFFFFF", "#DAAF55"},
        {"Glitch", "#404040", "#404040", "#B0B0B0", "#727272", "#C0C0C0", "#303030", "#303030", "#DCDCD4", "#303030",
         "#B0B0B0", "#303030"},
        {"Midnight", "#24231E", "#31302C", "#A39F96", "#242422", "#736F66", "#1F1E1B", "#1F1E1B", "#CDCBC2", "#000000",
         "#E7E6E2", "#1F1E1B"},
        {"Modern Light", "#F5F5F5", "#F5F5F5", "#444444", "#FFFFFF", "#1E395B", "#D5E1F2", "#D5E1F2", "#000000",
         "#FFFFFF", "#2B579A", "#D5E1F2"},
        {"Ore", "#202020", "#202020", "#606060", "#0F0F0F", "#575758", "#0F0F0F", "#0F0F0F", "#626A66", "#0F0F0F",
         "#939396", "#3D3D3D"},
        {"Slate", "#484848", "#606060", "#FFFFFF", "#323232", "#FFFFFF", "#0088CA", "#0088CA", "#FFFFFF", "#161616",
         "#FFFFFF", "#0088CA"},
        {"Sterling", "#EBEFF3", "#BDC3CA", "#41454A", "#FFFFFF", "#4A535F", "#FFFFFF", "#DEE4E9", "#252131", "#FFFFFF",
         "#FFFFFF", "#0950D0"},
        {"Titanium", "#DADADA", "#4B4B4B", "#DCDCD4", "#FFFFFF", "#484848", "#894D27", "#CB8743", "#DCDCD4", "#262626",
         "#F0F0EB", "#454545"},
        {"Twilight", "#24231E", "#31302C", "#A39F96", "#242422", "#736F66", "#1F1E1B", "#1F1E1B", "#CDCBC2", "#000000",
         "#E7E6E2", "#1F1E1B"},
    };
    for (const auto& expected : kThemes) {
        // The checks below are the same for each theme, so the trace puts the theme's name into
        // any failure message.
        SCOPED_TRACE(expected.name);
        const std::string text = BuiltInText(expected.name);
        Theme theme;
        ASSERT_TRUE(theme.LoadFromXmlText(text));
        const WindowColors& window = theme.windowColors;
        // A built-in theme must set every window colour and gradient itself; anything left out
        // would quietly keep its construction value.
        for (const auto& [id, color] : window.colorsById)
            EXPECT_TRUE(color->loaded) << id;
        for (const auto& [id, gradient] : window.gradientsById)
            EXPECT_TRUE(gradient->loaded) << id;
        EXPECT_TRUE(window.dockableWindowFont.IsDefault());
        // The gradient counts as loaded although its start still has the construction value of
        // 128, so one end is enough to set the flag.
        EXPECT_EQ(window.menuBarBackgroundGradient.start, Color(128, 128, 128)) << "only its finish is given";

        EXPECT_EQ(window.applicationBackground.color.ToString(), expected.application);
        EXPECT_EQ(window.dockableWindowBackground.color.ToString(), expected.dockable);
        EXPECT_EQ(window.dockableWindowText.color.ToString(), expected.dockableText);
        EXPECT_EQ(window.textcontrolBackground.color.ToString(), expected.textControl);
        EXPECT_EQ(window.textcontrolText.color.ToString(), expected.textControlText);
        EXPECT_EQ(window.filetabBackgroundActive.start.ToString(), expected.tabStart);
        EXPECT_EQ(window.filetabBackgroundActive.finish.ToString(), expected.tabFinish);
        EXPECT_EQ(theme.editorColors.text.foreground.ToString(), expected.editorFg);
        EXPECT_EQ(theme.editorColors.text.background.ToString(), expected.editorBg);
        EXPECT_EQ(theme.editorColors.highlightedControlItem.foreground.ToString(), expected.highlightFg);
        EXPECT_EQ(theme.editorColors.highlightedControlItem.background.ToString(), expected.highlightBg);

        // 12 + 6 + 1 = 19 elements. Counting them in the text catches an entry that the reader
        // would pass over.
        EXPECT_EQ(SectionElements(text, "Editor").size(), 19u) << "twelve pairs, six colours, one switch";
        ASSERT_NE(theme.languages.defaultLanguage, nullptr);
        const size_t languages = theme.languages.languageList.size();
        if (std::string(expected.name) == "Slate") {
            // Slate has only its default language, while the other themes bring between 9 and 16
            // languages of their own.
            EXPECT_EQ(languages, 0u);
        } else {
            EXPECT_GE(languages, 9u);
            EXPECT_LE(languages, 16u);
        }
        const size_t compare = SectionElements(text, "Compare").size();
        // Twilight has no comparison section, so its comparison colours stay at the construction
        // values.
        EXPECT_EQ(compare, std::string(expected.name) == "Twilight" ? 0u : 29u);
    }
}

TEST_F(Library, ClassicPaintsItsMenusInTheDesktopsColours)
{
    Get().InitDefaultThemes("Classic");
    const ThemeLibraryEntry& classic = Entry("Classic");
    // The flag is set on the entry and on both of its themes. What is painted follows the flag of
    // the theme in force, as the tests of overrides and previews show.
    EXPECT_TRUE(classic.useSystemColors);
    EXPECT_TRUE(classic.theme_->useSystemColors);
    EXPECT_TRUE(classic.defaultTheme_->useSystemColors);
    EXPECT_TRUE(IsSystemColorThemeActive());

    const WindowColors& menus = classic.theme_->windowColors;
    const SystemColors desktop = FakeDesktop();
    // Both ends get the same colour, which makes the gradient a flat area.
    EXPECT_EQ(menus.menuBarBackgroundGradient.start, desktop.menuBar);
    EXPECT_EQ(menus.menuBarBackgroundGradient.finish, desktop.menuBar);
    EXPECT_EQ(menus.menuBackground.color, desktop.menuBar);
    // The two light blues and the black are fixed values and do not follow the desktop.
    EXPECT_EQ(menus.menuItemCheckedBorder.color, Color(145, 201, 247));
    EXPECT_EQ(menus.menuTopLevelBackgroundActive.color, Color(145, 201, 247));
    EXPECT_EQ(menus.menuTopLevelTextActive.color, Color(0, 0, 0));
    EXPECT_EQ(menus.menuSeparator.color, desktop.grayText);
    EXPECT_EQ(menus.menuBorder.color, desktop.grayText);
    EXPECT_EQ(menus.menuItemCheckedBorderHighlight.color, desktop.highlight);

    // Outside the menus, and as built in, Classic is Charcoal.
    const Theme& charcoal = *Entry("Charcoal").theme_;
    // The desktop's colours go into the saved theme only. The built-in copy keeps Charcoal's
    // menus.
    EXPECT_EQ(*classic.defaultTheme_, charcoal);
    EXPECT_EQ(menus.applicationBackground.color, charcoal.windowColors.applicationBackground.color);
}

TEST_F(Library, OverridesReplaceTheSavedThemeOnly)
{
    Get().InitDefaultThemes("Slate");
    TempDir folder;
    // The files cover each outcome: two that read, one that is not XML, one that is empty, and one
    // whose name matches no built-in theme.
    folder.WriteFile("Slate.bn-theme", ThemeText("#010203"));
    folder.WriteFile("Classic.bn-theme", ThemeText("#040506"));
    folder.WriteFile("Charcoal.bn-theme", "not a theme");
    folder.WriteFile("Glitch.bn-theme", "");
    folder.WriteFile("Mine.bn-theme", ThemeText("#070809"));
    // Copied before the folder is read, so that the entry can be compared with its earlier state.
    const Theme charcoal = *Entry("Charcoal").theme_;

    // An empty folder name means that there are no overrides.
    LoadDefaultThemeOverrides(wxString());
    LoadDefaultThemeOverrides(folder.WxPath());
    const ThemeLibraryEntry& slate = Entry("Slate");
    EXPECT_EQ(slate.theme_->windowColors.applicationBackground.color, Color(1, 2, 3));
    // The built-in copy is untouched, so the original values are still at hand after an override.
    EXPECT_EQ(slate.defaultTheme_->windowColors.applicationBackground.color.ToString(), "#484848");
    EXPECT_EQ(Get().GetCurrentTheme(), slate.theme_.get()) << "the current entry paints with the override";
    EXPECT_EQ(*Entry("Charcoal").theme_, charcoal) << "a file that does not read is skipped";
    EXPECT_EQ(Entry("Glitch").theme_->windowColors.applicationBackground.color.ToString(), "#404040");
    EXPECT_EQ(Names(), kBuiltIns) << "overrides add nothing";

    const ThemeLibraryEntry& classic = Entry("Classic");
    EXPECT_EQ(classic.theme_->windowColors.applicationBackground.color, Color(4, 5, 6));
    // The entry keeps its flag while the theme read from the file does not carry it, and the
    // theme's own flag is the one that decides.
    EXPECT_TRUE(classic.useSystemColors);
    MakeCurrent("Classic");
    EXPECT_FALSE(IsSystemColorThemeActive()) << "an overridden Classic paints with its theme";

    // A folder text that ends in a separator is taken as it is.
    folder.WriteFile("Ore.bn-theme", ThemeText("#0A0B0C"));
    LoadDefaultThemeOverrides(folder.WxPath() + "/");
    // 0A, 0B and 0C are 10, 11 and 12.
    EXPECT_EQ(Entry("Ore").theme_->windowColors.applicationBackground.color, Color(10, 11, 12));
}

TEST_F(Library, CustomThemesComeFromTheFolderInNameOrder)
{
    Get().InitDefaultThemes("Slate");
    TempDir folder;
    // Only names that end in exactly ".bn-theme" and lie directly in the folder count. The
    // upper-case ending, the text file and the file in the inner folder are passed over, and the
    // last three have the right name but no theme in them.
    folder.WriteFile("b.bn-theme", ThemeText("#000002"));
    folder.WriteFile("A.bn-theme", ThemeText("#000001"));
    folder.WriteFile(".hidden.bn-theme", ThemeText("#000003"));
    folder.WriteFile("Slate.bn-theme", ThemeText("#000004"));
    folder.WriteFile("Upper.BN-THEME", ThemeText("#000005"));
    folder.WriteFile("notes.txt", ThemeText("#000006"));
    folder.WriteFile("inner/Deep.bn-theme", ThemeText("#000007"));
    folder.WriteFile("empty.bn-theme", "");
    folder.WriteFile("invalid.bn-theme", "<BNTheme>");
    folder.WriteFile("wrong.bn-theme", "<Theme/>");

    LoadCustomThemes(wxString());
    // A folder that does not exist adds nothing, the same as an empty name.
    LoadCustomThemes(folder.WxPath() + "/missing");
    EXPECT_EQ(Names(), kBuiltIns);
    LoadCustomThemes(folder.WxPath());
    std::vector<std::string> expected = kBuiltIns;
    // The order is by character code: the dot (46) comes before capitals (from 65), and these
    // before small letters (from 97). The custom themes follow the built-in ones as a group and
    // are not sorted in among them, and a second Slate is added, not merged.
    for (const char* name : {".hidden", "A", "Slate", "b"})
        expected.push_back(name);
    EXPECT_EQ(Names(), expected);
    // The last entry is "b", whose colour is #000002.
    const ThemeLibraryEntry& added = **std::prev(Get().end());
    EXPECT_EQ(added.theme_->windowColors.applicationBackground.color, Color(0, 0, 2));
    // A custom theme has no built-in version to go back to.
    EXPECT_EQ(added.defaultTheme_, nullptr);
    EXPECT_FALSE(added.useSystemColors);
    EXPECT_EQ((*Get().GetCurrentIterator())->name, "Slate");
    EXPECT_EQ(Get().GetCurrentTheme(), Entry("Slate").theme_.get()) << "the built-in Slate is the first of its name";
}

// Theme files that are no regular file (a folder of such a name among them)
// or too large are not read, and the user is told which; a missing override
// is no news.
TEST_F(Library, RefusedThemeFilesAreNamedToTheUser)
{
    Get().InitDefaultThemes("Slate");
    // Takes away whatever was collected before, so that the notices counted below come from the
    // two loads alone.
    platform::TakeStartupNotices();
    TempDir overrides;
    TempDir custom;
    // Opening a pipe that nobody writes to would wait without end, so the kind of file has to be
    // known before it is opened.
    ASSERT_EQ(::mkfifo((overrides / "Slate.bn-theme").c_str(), 0600), 0);
    // The link has an ordinary name but leads to a device that never runs out of data. What counts
    // is the file behind the link.
    std::filesystem::create_symlink("/dev/zero", custom / "zero.bn-theme");
    // A link to itself can't be followed to any file, so it is reported as not regular.
    std::filesystem::create_symlink(custom / "loop.bn-theme", custom / "loop.bn-theme");
    // The spaces alone reach the cap and the theme text takes it over. Spaces after the root are
    // valid XML, so the size is the only reason to refuse it.
    custom.WriteFile("large.bn-theme", ThemeText("#000001") + std::string(kMaxThemeTextSize, ' '));
    custom.WriteFile("fine.bn-theme", ThemeText("#000001"));
    std::filesystem::create_directory(overrides / "Ore.bn-theme");
    std::filesystem::create_directory(custom / "folder.bn-theme");

    // The overrides are read first, and the notices are expected in the same order: both
    // overrides, then the four custom files, each group sorted by name.
    LoadDefaultThemeOverrides(overrides.WxPath());
    LoadCustomThemes(custom.WxPath());
    std::vector<std::string> expected = kBuiltIns;
    expected.push_back("fine");
    EXPECT_EQ(Names(), expected);
    const std::vector<wxString> notices = platform::TakeStartupNotices();
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {
        {overrides / "Ore.bn-theme", "it is not a regular file"},
        {overrides / "Slate.bn-theme", "it is not a regular file"},
        {custom / "folder.bn-theme", "it is not a regular file"},
        {custom / "large.bn-theme", "it is larger than"},
        {custom / "loop.bn-theme", "it is not a regular file"},
        {custom / "zero.bn-theme", "it is not a regular file"},
    };
    // Stops the test on a wrong count, because the loop below uses the same index for both lists.
    ASSERT_EQ(notices.size(), std::size(refused));
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_TRUE(notices[i].Contains(wxString::FromUTF8(refused[i].path))) << notices[i];
        // Only the start of the size message is compared, so the test does not depend on how the
        // limit is written out.
        EXPECT_TRUE(notices[i].Contains(refused[i].reason)) << notices[i];
    }
}

TEST(ThemeFiles, ReadAsJoinedUtf8Lines)
{
    TempDir folder;
    // The three kinds of line end all disappear and the lines are joined with nothing between
    // them.
    const std::string plain = folder.WriteFile("plain.txt", "<a>\r\n<b>\n</b>\r</a>\n");
    EXPECT_EQ(ReadTextFileToString(wxString::FromUTF8(plain)), "<a><b></b></a>");
    // The UTF-8 byte order mark is dropped, as it is no part of the text.
    const std::string marked = folder.WriteFile("marked.txt", "\xEF\xBB\xBF<a>\xC3\xA9</a>\n");
    EXPECT_EQ(ReadTextFileToString(wxString::FromUTF8(marked)), "<a>\xC3\xA9</a>");
    // This is UTF-16 with the low byte first. The length is given because the text contains zero
    // bytes: 2 for the mark and 2 for each of the 5 characters make 12. The result is UTF-8 again.
    const std::string wide = folder.WriteFile("wide.txt", std::string("\xFF\xFE<\0a\0>\0\xE9\0\n\0", 12));
    EXPECT_EQ(ReadTextFileToString(wxString::FromUTF8(wide)), "<a>\xC3\xA9");
    // A file that can't be read gives the same empty text as an empty file, so callers can't tell
    // the two apart.
    EXPECT_EQ(ReadTextFileToString(wxString::FromUTF8(folder / "missing.txt")), "");
    EXPECT_EQ(ReadTextFileToString(folder.WxPath()), "") << "a folder";
}

TEST_F(Library, EraseKeepsOneThemeAndMovesTheCurrentOne)
{
    const auto first = Get().AddNewTheme("first", false);
    // The library never erases its last entry, and the returned iterator shows that nothing moved.
    EXPECT_EQ(Get().EraseTheme(first), first) << "the only entry stays";
    EXPECT_EQ(Names(), std::vector<std::string>{"first"});

    const auto second = Get().AddNewTheme("second", false);
    // `true` makes the new theme the current one, so the next call erases the current entry at the
    // end of the list.
    const auto third = Get().AddNewTheme("third", true);
    EXPECT_EQ(Get().EraseTheme(third), second) << "the last one current: the new last one follows";
    EXPECT_EQ(Get().GetCurrentIterator(), second);
    Get().SetCurrentIterator(first);
    // `second` is still used after two other entries are gone, so the container must keep the
    // iterators of the remaining entries valid.
    EXPECT_EQ(Get().EraseTheme(first), second) << "the next one follows";
    EXPECT_EQ(Names(), std::vector<std::string>{"second"});
    const auto fourth = Get().AddNewTheme("fourth", false);
    // The result is the current entry, not the one after the erased position.
    EXPECT_EQ(Get().EraseTheme(fourth), second) << "erasing another entry keeps the current one";
    EXPECT_FALSE(IsSystemColorThemeActive());

    // `Clear`, unlike `EraseTheme`, may leave the library empty, and the current position then
    // equals the end.
    Get().Clear();
    EXPECT_EQ(Get().begin(), Get().end());
    EXPECT_EQ(Get().GetCurrentIterator(), Get().end());
}

TEST_F(Library, WithoutACurrentThemeTheDefaultsStand)
{
    // The themes are loaded as usual, but none matches the name, so no entry becomes current.
    Get().InitDefaultThemes("Nothing of that name");
    EXPECT_EQ(Get().GetCurrentIterator(), Get().end());
    EXPECT_EQ(Get().GetCurrentTheme(), nullptr);
    EXPECT_FALSE(IsSystemColorThemeActive());
    // Code that paints always gets a theme from here. With no current one it has the construction
    // values, such as the white application background.
    const Theme* fallback = GetCurrentThemeOrDefault();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->windowColors.applicationBackground.color, Color(255, 255, 255));
    EXPECT_EQ(GetCurrentEditorColors().text.background, Color());

    // While the manager previews, an entry's edited copy stands in.
    MakeCurrent("Ore");
    ThemeLibraryEntry& ore = Entry("Ore");
    ore.editedTheme_ = std::make_unique<Theme>(true);
    // An edited copy alone changes nothing; it counts only once the preview is switched on.
    EXPECT_EQ(Get().GetCurrentTheme(), ore.theme_.get());
    Get().SetPreview(true);
    EXPECT_EQ(Get().GetCurrentTheme(), ore.editedTheme_.get());
    EXPECT_TRUE(IsSystemColorThemeActive()) << "the previewed copy decides";
    // Comparing addresses shows that the colours are those of the edited copy itself, so edits
    // show at once during a preview.
    EXPECT_EQ(&GetCurrentCompareColors(), &ore.editedTheme_->compareColors);
}

}  // namespace
}  // namespace qorThemes
