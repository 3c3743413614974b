/*
 * Checks that the theme property classes, built for a style number, take their colours and fonts
 * from the right entries of the library's current theme. The fixture makes a theme current whose
 * colours can't be mistaken for one another, so a wrong source shows as a wrong value, and a table
 * pairs property members with the entries they must equal. Later tests change the current theme,
 * or go without one, and look at what a rebuilt or updated property object then holds. The tests
 * share the one ThemeLibrary, so each Init needs its Done before the next test begins.
 */
#include "QORThemes/themeproperties.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "QORThemes/theme_library.h"

namespace qorThemes {
namespace {

// A theme in which every colour, gradient end, editor colour and compare
// colour differs from every other, current in a library of its own.
class DistinctTheme : public ::testing::Test {
protected:
    // Fills the theme while the test still owns it and hands it to the library last, so the
    // property objects a test builds see the finished colours.
    void SetUp() override
    {
        ThemeLibrary::Init(2);
        auto theme = std::make_unique<Theme>();
        int next = 1;
        // Red stays 7 and the counter is spread over green and blue: 1 gives (7, 0, 1), 255 gives
        // (7, 0, 255) and 256 gives (7, 1, 0). That holds up to 65535 without a repeat, and the
        // red of 7 keeps the values apart from the white and grey construction defaults. The
        // counter is captured by reference so that it runs on across the loops below; starting
        // again in one of them would produce duplicates.
        const auto distinct = [&next] {
            const int value = next++;
            return Color(7, static_cast<std::uint8_t>(value / 256), static_cast<std::uint8_t>(value % 256));
        };
        // The map values are pointers to the theme's own entries, so writing through them also
        // sets the named members, such as buttonText, that the rows read.
        for (auto& [id, entry] : theme->windowColors.colorsById)
            entry->color = distinct();
        // Each gradient uses up two numbers, so a property that swapped start and finish would
        // fail its row.
        for (auto& [id, entry] : theme->windowColors.gradientsById) {
            entry->start = distinct();
            entry->finish = distinct();
        }
        EditorColors& editor = theme->editorColors;
        // The list holds addresses because the loop must write into the theme; a list of pairs
        // would only change copies.
        for (ColorBgFg* pair : {&editor.text, &editor.highlightedControlItem, &editor.highlightedControlItemInactive}) {
            pair->foreground = distinct();
            pair->background = distinct();
        }
        // These elements are pointers to the compare colours, so the assignment reaches members
        // such as textMatchPair.background.
        for (Color* color : theme->compareColors.colorList)
            *color = distinct();
        // A face and size that differ from the default font, so that a font left uncopied is
        // noticed.
        theme->windowColors.dockableWindowFont.face = "Distinct";
        theme->windowColors.dockableWindowFont.size = 11;
        // Has to be read before the std::move in the next statement, which leaves the local
        // pointer empty. The pointer does not own the theme.
        m_theme = theme.get();
        ThemeLibrary::Get()->AddTheme("distinct", std::move(theme), true);
    }
    void TearDown() override { ThemeLibrary::Done(); }

