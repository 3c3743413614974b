/*
 * Fills the properties of the controls from three sources: the current theme's window colours, the
 * current editor colours and the current compare colours. An Update fetches its sources anew,
 * overwrites its members and hands the style on to the scroll bar or header it holds, so one call
 * refreshes the whole property. The style number has no shared meaning: 1 selects editor, dialog
 * or compare colours depending on the class. No number is refused, as unlisted ones fall to a
 * default choice. The constructors run Update too, so the colour sources must be available before
 * a property is built.
 */
#include "QORThemes/themeproperties.h"

#include "QORThemes/theme_library.h"

namespace qorThemes {

namespace {

// The reference leads into whichever theme is current at the call. An Update keeps it in a local
// at most; a stored one would miss a theme switch.
const WindowColors& Window()
{
    return GetCurrentThemeOrDefault()->windowColors;
}

// Editor colours have a getter of their own and are not reached through the theme object that
// Window() uses.
const EditorColors& Editor()
{
    return GetCurrentEditorColors();
}

const CompareColors& Compare()
{
    return GetCurrentCompareColors();
}

// Hands over both ends in one Set call. The gradient members in these Update methods are all
// written this way.
void Copy(ThemeGradient& to, const ThemeGradient& from)
{
    to.Set(from.start, from.finish);
}

}  // namespace

void ThemePropertyAuiMDIChildFrame::Update(int /*themeStyle*/)
{
    background = Window().dockableWindowBackground.color;
}

void ThemePropertyAuiMDIParentFrame::Update(int /*themeStyle*/)
{
    // Follows the editor colours, while the frame's own background follows the dockable windows,
    // as in the child frame.
    editorBackground = Editor().text.background;
    background = Window().dockableWindowBackground.color;
}

void ThemePropertyButton::Update(int /*themeStyle*/)
{
    const WindowColors& window = Window();
    text = window.buttonText.color;
    textChecked = window.buttonTextChecked.color;
    border = window.buttonBorder.color;
    borderClicked = window.buttonBorderClicked.color;
    Copy(background, window.buttonBackgroundGradient);
    Copy(backgroundChecked, window.buttonBackgroundGradientChecked);
}

void ThemePropertyCheckbox::Update(int themeStyle)
{
    const WindowColors& window = Window();
    // Only the label depends on the style: 1 gives dialogText2, while 0, 2 or any other number
    // gives the dockable window text. The mark and its background keep the text control colours.
    text = themeStyle == 1 ? window.dialogText2.color : window.dockableWindowText.color;
    markText = window.textcontrolText.color;
    border = window.buttonBorder.color;
    markBackground = window.textcontrolBackground.color;
}

void ThemePropertyComboBox::Update(int /*themeStyle*/)
{
    const WindowColors& window = Window();
    buttonText = window.buttonText.color;
    border = window.buttonBorder.color;
    // The field uses the text control colours, the button part and the border use the button
    // colours.
    background = window.textcontrolBackground.color;
    text = window.textcontrolText.color;
    Copy(buttonBackground, window.buttonBackgroundGradient);
}

void ThemePropertyScrollBar::Update(int themeStyle)
{
    const WindowColors& window = Window();
    knob = window.scrollbarKnob.color;
    knobHighlighted = window.scrollbarKnobHighlighted.color;
    // Owners pass their own style down unchanged, so an owner's style 1 selects the compare
    // background here whatever 1 means to the owner. The knob colours stay the same.
    background = themeStyle == 1 ? Compare().textMatchPair.background : window.scrollbarBackground.color;
}

void ThemePropertyHeader::Update(int /*themeStyle*/)
{
    const WindowColors& window = Window();
    text = window.headerText.color;
    border = window.headerBorder.color;
    Copy(background, window.headerBackgroundGradient);
}

void ThemePropertyControl::Update(int themeStyle)
{
    // The bar reads the number by its own rule, so the two backgrounds can differ. With style 1
    // the control takes the editor background and the bar the text-match one; with style 2 the
    // control takes the text-match background and the bar scrollbarBackground.
    scrollBar.Update(themeStyle);
    const WindowColors& window = Window();
    switch (themeStyle) {
    case 1:
        background = Editor().text.background;
        break;
    case 2:
        background = Compare().textMatchPair.background;
        break;
    case 3:
        background = Compare().binaryMatchPair.background;
        break;
    case 4:
        background = Compare().folderMatchPair.background;
        break;
    // Style 0, the default of the constructor, lands here, as does any number outside 1 to 4.
    default:
        background = window.dockableWindowBackground.color;
        break;
    }
    Copy(buttonBackground, window.buttonBackgroundGradient);
}

void ThemePropertyDirCtrl::Update(int /*themeStyle*/)
{
    background = Window().dockableWindowBackground.color;
    text = Window().dockableWindowText.color;
}

void ThemePropertyDockArt::Update(int /*themeStyle*/)
{
    const WindowColors& window = Window();
    applicationBackground = window.applicationBackground.color;
    captionText = window.dockableWindowCaptionText.color;
    captionButton = window.dockableWindowCaptionButton.color;
    captionButtonMousedown = window.dockableWindowCaptionButtonMousedown.color;
    captionButtonHighlight = window.dockableWindowCaptionButtonHighlight.color;
    // Text and border of the hidden state share one theme colour, so a theme cannot set them
    // apart.
    hiddenText = window.dockableWindowHiddenTextAndBorder.color;
    hiddenBorder = window.dockableWindowHiddenTextAndBorder.color;
    gripper = window.toolbarGripper.color;
    gripperShadow = window.toolbarGripperShadow.color;
    Copy(captionBackground, window.dockableWindowCaptionBackgroundGradient);
    // The tool bar and tool bar art properties copy this same gradient; a new source here would
    // make the three differ.
    Copy(toolbarBackground, window.toolbarGradient);
    Copy(hiddenBackground, window.dockableWindowHiddenBackground);
    Copy(paneDivider, window.applicationPaneDivider);
}

void ThemePropertyGrid::Update(int themeStyle)
{
    scrollBar.Update(themeStyle);
    const WindowColors& window = Window();
    text = window.dockableWindowText.color;
    background = window.dockableWindowBackground.color;
    border = window.buttonBorder.color;
    buttonText = window.buttonText.color;
    Copy(buttonBackground, window.buttonBackgroundGradient);
    font = window.dockableWindowFont;
    // The header ignores the style, which is passed only because Update requires one.
    header.Update(themeStyle);
}

void ThemePropertyListCtrl::Update(int themeStyle)
{
    const WindowColors& window = Window();
    const EditorColors& editor = Editor();
    // Both ends of the range count: 1 and 5 are dockable, 0 and 6 are not. Background and text
    // test this one flag, so they come from the same group of colours.
    const bool dockable = themeStyle >= 1 && themeStyle <= 5;
    background = dockable ? window.dockableWindowBackground.color : window.textcontrolBackground.color;
    // The highlight colours come from the editor colours whatever the style, as in the tree
    // control.
    highlightBackground = editor.highlightedControlItem.background;
    inactiveHighlightBackground = editor.highlightedControlItemInactive.background;
    text = dockable ? window.dockableWindowText.color : window.textcontrolText.color;
    highlightText = editor.highlightedControlItem.foreground;
    inactiveHighlightText = editor.highlightedControlItemInactive.foreground;
    font = window.dockableWindowFont;
    header.Update(themeStyle);
    scrollBar.Update(themeStyle);
    border = window.buttonBorder.color;
}

void ThemePropertyMainToolBar::Update(int /*themeStyle*/)
{
    const ThemeGradient& gradient = Window().toolbarGradient;
    // Reduces the gradient to one flat colour. With brightness 3 at the start and 2 at the finish
    // the start is taken; with 3 and 3 the strict comparison fails and the finish is taken.
    background = gradient.start.GetBrightness() > gradient.finish.GetBrightness() ? gradient.start : gradient.finish;
}

void ThemePropertyNetQueueItem::Update(int /*themeStyle*/)
{
    background = Window().dockableWindowBackground.color;
    font = Window().dockableWindowFont;
}

void ThemePropertyPanel::Update(int themeStyle)
{
    const WindowColors& window = Window();
    // Each branch sets both background and text, so a new style has to supply both.
    switch (themeStyle) {
    case 1:
        background = Compare().textMatchPair.background;
        text = window.dockableWindowText.color;
        break;
    case 2:
        background = window.dialogBackground2.color;
        text = window.dialogText2.color;
        break;
    default:
        background = window.dockableWindowBackground.color;
        text = window.dockableWindowText.color;
        break;
    }
    // With style 1 the bar gets the same text-match background as the panel; with style 2 it keeps
    // scrollbarBackground, not the dialog background.
    scrollBar.Update(themeStyle);
}

void ThemePropertyRadioButton::Update(int themeStyle)
{
    const WindowColors& window = Window();
    text = themeStyle == 1 ? window.dialogText2.color : window.dockableWindowText.color;
    border = window.buttonBorder.color;
    markText = window.textcontrolText.color;
    markBackground = window.textcontrolBackground.color;
}

void ThemePropertySashLayoutWindow::Update(int /*themeStyle*/)
{
    divider = Window().splitterDivider.color;
}

void ThemePropertyScrollWindow::Update(int themeStyle)
{
    background = Window().dockableWindowBackground.color;
    font = Window().dockableWindowFont;
    scrollBar.Update(themeStyle);
}

void ThemePropertySplitterWindow::Update(int themeStyle)
{
    // The style changes the background only; the divider colour is the same for all styles.
    background = themeStyle == 1 ? Editor().text.background : Window().dockableWindowBackground.color;
    divider = Window().splitterDivider.color;
}

void ThemePropertyStaticBox::Update(int themeStyle)
{
    text = themeStyle == 1 ? Window().dialogText2.color : Window().dockableWindowText.color;
    border = Window().buttonBorder.color;
}

void ThemePropertyStaticLine::Update(int /*themeStyle*/)
{
    border = Window().buttonBorder.color;
}

void ThemePropertyStaticText::Update(int themeStyle)
{
    // Style 2 counts as dialog text here, unlike in the checkbox, radio button and static box,
    // where only 1 does. The panel's style 2 uses the same dialogText2.
    text = themeStyle == 1 || themeStyle == 2 ? Window().dialogText2.color : Window().dockableWindowText.color;
}

void ThemePropertyStatusBar::Update(int /*themeStyle*/)
{
    const WindowColors& window = Window();
    text = window.statusbarText.color;
    separator = window.statusbarSeparator.color;
    Copy(background, window.statusbarGradient);
}

void ThemePropertyTabArt::Update(int themeStyle)
{
    const WindowColors& window = Window();
    borderAccent = window.filetabBorderAccent.color;
    textActive = window.filetabTextActive.color;
    text = window.filetabText.color;
    button = window.filetabButton.color;
    buttonBackgroundHighlight = window.filetabButtonBackgroundHighlight.color;
    buttonBackgroundMousedown = window.filetabButtonBackgroundMousedown.color;
    controlButtons = window.filetabControlbuttons.color;
    controlButtonsBackgroundHighlight = window.filetabControlbuttonsBackgroundHighlight.color;
    controlButtonsBackgroundMousedown = window.filetabControlbuttonsBackgroundMousedown.color;
    Copy(backgroundActive, window.filetabBackgroundActive);
    Copy(background, window.filetabBackground);
    // Only the area behind the tabs varies with the style. The tabs and their buttons keep the
    // filetab colours even for styles 1 and 2.
    Copy(tabAreaBackground, themeStyle == 1   ? window.outputtabsBackground
                            : themeStyle == 2 ? window.grouptabsBackground
                                              : window.filetabsBackground);
}

void ThemePropertyTextCtrl::Update(int themeStyle)
{
    const WindowColors& window = Window();
    switch (themeStyle) {
    case 1:
        text = Editor().text.foreground;
        background = Editor().text.background;
        break;
    case 2:
        text = window.dockableWindowText.color;
        background = window.dockableWindowBackground.color;
        break;
    default:
        text = window.textcontrolText.color;
        background = window.textcontrolBackground.color;
        break;
    }
    border = window.buttonBorder.color;
    scrollBar.Update(themeStyle);
}

void ThemePropertyToolBar::Update(int /*themeStyle*/)
{
    Copy(background, Window().toolbarGradient);
}

void ThemePropertyToolBarArt::Update(int /*themeStyle*/)
{
    const WindowColors& window = Window();
    // Highlight, toggle and text colours come from the menu entries of the window colours,
    // grippers and gradients from the toolbar entries. A changed menu colour in the theme
    // therefore shows in this art too.
    checkedBackgroundHighlight = window.menuItemCheckedBackgroundHighlight.color;
    backgroundHighlight = window.menuItemBackgroundHighlight.color;
    checkedBackgroundToggle = window.menuItemCheckedBackgroundToggle.color;
    borderHighlight = window.menuItemBorderHighlight.color;
    borderToggle = window.menuItemBorderToggle.color;
    topLevelText = window.menuTopLevelText.color;
    topLevelTextDisabled = window.menuTopLevelTextDisabled.color;
    gripper = window.toolbarGripper.color;
    gripperShadow = window.toolbarGripperShadow.color;
    customizeButtonIcon = window.toolbarCustomizeButtonIcon.color;
    separator = window.menuSeparator.color;
    Copy(background, window.toolbarGradient);
    Copy(customizeButton, window.toolbarCustomizeButtonGradient);
    Copy(customizeButtonHighlight, window.toolbarCustomizeButtonGradientHighlight);
}

void ThemePropertyTreeCtrl::Update(int themeStyle)
{
    // The bar is the one part of the tree control that the style can change; the members below are
    // copied from the same places for every style.
    scrollBar.Update(themeStyle);
    const WindowColors& window = Window();
    const EditorColors& editor = Editor();
    text = window.dockableWindowText.color;
    highlightText = editor.highlightedControlItem.foreground;
    inactiveHighlightText = editor.highlightedControlItemInactive.foreground;
    background = window.dockableWindowBackground.color;
    highlightBackground = editor.highlightedControlItem.background;
    inactiveHighlightBackground = editor.highlightedControlItemInactive.background;
    font = window.dockableWindowFont;
}

}  // namespace qorThemes
