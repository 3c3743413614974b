#pragma once

// The application's own colours of a theme (the "Window" section of a theme
// file): 58 named colours and 16 named gradients, each reached by its member
// and by its ID, the font of the dockable windows and the colours of matched
// text in result lists.

#include <map>
#include <string>

#include "QORThemes/colorbgfg.h"
#include "QORThemes/themecolor.h"
#include "QORThemes/themefont.h"
#include "QORThemes/themegradient.h"

struct _xmlNode;

namespace qorThemes {

class WindowColors {
public:
    WindowColors();
    // The maps point into their own object: copies and assignments copy
    // values and keep each object's registrations. `loaded` is not copied.
    WindowColors(const WindowColors& other);
    WindowColors& operator=(const WindowColors& other);

    // Gives every entry its ID and enters it into its map.
    void RegisterIds();
    // Copies the font, every colour, both ends of every gradient and the
    // matched-text pair.
    void CopyValues(const WindowColors& other);

    // Reads a "Window" section, then gives the entries the file left out
    // the values derived from the ones it gave.
    bool ReadXml(const _xmlNode* section);
    // Appends the "Window" section: colours and gradients in ID order.
    void WriteXml(_xmlNode* parent) const;

    // IDs and values; `loaded` flags do not count.
    bool operator==(const WindowColors& other) const;
    bool operator!=(const WindowColors& other) const { return !(*this == other); }

    // Ordered byte-wise by ID; the entries are members of this object.
    std::map<std::string, ThemeColor*> colorsById;
    std::map<std::string, ThemeGradient*> gradientsById;
    ThemeFont dockableWindowFont;

    // File tabs and tab areas
    ThemeGradient filetabsBackground;
    ThemeGradient outputtabsBackground;
    ThemeGradient grouptabsBackground;
    ThemeGradient filetabBackgroundActive;
    ThemeGradient filetabBackground;
    ThemeColor filetabTextActive;
    ThemeColor filetabText;
    ThemeColor filetabBorderAccent;
    ThemeColor filetabButton;
    ThemeColor filetabButtonBackgroundHighlight;
    ThemeColor filetabButtonBackgroundMousedown;
    ThemeColor filetabControlbuttons;
    ThemeColor filetabControlbuttonsBackgroundHighlight;
    ThemeColor filetabControlbuttonsBackgroundMousedown;
    // Application, dialogs and dockable panes
    ThemeColor applicationBackground;
    ThemeColor dockableWindowBackground;
    ThemeColor dockableWindowText;
    ThemeColor dialogText2;
    ThemeColor dialogBackground2;
    ThemeGradient dockableWindowCaptionBackgroundGradient;
    ThemeColor dockableWindowCaptionText;
    ThemeColor dockableWindowCaptionButton;
    ThemeColor dockableWindowCaptionButtonHighlight;
    ThemeColor dockableWindowCaptionButtonMousedown;
    ThemeGradient dockableWindowHiddenBackground;
    ThemeColor dockableWindowHiddenTextAndBorder;
    ThemeGradient applicationPaneDivider;
    ThemeColor splitterDivider;
    // Toolbars and menu-bar item states
    ThemeGradient toolbarGradient;
    ThemeColor menuSeparator;
    ThemeColor menuTopLevelText;
    ThemeColor menuTopLevelTextDisabled;
    ThemeColor menuItemBackgroundHighlight;
    ThemeColor menuItemCheckedBackgroundHighlight;
    ThemeColor menuItemCheckedBackgroundToggle;
    ThemeColor menuItemBorderHighlight;
    ThemeColor menuItemBorderToggle;
    ThemeColor toolbarGripper;
    ThemeColor toolbarGripperShadow;
    ThemeGradient toolbarCustomizeButtonGradient;
    ThemeGradient toolbarCustomizeButtonGradientHighlight;
    ThemeColor toolbarCustomizeButtonIcon;
    // Status bar
    ThemeGradient statusbarGradient;
    ThemeColor statusbarSeparator;
    ThemeColor statusbarText;
    // Column headers
    ThemeGradient headerBackgroundGradient;
    ThemeColor headerText;
    ThemeColor headerBorder;
    // Scroll bars
    ThemeColor scrollbarKnob;
    ThemeColor scrollbarKnobHighlighted;
    ThemeColor scrollbarBackground;
    // Buttons
    ThemeGradient buttonBackgroundGradient;
    ThemeGradient buttonBackgroundGradientChecked;
    ThemeColor buttonText;
    ThemeColor buttonTextChecked;
    ThemeColor buttonBorder;
    ThemeColor buttonBorderClicked;
    ThemeColor focusRectangle;
    // Input fields
    ThemeColor textcontrolText;
    ThemeColor textcontrolBackground;
    // Menus; five of their entries are the toolbar group's own.
    ThemeColor menuText;
    ThemeColor menuBackground;
    ThemeColor menuTextDisabled;
    ThemeColor& menusItemBackgroundHighlight = menuItemBackgroundHighlight;
    ThemeColor menuItemTextHighlight;
    ThemeColor& menusItemBorderHighlight = menuItemBorderHighlight;
    ThemeColor menuBorder;
    ThemeColor& menusTopLevelText = menuTopLevelText;
    ThemeColor menuTopLevelBackgroundActive;
    ThemeColor menuTopLevelTextActive;
    ThemeColor& menusSeparator = menuSeparator;
    ThemeGradient menuBarBackgroundGradient;
    ThemeColor menuItemCheckedBackground;
    ThemeColor& menusItemCheckedBackgroundHighlight = menuItemCheckedBackgroundHighlight;
    ThemeColor menuItemCheckedBorder;
    ThemeColor menuItemCheckedBorderHighlight;
    ThemeColor menuBorderShadow;
    ThemeColor menuTopLevelHighlightBackground;
    ThemeColor menuTopLevelTextHighlight;

    ColorBgFg matchedStringText;

private:
    void ApplyReadDefaults();
};

}  // namespace qorThemes
