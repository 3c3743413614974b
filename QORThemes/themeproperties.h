/*
 * Declares one data holder per kind of control behind a common base, so that they can be refreshed
 * through one call. Except for the gauge, which has no members, the constructors end by calling
 * Update, and an object has its colours as soon as it exists. Scroll bars and headers are held by
 * value and refreshed by their owner's Update, so callers need to update only the outer object.
 * The style is not stored: a later Update must be given the style the object was built with, or
 * members will be taken from the sources of another style.
 */
#pragma once

// Theme properties: the colours (and for some the font) one kind of control
// paints with, copied from the current theme when the control is built and
// again on every theme switch. Paint code reads the property, never the
// theme. The theme style of the control picks where some members come from.

#include "QORThemes/color.h"
#include "QORThemes/themefont.h"
#include "QORThemes/themegradient.h"

namespace qorThemes {

// Lets code refresh a property without knowing which kind of control it belongs to.
class ThemeProperty {
public:
    // Virtual so that a derived property can be deleted through a ThemeProperty pointer.
    virtual ~ThemeProperty() = default;
    // Re-copies every member from the current theme.
    virtual void Update(int themeStyle) = 0;
};

class ThemePropertyAuiMDIChildFrame : public ThemeProperty {
public:
    // A virtual call in a constructor runs the version of the class being built, so a subclass's
    // override of Update would not be reached from here. explicit keeps a bare int from converting
    // to a property; the other constructors follow the same pattern.
    explicit ThemePropertyAuiMDIChildFrame(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color background;
};

class ThemePropertyAuiMDIParentFrame : public ThemeProperty {
public:
    explicit ThemePropertyAuiMDIParentFrame(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Taken from the editor's text background, not from the window colours.
    Color editorBackground;
    Color background;
};

class ThemePropertyButton : public ThemeProperty {
public:
    explicit ThemePropertyButton(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color text;
    Color textChecked;
    Color border;
    // The clicked state has only a border of its own, and the checked state only text and
    // gradient; the remaining members serve all states.
    Color borderClicked;
    ThemeGradient background;
    ThemeGradient backgroundChecked;
};

class ThemePropertyCheckbox : public ThemeProperty {
public:
    explicit ThemePropertyCheckbox(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Style 1: dialog text.
    Color text;
    // Mark and mark background are the text control colours, whatever the style.
    Color markText;
    Color border;
    Color markBackground;
};

class ThemePropertyComboBox : public ThemeProperty {
public:
    explicit ThemePropertyComboBox(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Goes with buttonBackground; background and text below belong to the field.
    Color buttonText;
    Color border;
    Color background;
    Color text;
    ThemeGradient buttonBackground;
};

// Also used as a member of larger properties, which hand it their own style number. Only 1 makes a
// difference here.
class ThemePropertyScrollBar : public ThemeProperty {
public:
    explicit ThemePropertyScrollBar(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color knob;
    Color knobHighlighted;
    // Style 1: the compare colours' text-match background.
    Color background;
};

class ThemePropertyHeader : public ThemeProperty {
public:
    // The style is accepted but ignored, so headers get the same colours in every owner.
    explicit ThemePropertyHeader(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color text;
    Color border;
    ThemeGradient background;
};

class ThemePropertyControl : public ThemeProperty {
public:
    // scrollBar is filled once in the initializer list and again when Update calls
    // scrollBar.Update; with the same style and theme the second pass copies the same values.
    explicit ThemePropertyControl(int themeStyle = 0) : scrollBar(themeStyle) { Update(themeStyle); }
    void Update(int themeStyle) override;

    ThemePropertyScrollBar scrollBar;
    // Style 1 editor text, 2 text-match, 3 binary-match, 4 folder-match
    // background; otherwise the dockable windows' background.
    Color background;
    ThemeGradient buttonBackground;
};

class ThemePropertyDirCtrl : public ThemeProperty {
public:
    explicit ThemePropertyDirCtrl(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color background;
    Color text;
};

class ThemePropertyDockArt : public ThemeProperty {
public:
    explicit ThemePropertyDockArt(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color applicationBackground;
    Color captionText;
    Color captionButton;
    Color captionButtonMousedown;
    Color captionButtonHighlight;
    // Filled from the same theme colour as hiddenBorder.
    Color hiddenText;
    Color hiddenBorder;
    Color gripper;
    Color gripperShadow;
    ThemeGradient captionBackground;
    // Has the same source as the background of ThemePropertyToolBar.
    ThemeGradient toolbarBackground;
    ThemeGradient hiddenBackground;
    ThemeGradient paneDivider;
};

// Has nothing to copy. The empty Update makes the class concrete, and the unused style parameter
// lets it be constructed like the other properties.
class ThemePropertyGauge : public ThemeProperty {
public:
    explicit ThemePropertyGauge(int /*themeStyle*/ = 0) {}
    void Update(int /*themeStyle*/) override {}
};

class ThemePropertyGrid : public ThemeProperty {
public:
    // Members are constructed in the order of their declaration, so the initializers name
    // scrollBar before header to match it.
    explicit ThemePropertyGrid(int themeStyle = 0) : scrollBar(themeStyle), header(themeStyle) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color text;
    Color background;
    Color border;
    Color buttonText;
    ThemeGradient buttonBackground;
    ThemeFont font;
    ThemePropertyScrollBar scrollBar;
    ThemePropertyHeader header;
};

class ThemePropertyListCtrl : public ThemeProperty {
public:
    // Here header is declared before scrollBar, the reverse of the grid, and the initializers
    // follow that order.
    explicit ThemePropertyListCtrl(int themeStyle = 0) : header(themeStyle), scrollBar(themeStyle)
    {
        Update(themeStyle);
    }
    void Update(int themeStyle) override;

