/*
 * Tests the Theme value type: what it holds after construction, after loading XML, and after being
 * copied or moved, and which of its parts count when two themes are compared. Much of it guards
 * one rule, that the ID maps and the colour list of a theme point into that same theme, so a
 * change through an ID and a change through the named member are the same change. Loading is
 * checked against fixture files, where entries that are not given get derived values. Equality
 * depends on the kind kept in the shared theme host, which a guard object sets and restores.
 */
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "QORThemes/theme.h"
#include "QORThemes/themehost.h"
#include "ThemeFixtures.h"

namespace qorThemes {
namespace {

// Runs the test body with the host kind set, putting the kind back after.
class HostKind {
public:
    // The old kind is saved in the initialiser, before the body overwrites it.
    explicit HostKind(int kind) : m_saved(GetThemeHost().kind) { GetThemeHost().kind = kind; }
    // Runs on every way out of the scope, a failed ASSERT's early return included, so a changed
    // kind can't leak into later tests.
    ~HostKind() { GetThemeHost().kind = m_saved; }

private:
    int m_saved;
};

// White is the construction default of the window colours; the two greys are the default start and
// finish of the gradients.
const Color kWhite(255, 255, 255);
const Color kGrey128(128, 128, 128);
const Color kGrey192(192, 192, 192);

// Checks that the maps are complete and that their pointers lead into the given object and not
// into another theme. The ASSERTs return from this helper only, so the calling test goes on after
// they fail.
void ExpectWholeAndOwn(const WindowColors& colors)
{
    ASSERT_EQ(colors.colorsById.size(), 58u);
    ASSERT_EQ(colors.gradientsById.size(), 16u);
    std::set<const void*> entries;
    for (const auto& [id, color] : colors.colorsById) {
        EXPECT_EQ(color->id, id);
        // An entry's address must lie from the start of colors up to, but not including, its end.
        // A pointer taken over from a copied theme would fall outside that range.
        EXPECT_GE(static_cast<const void*>(color), static_cast<const void*>(&colors));
        EXPECT_LT(static_cast<const void*>(color), static_cast<const void*>(&colors + 1)) << id;
        entries.insert(color);
    }
    for (const auto& [id, gradient] : colors.gradientsById) {
        EXPECT_EQ(gradient->id, id);
        EXPECT_GE(static_cast<const void*>(gradient), static_cast<const void*>(&colors));
        EXPECT_LT(static_cast<const void*>(gradient), static_cast<const void*>(&colors + 1)) << id;
        entries.insert(gradient);
    }
    // 58 colours and 16 gradients make 74 addresses. The set drops duplicates, so two IDs leading
    // to one entry would leave fewer.
    EXPECT_EQ(entries.size(), 74u) << "each ID names its own entry";
}

TEST(Theme, ConstructionDefaults)
{
    const Theme theme;
    EXPECT_FALSE(theme.useSystemColors);
    EXPECT_TRUE(Theme(true).useSystemColors);
    ExpectWholeAndOwn(theme.windowColors);
    for (const auto& [id, color] : theme.windowColors.colorsById) {
        EXPECT_EQ(color->color, kWhite) << id;
        // The loaded flag is false until a file supplies the entry.
        EXPECT_FALSE(color->loaded);
    }
    for (const auto& [id, gradient] : theme.windowColors.gradientsById) {
        EXPECT_EQ(gradient->start, kGrey128) << id;
        EXPECT_EQ(gradient->finish, kGrey192) << id;
    }
    EXPECT_EQ(theme.windowColors.matchedStringText, ColorBgFg());
    EXPECT_TRUE(theme.windowColors.dockableWindowFont.IsDefault());
    EXPECT_EQ(theme.editorColors.highlightedControlItem, ColorBgFg());
    EXPECT_TRUE(theme.editorColors.activeLineColoring);
    EXPECT_EQ(theme.languages.defaultLanguage, nullptr);
    EXPECT_TRUE(theme.languages.languageList.empty());
}

// The members starting with menus are second names for the ones starting with menu, not separate
// entries. A write through either name must show in the other and in the map.
TEST(Theme, TheMenuEntriesAreTheToolbarEntries)
{
    Theme theme;
    WindowColors& colors = theme.windowColors;
    colors.menusSeparator.color = Color(1, 2, 3);
    EXPECT_EQ(colors.menuSeparator.color, Color(1, 2, 3));
    EXPECT_EQ(colors.colorsById.at("ID_MENU_SEPARATOR")->color, Color(1, 2, 3));
    EXPECT_EQ(&colors.menusItemBackgroundHighlight, &colors.menuItemBackgroundHighlight);
    EXPECT_EQ(&colors.menusItemBorderHighlight, &colors.menuItemBorderHighlight);
    EXPECT_EQ(&colors.menusTopLevelText, &colors.menuTopLevelText);
    EXPECT_EQ(&colors.menusItemCheckedBackgroundHighlight, &colors.menuItemCheckedBackgroundHighlight);
    ExpectWholeAndOwn(colors);

    // Copying must tie the second names to the copy's own entries; if they stayed tied to those of
    // theme, the two addresses would differ.
    const Theme copy(theme);
    EXPECT_EQ(&copy.windowColors.menusSeparator, &copy.windowColors.menuSeparator) << "a copy's alias is its own";
    ExpectWholeAndOwn(copy.windowColors);
    // One entry under two names must still be written once. The search text includes the quotation
    // marks, so a longer ID that merely contains this one isn't counted.
    const std::string written = theme.SaveToXmlText();
    size_t count = 0;
    for (size_t at = written.find("\"ID_MENU_SEPARATOR\""); at != std::string::npos;
         at = written.find("\"ID_MENU_SEPARATOR\"", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

// The maps point into their own object: assignment and moves must not leave
// them pointing into the source, which is destroyed before they are read.
TEST(Theme, AssignedAndMovedThemesReadTheirOwnEntries)
{
    Theme assigned;
    auto source = std::make_unique<Theme>();
    source->windowColors.buttonText.color = Color(1, 2, 3);
    source->windowColors.toolbarGradient.Set(Color(4, 5, 6), Color(7, 8, 9));
    source->compareColors.folderStcd = Color(10, 11, 12);
    // Comes before the move below, while the source still has its values.
    assigned = *source;
    Theme moved(std::move(*source));
    Theme moveAssigned;
    // Copies moved into a temporary and then move-assigns from it, so moved keeps its own values
    // and the temporary is gone by the next statement.
    moveAssigned = Theme(moved);
    // From here on, a pointer still leading into the source would be dangling.
    source.reset();
    for (const Theme* theme : {&assigned, &moved, &moveAssigned}) {
        ExpectWholeAndOwn(theme->windowColors);
        EXPECT_EQ(theme->windowColors.colorsById.at("ID_BUTTON_TEXT")->color, Color(1, 2, 3));
        EXPECT_EQ(theme->windowColors.gradientsById.at("ID_TOOLBAR_GRADIENT")->finish, Color(7, 8, 9));
        // The list is read at position 37 and must reach this theme's folderStcd, whose own index
        // is 37 as well. That index has to survive both the assignment of a plain Color above and
        // the copies.
        EXPECT_EQ(*theme->compareColors.colorList[37], Color(10, 11, 12));
        EXPECT_EQ(theme->compareColors.folderStcd.index, 37);
    }
    // Writing through the map must change this theme's member and leave the other theme as it was.
    assigned.windowColors.colorsById.at("ID_BUTTON_TEXT")->color = Color(0, 0, 1);
    EXPECT_EQ(assigned.windowColors.buttonText.color, Color(0, 0, 1));
    EXPECT_EQ(moved.windowColors.buttonText.color, Color(1, 2, 3));
}

// Construction alone leaves all window colours white, so the other values expected here are
// produced by loading.
TEST(Theme, AnEmptyWindowSectionGivesTheDerivedDefaults)
{
    Theme theme;
    ASSERT_TRUE(theme.LoadFromXmlText(ReadThemeFixture("empty-window.bn-theme")));
    const WindowColors& colors = theme.windowColors;
    // Lists only the exceptions to white. Some follow from the default gradient: the splitter
    // divider is the middle of its ends, (128 + 192) / 2 = 160.
    const std::map<std::string, Color> derived = {
        {"ID_FILETAB_CONTROLBUTTONS", Color(0, 0, 0)},
        {"ID_TOOLBAR_CUSTOMIZE_BUTTON_ICON", Color(0, 0, 0)},
        {"ID_FILETAB_CONTROLBUTTONS_BACKGROUND_HIGHLIGHT", Color(48, 48, 48)},
        {"ID_MENU_TOP_LEVEL_TEXT_DISABLED", Color(127, 127, 127)},
        {"ID_SCROLLBAR_KNOB", Color(144, 144, 144)},
        {"ID_SPLITTER_DIVIDER", Color(160, 160, 160)},
        {"ID_SCROLLBAR_KNOB_HIGHLIGHTED", Color(192, 192, 192)},
    };
    // An ID that isn't listed above must be white, so a colour that starts being derived fails
    // here until it is added to the map.
    for (const auto& [id, color] : colors.colorsById) {
        const auto found = derived.find(id);
        EXPECT_EQ(color->color, found == derived.end() ? kWhite : found->second) << id;
    }
    for (const auto& [id, gradient] : colors.gradientsById) {
        EXPECT_EQ(gradient->start, kGrey128) << id;
        EXPECT_EQ(gradient->finish, kGrey192) << id;
    }
    // Loading also sets this pair to black on yellow, where construction leaves it at ColorBgFg().
    EXPECT_EQ(colors.matchedStringText.foreground, Color(0, 0, 0));
    EXPECT_EQ(colors.matchedStringText.background, Color(255, 255, 0));
    EXPECT_EQ(theme.editorColors, EditorColors()) << "no Editor section: construction values";
}

// An entry from the file wins over a derived one, and a derived one can in turn build on a value
// from the file, as the hidden background does with the toolbar's grey.
TEST(Theme, WindowEntriesTakeWhatTheFileGivesAndDeriveTheRest)
{
    Theme theme;
    ASSERT_TRUE(theme.LoadFromXmlText(ReadThemeFixture("window-entries.bn-theme")));
    const WindowColors& colors = theme.windowColors;
    EXPECT_EQ(colors.toolbarGradient.start, Color(0x40, 0x40, 0x40)) << "a Color sets both ends of a gradient";
    EXPECT_EQ(colors.toolbarGradient.finish, Color(0x40, 0x40, 0x40));
    EXPECT_TRUE(colors.toolbarGradient.loaded);
    EXPECT_EQ(colors.dockableWindowHiddenBackground.start, Color(0x40, 0x40, 0x40)) << "derived from the toolbar";
    EXPECT_FALSE(colors.splitterDivider.loaded) << "a Gradient does not reach a colour";
    EXPECT_EQ(colors.splitterDivider.color, Color(127, 127, 127)) << "the middle of the pane divider";
    // The ends are settled separately: the start keeps the default 128 while the finish has a
    // colour of its own.
    EXPECT_EQ(colors.menuBarBackgroundGradient.start, kGrey128);
    EXPECT_EQ(colors.menuBarBackgroundGradient.finish, Color(10, 11, 12));
    EXPECT_EQ(colors.menuTopLevelTextDisabled.color, Color(127, 50, 1));
    EXPECT_EQ(colors.menuItemCheckedBackgroundToggle.color, Color(0, 128, 255));
    EXPECT_EQ(colors.menuItemBorderToggle.color, kWhite);
    // This colour and the next have similar names, so they get different values to reveal a
    // mix-up.
    EXPECT_EQ(colors.filetabControlbuttonsBackgroundHighlight.color, Color(0x11, 0x22, 0x33));
    EXPECT_EQ(colors.filetabButtonBackgroundHighlight.color, Color(0x44, 0x55, 0x66));
    EXPECT_EQ(colors.buttonText.color, kWhite) << "a Color without Value is white";
    // White is also the default, so only the flag shows that the entry was found. It records that
    // the entry was present, not that it had a usable value.
    EXPECT_TRUE(colors.buttonText.loaded);
    EXPECT_EQ(colors.headerText.color, Color(0x22, 0x22, 0x22)) << "the last of an ID counts";
    EXPECT_EQ(colors.buttonBorder.color, kWhite);
    EXPECT_EQ(colors.matchedStringText.foreground, Color(0, 0, 255));
    EXPECT_EQ(colors.matchedStringText.background, Color(0, 255, 0));
    EXPECT_TRUE(colors.dockableWindowFont.IsDefault()) << "a font of another category is not taken";

    const EditorColors& editor = theme.editorColors;
    // Construction sets this to true, so the false comes from reading the file.
    EXPECT_FALSE(editor.activeLineColoring) << "\"TRUE\" reads as false";
    EXPECT_EQ(editor.text.foreground, Color(1, 1, 1));
    EXPECT_EQ(editor.text.background, Color(254, 254, 254));
    EXPECT_EQ(editor.bookmarks, Color(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(editor.highlightedControlItem.foreground, kWhite);
    EXPECT_EQ(editor.highlightedControlItem.background, Color(9, 80, 208));
    EXPECT_EQ(editor.highlightedControlItemInactive.background, Color(176, 176, 176));

    // A fresh theme, so nothing from the first load can stand in for the font.
    Theme fonts;
    ASSERT_TRUE(fonts.LoadFromXmlText(ReadThemeFixture("font-category-last.bn-theme")));
    EXPECT_EQ(fonts.windowColors.dockableWindowFont.face, "Sans") << "a Font naming its category last is refused";
    EXPECT_EQ(fonts.windowColors.dockableWindowFont.size, 10);
    EXPECT_TRUE(fonts.windowColors.dockableWindowFont.italic);
}

// Each variant differs from loaded in one part only, so a comparison shows whether that part
// counts for the host kind.
TEST(Theme, EqualityFollowsTheHostKind)
{
    Theme loaded;
    ASSERT_TRUE(loaded.LoadFromXmlText(ReadThemeFixture("window-entries.bn-theme")));
    const Theme copy(loaded);
    // The flags differ between copy and loaded, yet the two must be equal below, so loaded takes
    // no part in equality.
    EXPECT_FALSE(copy.windowColors.toolbarGradient.loaded) << "a copy does not carry the flags";

    Theme system(loaded);
    system.useSystemColors = true;
    Theme editor(loaded);
    editor.editorColors.lciSaved = Color(1, 1, 1);
    Theme languages(loaded);
    languages.languages.defaultLanguage = std::make_unique<ThemeLanguage>();
    Theme compare(loaded);
    // Only a font is changed, so this also shows that fonts count within the compare colours.
    compare.compareColors.binaryCompareFont.face = "Mono";
    compare.compareColors.binaryCompareFont.size = 9;
    Theme window(loaded);
    // Written through the second name of menuTopLevelText, which is the entry that gets compared.
    window.windowColors.menusTopLevelText.color = Color(3, 3, 3);

    struct Case {
        int kind;
        // True means that the variant still equals loaded, so that its part is ignored for this
        // kind.
        bool editor, languages, compare;
    };
    // Kind 0 ignores the compare colours, kind 1 looks at them but not at editor colours or
    // languages, kind 2 counts only the editor colours of the three, and kind 3 none of them.
    // Window colours count for all four kinds and useSystemColors for none.
    for (const Case& c : {Case{0, false, false, true}, Case{1, true, true, false}, Case{2, false, true, true},
                          Case{3, true, true, true}}) {
        // Must be a named object: an unnamed temporary would put the old kind back before the
        // comparisons run.
        const HostKind host(c.kind);
        EXPECT_EQ(copy, loaded) << c.kind;
        EXPECT_EQ(system, loaded) << c.kind;
        EXPECT_EQ(editor == loaded, c.editor) << c.kind;
        EXPECT_EQ(languages == loaded, c.languages) << c.kind;
        EXPECT_EQ(compare == loaded, c.compare) << c.kind;
        EXPECT_NE(window, loaded) << c.kind;
    }
}

}  // namespace
}  // namespace qorThemes