    // Valid between SetUp and TearDown. It is const because tests that alter the theme go through
    // GetCurrentTheme instead.
    const Theme* m_theme = nullptr;
};

// Builds one table row: a label such as "ThemePropertyCheckbox(1).text", the style, and two
// functions without captures. The first constructs the property object at the time of the call, so
// it reads the theme that is current then, and copies the member out before the temporary is
// destroyed. The source expression is pasted into the second function and must be written in terms
// of its parameter t.
#define ROW(Class, style, member, source)                                                       \
    {                                                                                           \
        #Class "(" #style ")." #member, style, [](int s) { return Color(Class(s).member); },     \
            [](const Theme& t) { return Color(source); }                                        \
    }
// This and GRADIENT name the t of ROW's second function, so they only compile as the source
// argument of a row.
#define WINDOW(member) t.windowColors.member.color
#define GRADIENT(member, end) t.windowColors.member.end

// The source of a member can depend on the style, so the classes that differ by style have several
// rows. ThemePropertyControl, for example, takes its background from the editor text for style 1,
// from three different compare pairs for 2 to 4, and for 5 from the same window entry as for 0.
TEST_F(DistinctTheme, EachMemberCopiesItsSourceByStyle)
{
    // Parts of one object can follow the style differently, which is why the scrollBar members
    // have rows of their own: style 1 of ThemePropertyControl has the editor's background but a
    // scroll bar in the text compare background, while style 2 of ThemePropertyPanel changes its
    // background and keeps the ordinary scroll bar. Two members may also share one source, as
    // hiddenText and hiddenBorder do.
    const struct {
        const char* what;
        int style;
        std::function<Color(int)> member;
        std::function<Color(const Theme&)> source;
    } kRows[] = {
        ROW(ThemePropertyAuiMDIChildFrame, 0, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyAuiMDIParentFrame, 0, editorBackground, t.editorColors.text.background),
        ROW(ThemePropertyAuiMDIParentFrame, 0, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyButton, 0, textChecked, WINDOW(buttonTextChecked)),
        ROW(ThemePropertyButton, 0, borderClicked, WINDOW(buttonBorderClicked)),
        ROW(ThemePropertyButton, 0, backgroundChecked.finish, GRADIENT(buttonBackgroundGradientChecked, finish)),
        ROW(ThemePropertyCheckbox, 0, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyCheckbox, 1, text, WINDOW(dialogText2)),
        ROW(ThemePropertyCheckbox, 2, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyCheckbox, 0, markText, WINDOW(textcontrolText)),
        ROW(ThemePropertyCheckbox, 0, markBackground, WINDOW(textcontrolBackground)),
        ROW(ThemePropertyComboBox, 0, buttonText, WINDOW(buttonText)),
        ROW(ThemePropertyComboBox, 0, background, WINDOW(textcontrolBackground)),
        ROW(ThemePropertyComboBox, 0, buttonBackground.start, GRADIENT(buttonBackgroundGradient, start)),
        ROW(ThemePropertyControl, 0, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyControl, 1, background, t.editorColors.text.background),
        ROW(ThemePropertyControl, 2, background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertyControl, 3, background, t.compareColors.binaryMatchPair.background),
        ROW(ThemePropertyControl, 4, background, t.compareColors.folderMatchPair.background),
        ROW(ThemePropertyControl, 5, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyControl, 1, scrollBar.background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertyDirCtrl, 0, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyDockArt, 0, applicationBackground, WINDOW(applicationBackground)),
        ROW(ThemePropertyDockArt, 0, captionButtonMousedown, WINDOW(dockableWindowCaptionButtonMousedown)),
        ROW(ThemePropertyDockArt, 0, hiddenText, WINDOW(dockableWindowHiddenTextAndBorder)),
        ROW(ThemePropertyDockArt, 0, hiddenBorder, WINDOW(dockableWindowHiddenTextAndBorder)),
        ROW(ThemePropertyDockArt, 0, gripperShadow, WINDOW(toolbarGripperShadow)),
        ROW(ThemePropertyDockArt, 0, hiddenBackground.start, GRADIENT(dockableWindowHiddenBackground, start)),
        ROW(ThemePropertyDockArt, 0, paneDivider.finish, GRADIENT(applicationPaneDivider, finish)),
        ROW(ThemePropertyGrid, 0, buttonText, WINDOW(buttonText)),
        ROW(ThemePropertyGrid, 0, header.text, WINDOW(headerText)),
        ROW(ThemePropertyGrid, 1, scrollBar.background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertyHeader, 0, border, WINDOW(headerBorder)),
        ROW(ThemePropertyHeader, 0, background.finish, GRADIENT(headerBackgroundGradient, finish)),
        ROW(ThemePropertyListCtrl, 0, background, WINDOW(textcontrolBackground)),
        ROW(ThemePropertyListCtrl, 0, text, WINDOW(textcontrolText)),
        ROW(ThemePropertyListCtrl, 1, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyListCtrl, 3, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyListCtrl, 3, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyListCtrl, 5, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyListCtrl, 6, background, WINDOW(textcontrolBackground)),
        ROW(ThemePropertyListCtrl, 6, text, WINDOW(textcontrolText)),
        ROW(ThemePropertyListCtrl, 0, highlightBackground, t.editorColors.highlightedControlItem.background),
        ROW(ThemePropertyListCtrl, 0, inactiveHighlightText, t.editorColors.highlightedControlItemInactive.foreground),
        ROW(ThemePropertyListCtrl, 0, border, WINDOW(buttonBorder)),
        ROW(ThemePropertyListCtrl, 0, scrollBar.knob, WINDOW(scrollbarKnob)),
        ROW(ThemePropertyNetQueueItem, 0, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyPanel, 0, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyPanel, 0, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyPanel, 1, background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertyPanel, 1, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyPanel, 1, scrollBar.background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertyPanel, 2, background, WINDOW(dialogBackground2)),
        ROW(ThemePropertyPanel, 2, text, WINDOW(dialogText2)),
        ROW(ThemePropertyPanel, 2, scrollBar.background, WINDOW(scrollbarBackground)),
        ROW(ThemePropertyRadioButton, 1, text, WINDOW(dialogText2)),
        ROW(ThemePropertyRadioButton, 0, markBackground, WINDOW(textcontrolBackground)),
        ROW(ThemePropertySashLayoutWindow, 0, divider, WINDOW(splitterDivider)),
        ROW(ThemePropertyScrollBar, 0, knobHighlighted, WINDOW(scrollbarKnobHighlighted)),
        ROW(ThemePropertyScrollBar, 0, background, WINDOW(scrollbarBackground)),
        ROW(ThemePropertyScrollBar, 1, background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertyScrollWindow, 1, scrollBar.background, t.compareColors.textMatchPair.background),
        ROW(ThemePropertySplitterWindow, 0, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertySplitterWindow, 1, background, t.editorColors.text.background),
        ROW(ThemePropertySplitterWindow, 0, divider, WINDOW(splitterDivider)),
        ROW(ThemePropertyStaticBox, 1, text, WINDOW(dialogText2)),
        ROW(ThemePropertyStaticBox, 2, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyStaticLine, 0, border, WINDOW(buttonBorder)),
        ROW(ThemePropertyStaticText, 0, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyStaticText, 1, text, WINDOW(dialogText2)),
        ROW(ThemePropertyStaticText, 2, text, WINDOW(dialogText2)),
        ROW(ThemePropertyStaticText, 3, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyStatusBar, 0, separator, WINDOW(statusbarSeparator)),
        ROW(ThemePropertyStatusBar, 0, background.start, GRADIENT(statusbarGradient, start)),
        ROW(ThemePropertyTabArt, 0, controlButtonsBackgroundMousedown,
            WINDOW(filetabControlbuttonsBackgroundMousedown)),
        ROW(ThemePropertyTabArt, 0, backgroundActive.finish, GRADIENT(filetabBackgroundActive, finish)),
        ROW(ThemePropertyTabArt, 0, background.start, GRADIENT(filetabBackground, start)),
        ROW(ThemePropertyTabArt, 0, tabAreaBackground.start, GRADIENT(filetabsBackground, start)),
        ROW(ThemePropertyTabArt, 1, tabAreaBackground.start, GRADIENT(outputtabsBackground, start)),
        ROW(ThemePropertyTabArt, 2, tabAreaBackground.finish, GRADIENT(grouptabsBackground, finish)),
        ROW(ThemePropertyTabArt, 3, tabAreaBackground.finish, GRADIENT(filetabsBackground, finish)),
        ROW(ThemePropertyTextCtrl, 0, text, WINDOW(textcontrolText)),
        ROW(ThemePropertyTextCtrl, 0, background, WINDOW(textcontrolBackground)),
        ROW(ThemePropertyTextCtrl, 1, text, t.editorColors.text.foreground),
        ROW(ThemePropertyTextCtrl, 1, background, t.editorColors.text.background),
        ROW(ThemePropertyTextCtrl, 2, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyTextCtrl, 2, background, WINDOW(dockableWindowBackground)),
        ROW(ThemePropertyTextCtrl, 0, border, WINDOW(buttonBorder)),
        ROW(ThemePropertyToolBar, 0, background.finish, GRADIENT(toolbarGradient, finish)),
        ROW(ThemePropertyToolBarArt, 0, checkedBackgroundToggle, WINDOW(menuItemCheckedBackgroundToggle)),
        ROW(ThemePropertyToolBarArt, 0, topLevelTextDisabled, WINDOW(menuTopLevelTextDisabled)),
        ROW(ThemePropertyToolBarArt, 0, customizeButtonIcon, WINDOW(toolbarCustomizeButtonIcon)),
        ROW(ThemePropertyToolBarArt, 0, separator, WINDOW(menuSeparator)),
        ROW(ThemePropertyToolBarArt, 0, customizeButtonHighlight.start,
            GRADIENT(toolbarCustomizeButtonGradientHighlight, start)),
        ROW(ThemePropertyTreeCtrl, 0, text, WINDOW(dockableWindowText)),
        ROW(ThemePropertyTreeCtrl, 0, inactiveHighlightBackground,
            t.editorColors.highlightedControlItemInactive.background),
        ROW(ThemePropertyTreeCtrl, 1, scrollBar.background, t.compareColors.textMatchPair.background),
    };
    // EXPECT_EQ doesn't end the test, so one run reports all the rows that fail, each under its
    // label.
    for (const auto& row : kRows)
        EXPECT_EQ(row.member(row.style), row.source(*m_theme)) << row.what;

    // The rows can only return a Color, so the fonts are compared here.
    EXPECT_EQ(ThemePropertyListCtrl(0).font, m_theme->windowColors.dockableWindowFont);
    EXPECT_EQ(ThemePropertyTreeCtrl(0).font, m_theme->windowColors.dockableWindowFont);
}

// Both steps change the current theme in place and build a new property object, which reads the
// gradient afresh.
TEST_F(DistinctTheme, MainToolBarTakesTheBrighterEndTheFinishOnATie)
{
    ThemeGradient& toolbar = ThemeLibrary::Get()->GetCurrentTheme()->windowColors.toolbarGradient;
    // The expected results fit a brightness taken from the largest channel: 40 against 40 is a tie
    // and the finish wins. By the sum of the channels it would be 120 against 40, and the start
    // would win.
    toolbar.Set(Color(40, 40, 40), Color(40, 0, 0));
    EXPECT_EQ(ThemePropertyMainToolBar(0).background, Color(40, 0, 0)) << "equally bright";
    // Now 41 against 40 lets the start win, although its channels add up to only 41 against 120.
    toolbar.Set(Color(41, 0, 0), Color(40, 40, 40));
    EXPECT_EQ(ThemePropertyMainToolBar(0).background, Color(41, 0, 0));
}

// The object starts out with the distinct colours and font, so a member that Update skipped would
// still hold a value with red 7 or the face "Distinct".
TEST_F(DistinctTheme, UpdateOverwritesEveryMemberFromTheNewTheme)
{
    // Style 3 takes its background from another entry than the style 0 passed to Update below, so
    // the style changes along with the theme.
    ThemePropertyListCtrl list(3);
    ThemeLibrary::Get()->AddNewTheme("plain", true);
    list.Update(0);
    // The new theme has only its construction values: white window colours, default-constructed
    // editor colours, gradients from 128 to 192 and the default font.
    EXPECT_EQ(list.background, Color(255, 255, 255));
    EXPECT_EQ(list.highlightBackground, Color());
    EXPECT_EQ(list.header.background.start, Color(128, 128, 128));
    EXPECT_TRUE(list.font.IsDefault());
}

// Uses no fixture, because no theme may be current here. The expected values are the ones a newly
// constructed Theme has, so callers get usable colours before a theme is added.
TEST(ThemeProperties, WithoutACurrentThemeTakeTheConstructionDefaults)
{
    // The first pass runs with no library initialised and the second with a library to which no
    // theme was added. Both must give the same results.
    for (const bool withLibrary : {false, true}) {
        SCOPED_TRACE(withLibrary);
        if (withLibrary)
            ThemeLibrary::Init(2);
        const ThemePropertyListCtrl list(0);
        EXPECT_EQ(list.background, Color(255, 255, 255));
        EXPECT_EQ(list.text, Color(255, 255, 255));
        // Editor and compare colours fall back to Color(), unlike the window colours, which fall
        // back to white.
        EXPECT_EQ(list.highlightBackground, Color());
        EXPECT_EQ(list.inactiveHighlightText, Color());
        EXPECT_EQ(list.header.background.start, Color(128, 128, 128));
        EXPECT_EQ(list.header.background.finish, Color(192, 192, 192));
        EXPECT_TRUE(list.font.IsDefault());
        EXPECT_EQ(ThemePropertyPanel(1).background, Color()) << "a compare colour";
        EXPECT_EQ(ThemePropertyTextCtrl(1).text, Color()) << "an editor colour";
        EXPECT_EQ(ThemePropertyToolBar(0).background.finish, Color(192, 192, 192));
        // Ends the second pass's library so that it doesn't reach later tests. It also runs in the
        // first pass, where Init was not called.
        ThemeLibrary::Done();
    }
}

}  // namespace
}  // namespace qorThemes