    // Styles 1 to 5: the dockable windows' colours; otherwise the text
    // controls'.
    Color background;
    // The four highlight colours come from the editor colours and do not depend on the style.
    Color highlightBackground;
    Color inactiveHighlightBackground;
    Color text;
    Color highlightText;
    Color inactiveHighlightText;
    Color border;
    ThemeFont font;
    ThemePropertyHeader header;
    ThemePropertyScrollBar scrollBar;
};

// Holds one flat colour where ThemePropertyToolBar keeps the whole gradient.
class ThemePropertyMainToolBar : public ThemeProperty {
public:
    explicit ThemePropertyMainToolBar(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // The brighter end of the toolbar gradient; the finish when both are
    // equally bright.
    Color background;
};

class ThemePropertyNetQueueItem : public ThemeProperty {
public:
    explicit ThemePropertyNetQueueItem(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color background;
    ThemeFont font;
};

class ThemePropertyPanel : public ThemeProperty {
public:
    explicit ThemePropertyPanel(int themeStyle = 0) : scrollBar(themeStyle) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Style 1: text-match background; style 2: the dialog colours;
    // otherwise the dockable windows' colours.
    Color background;
    Color text;
    // Receives the panel's style but reacts only to 1; for style 2 its background is the ordinary
    // scroll bar one.
    ThemePropertyScrollBar scrollBar;
};

class ThemePropertyRadioButton : public ThemeProperty {
public:
    explicit ThemePropertyRadioButton(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Style 1: dialog text.
    Color text;
    Color border;
    // As in the checkbox, the mark uses the text control colours for every style.
    Color markText;
    Color markBackground;
};

class ThemePropertySashLayoutWindow : public ThemeProperty {
public:
    explicit ThemePropertySashLayoutWindow(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Shares its source with the divider of ThemePropertySplitterWindow.
    Color divider;
};

class ThemePropertyScrollWindow : public ThemeProperty {
public:
    // The style matters only to the scroll bar; background and font are the dockable windows' for
    // every style.
    explicit ThemePropertyScrollWindow(int themeStyle = 0) : scrollBar(themeStyle) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color background;
    ThemeFont font;
    ThemePropertyScrollBar scrollBar;
};

class ThemePropertySplitterWindow : public ThemeProperty {
public:
    explicit ThemePropertySplitterWindow(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Style 1: editor text background.
    Color background;
    Color divider;
};

class ThemePropertyStaticBox : public ThemeProperty {
public:
    explicit ThemePropertyStaticBox(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Style 1: dialog text.
    Color text;
    Color border;
};

class ThemePropertyStaticLine : public ThemeProperty {
public:
    explicit ThemePropertyStaticLine(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Taken from the button border colour, as are the borders of the static box and the text
    // control.
    Color border;
};

class ThemePropertyStaticText : public ThemeProperty {
public:
    explicit ThemePropertyStaticText(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Styles 1 and 2: dialog text.
    Color text;
};

class ThemePropertyStatusBar : public ThemeProperty {
public:
    explicit ThemePropertyStatusBar(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color text;
    Color separator;
    ThemeGradient background;
};

class ThemePropertyTabArt : public ThemeProperty {
public:
    explicit ThemePropertyTabArt(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // The tab and button colours are those of file tabs for every style; only tabAreaBackground
    // varies.
    Color borderAccent;
    Color textActive;
    Color text;
    Color button;
    Color buttonBackgroundHighlight;
    Color buttonBackgroundMousedown;
    Color controlButtons;
    Color controlButtonsBackgroundHighlight;
    Color controlButtonsBackgroundMousedown;
    ThemeGradient backgroundActive;
    ThemeGradient background;
    // Style 1 output tabs, 2 group tabs, otherwise file tabs.
    ThemeGradient tabAreaBackground;
};

class ThemePropertyTextCtrl : public ThemeProperty {
public:
    explicit ThemePropertyTextCtrl(int themeStyle = 0) : scrollBar(themeStyle) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // Style 1 editor text, 2 dockable windows, otherwise text controls.
    Color text;
    Color background;
    // Does not follow the style, unlike text and background, which change together.
    Color border;
    ThemePropertyScrollBar scrollBar;
};

class ThemePropertyToolBar : public ThemeProperty {
public:
    explicit ThemePropertyToolBar(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    ThemeGradient background;
};

class ThemePropertyToolBarArt : public ThemeProperty {
public:
    explicit ThemePropertyToolBarArt(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    // The highlight, toggle, text and separator colours come from the theme's menu colours, so
    // this art and the menus share them.
    Color checkedBackgroundHighlight;
    Color backgroundHighlight;
    Color checkedBackgroundToggle;
    Color borderHighlight;
    Color borderToggle;
    Color topLevelText;
    Color topLevelTextDisabled;
    Color gripper;
    Color gripperShadow;
    Color customizeButtonIcon;
    Color separator;
    ThemeGradient background;
    ThemeGradient customizeButton;
    ThemeGradient customizeButtonHighlight;
};

class ThemePropertyTreeCtrl : public ThemeProperty {
public:
    explicit ThemePropertyTreeCtrl(int themeStyle = 0) : scrollBar(themeStyle) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color text;
    Color highlightText;
    Color inactiveHighlightText;
    // Stays the dockable windows' background for every style, whereas the list control can switch
    // to that of the text controls.
    Color background;
    Color highlightBackground;
    Color inactiveHighlightBackground;
    ThemeFont font;
    ThemePropertyScrollBar scrollBar;
};

}  // namespace qorThemes
