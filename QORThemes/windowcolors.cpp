/*
 * Ties each named colour and gradient of a theme's window section to its text ID, and reads,
 * writes, copies and compares them through that tie. Two tables pair members with IDs; RegisterIds
 * turns them into maps from ID to the address of this object's own member, and the other
 * operations search or walk these maps. Registration therefore has to come before any other use.
 * Reading marks the entries it finds as loaded, and a last pass fills some of the rest from fixed
 * or related colours.
 */
#include "QORThemes/windowcolors.h"

#include <algorithm>

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

// A colour takes part in reading by ID, writing, copying and comparing only through its row here;
// a member without a row is silently left out. IDs must be unique, since a second row with the
// same ID would replace the first one's map entry. The order of the rows has no effect because the
// maps sort by ID. The class's reference members can't have rows, as C++ has no pointers to
// reference members; they share the row of the colour they refer to.
const struct {
    ThemeColor WindowColors::*member;
    const char* id;
} kColors[] = {
    {&WindowColors::filetabTextActive, "ID_FILETAB_TEXT_ACTIVE"},
    {&WindowColors::filetabText, "ID_FILETAB_TEXT"},
    {&WindowColors::filetabBorderAccent, "ID_FILETAB_BORDER_ACCENT"},
    {&WindowColors::filetabButton, "ID_FILETAB_BUTTON"},
    {&WindowColors::filetabButtonBackgroundHighlight, "ID_FILETAB_BUTTON_BACKGROUND_HIGHLIGHT"},
    {&WindowColors::filetabButtonBackgroundMousedown, "ID_FILETAB_BUTTON_BACKGROUND_MOUSEDOWN"},
    {&WindowColors::filetabControlbuttons, "ID_FILETAB_CONTROLBUTTONS"},
    {&WindowColors::filetabControlbuttonsBackgroundHighlight, "ID_FILETAB_CONTROLBUTTONS_BACKGROUND_HIGHLIGHT"},
    {&WindowColors::filetabControlbuttonsBackgroundMousedown, "ID_FILETAB_CONTROLBUTTONS_BACKGROUND_MOUSEDOWN"},
    {&WindowColors::applicationBackground, "ID_APPLICATION_BACKGROUND"},
    {&WindowColors::dockableWindowBackground, "ID_DOCKABLE_WINDOW_BACKGROUND"},
    {&WindowColors::dockableWindowText, "ID_DOCKABLE_WINDOW_TEXT"},
    {&WindowColors::dialogText2, "ID_DIALOG_TEXT2"},
    {&WindowColors::dialogBackground2, "ID_DIALOG_BACKGROUND2"},
    {&WindowColors::dockableWindowCaptionText, "ID_DOCKABLE_WINDOW_CAPTION_TEXT"},
    {&WindowColors::dockableWindowCaptionButton, "ID_DOCKABLE_WINDOW_CAPTION_BUTTON"},
    {&WindowColors::dockableWindowCaptionButtonHighlight, "ID_DOCKABLE_WINDOW_CAPTION_BUTTON_HIGHLIGHT"},
    {&WindowColors::dockableWindowCaptionButtonMousedown, "ID_DOCKABLE_WINDOW_CAPTION_BUTTON_MOUSEDOWN"},
    {&WindowColors::dockableWindowHiddenTextAndBorder, "ID_DOCKABLE_WINDOW_HIDDEN_TEXT_AND_BORDER"},
    {&WindowColors::splitterDivider, "ID_SPLITTER_DIVIDER"},
    {&WindowColors::menuSeparator, "ID_MENU_SEPARATOR"},
    {&WindowColors::menuTopLevelText, "ID_MENU_TOP_LEVEL_TEXT"},
    {&WindowColors::menuTopLevelTextDisabled, "ID_MENU_TOP_LEVEL_TEXT_DISABLED"},
    {&WindowColors::menuItemBackgroundHighlight, "ID_MENU_ITEM_BACKGROUND_HIGHLIGHT"},
    {&WindowColors::menuItemCheckedBackgroundHighlight, "ID_MENU_ITEM_CHECKED_BACKGROUND_HIGHLIGHT"},
    {&WindowColors::menuItemCheckedBackgroundToggle, "ID_MENU_ITEM_CHECKED_BACKGROUND_TOGGLE"},
    {&WindowColors::menuItemBorderHighlight, "ID_MENU_ITEM_BORDER_HIGHLIGHT"},
    {&WindowColors::menuItemBorderToggle, "ID_MENU_ITEM_BORDER_TOGGLE"},
    {&WindowColors::toolbarGripper, "ID_TOOLBAR_GRIPPER"},
    {&WindowColors::toolbarGripperShadow, "ID_TOOLBAR_GRIPPER_SHADOW"},
    {&WindowColors::toolbarCustomizeButtonIcon, "ID_TOOLBAR_CUSTOMIZE_BUTTON_ICON"},
    {&WindowColors::statusbarSeparator, "ID_STATUSBAR_SEPARATOR"},
    {&WindowColors::statusbarText, "ID_STATUSBAR_TEXT"},
    {&WindowColors::headerText, "ID_HEADER_TEXT"},
    {&WindowColors::headerBorder, "ID_HEADER_BORDER"},
    {&WindowColors::scrollbarKnob, "ID_SCROLLBAR_KNOB"},
    {&WindowColors::scrollbarKnobHighlighted, "ID_SCROLLBAR_KNOB_HIGHLIGHTED"},
    {&WindowColors::scrollbarBackground, "ID_SCROLLBAR_BACKGROUND"},
    {&WindowColors::buttonText, "ID_BUTTON_TEXT"},
    {&WindowColors::buttonTextChecked, "ID_BUTTON_TEXT_CHECKED"},
    {&WindowColors::buttonBorder, "ID_BUTTON_BORDER"},
    {&WindowColors::buttonBorderClicked, "ID_BUTTON_BORDER_CLICKED"},
    {&WindowColors::focusRectangle, "ID_FOCUS_RECTANGLE"},
    {&WindowColors::textcontrolText, "ID_TEXTCONTROL_TEXT"},
    {&WindowColors::textcontrolBackground, "ID_TEXTCONTROL_BACKGROUND"},
    {&WindowColors::menuText, "ID_MENU_TEXT"},
    {&WindowColors::menuBackground, "ID_MENU_BACKGROUND"},
    {&WindowColors::menuTextDisabled, "ID_MENU_TEXT_DISABLED"},
    {&WindowColors::menuItemTextHighlight, "ID_MENU_ITEM_TEXT_HIGHLIGHT"},
    {&WindowColors::menuBorder, "ID_MENU_BORDER"},
    {&WindowColors::menuTopLevelBackgroundActive, "ID_MENU_TOP_LEVEL_BACKGROUND_ACTIVE"},
    {&WindowColors::menuTopLevelTextActive, "ID_MENU_TOP_LEVEL_TEXT_ACTIVE"},
    {&WindowColors::menuItemCheckedBackground, "ID_MENU_ITEM_CHECKED_BACKGROUND"},
    {&WindowColors::menuItemCheckedBorder, "ID_MENU_ITEM_CHECKED_BORDER"},
    {&WindowColors::menuItemCheckedBorderHighlight, "ID_MENU_ITEM_CHECKED_BORDER_HIGHLIGHT"},
    {&WindowColors::menuBorderShadow, "ID_MENU_BORDER_SHADOW"},
    {&WindowColors::menuTopLevelHighlightBackground, "ID_MENU_TOP_LEVEL_HIGHLIGHT_BACKGROUND"},
    {&WindowColors::menuTopLevelTextHighlight, "ID_MENU_TOP_LEVEL_TEXT_HIGHLIGHT"},
};

// Works like kColors for entries with two ends. ReadXml looks for a colour first, so an ID present
// in both tables would keep a Color element from ever reaching the gradient.
const struct {
    ThemeGradient WindowColors::*member;
    const char* id;
} kGradients[] = {
    {&WindowColors::filetabsBackground, "ID_FILETABS_BACKGROUND"},
    {&WindowColors::outputtabsBackground, "ID_OUTPUTTABS_BACKGROUND"},
    {&WindowColors::grouptabsBackground, "ID_GROUPTABS_BACKGROUND"},
    {&WindowColors::filetabBackgroundActive, "ID_FILETAB_BACKGROUND_ACTIVE"},
    {&WindowColors::filetabBackground, "ID_FILETAB_BACKGROUND"},
    {&WindowColors::dockableWindowCaptionBackgroundGradient, "ID_DOCKABLE_WINDOW_CAPTION_BACKGROUND_GRADIENT"},
    {&WindowColors::dockableWindowHiddenBackground, "ID_DOCKABLE_WINDOW_HIDDEN_BACKGROUND"},
    {&WindowColors::applicationPaneDivider, "ID_APPLICATION_PANE_DIVIDER"},
    {&WindowColors::toolbarGradient, "ID_TOOLBAR_GRADIENT"},
    {&WindowColors::toolbarCustomizeButtonGradient, "ID_TOOLBAR_CUSTOMIZE_BUTTON_GRADIENT"},
    {&WindowColors::toolbarCustomizeButtonGradientHighlight, "ID_TOOLBAR_CUSTOMIZE_BUTTON_GRADIENT_HIGHLIGHT"},
    {&WindowColors::statusbarGradient, "ID_STATUSBAR_GRADIENT"},
    {&WindowColors::headerBackgroundGradient, "ID_HEADER_BACKGROUND_GRADIENT"},
    {&WindowColors::buttonBackgroundGradient, "ID_BUTTON_BACKGROUND_GRADIENT"},
    {&WindowColors::buttonBackgroundGradientChecked, "ID_BUTTON_BACKGROUND_GRADIENT_CHECKED"},
    {&WindowColors::menuBarBackgroundGradient, "ID_MENU_BAR_BACKGROUND_GRADIENT"},
};

// Reading and writing share these two category names, so a change here also changes which
// categories are recognised in existing theme files.
const char kFontCategory[] = "Dockable Windows";
const char kMatchedStringCategory[] = "Matched String Text";

// Integer division rounds each channel down: (255, 100, 51) becomes (127, 50, 25).
Color Halved(const Color& color)
{
    return Color(color.red / 2, color.green / 2, color.blue / 2);
}

// Adds a fifth, rounded down and capped at 255: 101 gives 121, 220 would give 264 and so gives
// 255, and 0 stays 0. The product is computed as int, so it can't wrap before the cap applies.
std::uint8_t Lightened(std::uint8_t channel)
{
    return static_cast<std::uint8_t>(std::min(255, channel * 120 / 100));
}

Color Lightened(const Color& color)
{
    return Color(Lightened(color.red), Lightened(color.green), Lightened(color.blue));
}

// Tests the loaded flag and not the colour, so a black that the file gave is kept. The flag stays
// false after filling, which keeps a derived value distinguishable from a read one.
void Default(ThemeColor& entry, const Color& value)
{
    if (!entry.loaded)
        entry.color = value;
}

}  // namespace

WindowColors::WindowColors()
{
    RegisterIds();
}

// RegisterIds has to run first: CopyValues walks this object's own maps, and with empty maps it
// would copy no colour or gradient. A defaulted copy would take over pointers into the other
// object and bind the reference members to the other's colours. Because the copies are declared,
// moving an object copies it too.
WindowColors::WindowColors(const WindowColors& other)
{
    RegisterIds();
    CopyValues(other);
}

WindowColors& WindowColors::operator=(const WindowColors& other)
{
    // The maps are left alone here, since their pointers already lead to this object's members.
    if (this != &other)
        CopyValues(other);
    return *this;
}

void WindowColors::RegisterIds()
{
    colorsById.clear();
    gradientsById.clear();
    for (const auto& entry : kColors) {
        // Applying the member pointer to this gives the entry inside this very object, so the
        // addresses stored in the maps are good only for the object's own lifetime.
        ThemeColor& color = this->*entry.member;
        color.id = entry.id;
        colorsById[color.id] = &color;
    }
    for (const auto& entry : kGradients) {
        ThemeGradient& gradient = this->*entry.member;
        gradient.id = entry.id;
        gradientsById[gradient.id] = &gradient;
    }
}

void WindowColors::CopyValues(const WindowColors& other)
{
    dockableWindowFont = other.dockableWindowFont;
    // Both objects hold the same IDs, so the maps are walked in step.
    auto fromColor = other.colorsById.cbegin();
    // Only the colour value is taken; the ID and the loaded flag stay as they are. The end test
    // stops the copying if the other map is shorter, and the remaining entries keep their values.
    for (auto& [id, color] : colorsById)
        if (fromColor != other.colorsById.cend())
            color->color = (fromColor++)->second->color;
    auto fromGradient = other.gradientsById.cbegin();
    for (auto& [id, gradient] : gradientsById)
        if (fromGradient != other.gradientsById.cend()) {
            gradient->Set(fromGradient->second->start, fromGradient->second->finish);
            ++fromGradient;
        }
    matchedStringText = other.matchedStringText;
}

// The section must not be null. Unknown elements, categories and IDs are passed over, and the
// result is true whatever the section holds. When a colour or gradient ID occurs twice, the later
// element wins.
bool WindowColors::ReadXml(const _xmlNode* section)
{
    // These starting values replace whatever the object held and stand unless the section
    // overrides them: black on yellow for matched text and white for the focus rectangle, which
    // has no rule in ApplyReadDefaults.
    matchedStringText.foreground = Color(0, 0, 0);
    matchedStringText.background = Color(255, 255, 0);
    focusRectangle.color = Color(255, 255, 255);
    for (const xmlNode* child = section->children; child != nullptr; child = child->next) {
        ColorPairElement pair;
        // A pair with an empty key goes on to the tests below, while a pair with another category
        // ends here unused.
        if (ReadColorPairElement(child, "Category", pair) && !pair.key.empty()) {
            if (pair.key == kMatchedStringCategory) {
                matchedStringText.foreground = pair.colors.foreground;
                matchedStringText.background = pair.colors.background;
            }
        } else if (IsXmlElement(child, "Font")) {
            dockableWindowFont.ReadXml(child, kFontCategory);
        } else if (IsXmlElement(child, "Color")) {
            // The element is read into a temporary because its ID, which decides the member it
            // belongs to, is known only afterwards.
            ThemeColor read;
            read.ReadXml(child);
            if (const auto color = colorsById.find(read.id); color != colorsById.end()) {
                color->second->color = read.color;
                color->second->loaded = true;
            } else if (const auto gradient = gradientsById.find(read.id); gradient != gradientsById.end()) {
                // A gradient may be given as a single colour; both ends then get it, which makes a
                // flat fill.
                gradient->second->Set(read.color, read.color);
                gradient->second->loaded = true;
            }
        } else if (IsXmlElement(child, "Gradient")) {
            ThemeGradient read;
            read.ReadXml(child);
            // Only gradients are searched, so a Gradient element that carries a colour's ID has no
            // effect.
            if (const auto gradient = gradientsById.find(read.id); gradient != gradientsById.end()) {
                gradient->second->Set(read.start, read.finish);
                gradient->second->loaded = true;
            }
        }
    }
    // This has to wait until the loop ends: elements may come in any order, and only now do the
    // loaded flags tell what the file left out.
    ApplyReadDefaults();
    return true;
}

// Each rule reads only entries that no rule fills, so their order is free.
void WindowColors::ApplyReadDefaults()
{
    Default(filetabControlbuttons, Color(0, 0, 0));
    Default(filetabControlbuttonsBackgroundHighlight, Color(48, 48, 48));
    // If the file left out the source entry as well, the value copied is the one the source held
    // before the read.
    Default(filetabButton, dockableWindowCaptionButton.color);
    Default(filetabButtonBackgroundHighlight, dockableWindowCaptionButtonHighlight.color);
    Default(filetabButtonBackgroundMousedown, dockableWindowCaptionButtonMousedown.color);
    Default(dockableWindowHiddenTextAndBorder, dockableWindowCaptionText.color);
    // The same test as in Default, which takes only single colours; both ends come from the
    // toolbar gradient.
    if (!dockableWindowHiddenBackground.loaded)
        dockableWindowHiddenBackground.Set(toolbarGradient.start, toolbarGradient.finish);
    Default(toolbarCustomizeButtonIcon, Color(0, 0, 0));
    // The source is a gradient and the target a single colour, so the gradient's middle colour is
    // used.
    Default(splitterDivider, applicationPaneDivider.GetMidColor());
    Default(scrollbarKnob, Color(144, 144, 144));
    Default(scrollbarKnobHighlighted, Color(192, 192, 192));
    Default(menuTopLevelTextDisabled, Halved(menuTopLevelText.color));
    // A highlight of (200, 220, 100) gives a toggle colour of (240, 255, 120).
    Default(menuItemCheckedBackgroundToggle, Lightened(menuItemBackgroundHighlight.color));
    Default(menuItemBorderToggle, Lightened(menuItemBorderHighlight.color));
}

void WindowColors::WriteXml(_xmlNode* parent) const
{
    _xmlNode* section = AppendXmlElement(parent, "Window");
    dockableWindowFont.WriteXml(section, kFontCategory);
    // Every registered entry is passed to its writer, whether the file gave it or a rule filled
    // it; the loaded flag isn't consulted here.
    for (const auto& [id, color] : colorsById)
        color->WriteXml(section);
    for (const auto& [id, gradient] : gradientsById)
        gradient->WriteXml(section);
    matchedStringText.WriteXml(section, kMatchedStringCategory);
}

bool WindowColors::operator==(const WindowColors& other) const
{
    // The sizes must be compared first, because std::equal below takes only the start of the
    // second range and would run past the end of a shorter map.
    if (colorsById.size() != other.colorsById.size() || gradientsById.size() != other.gradientsById.size() ||
        dockableWindowFont != other.dockableWindowFont)
        return false;
    // The mapped values are pointers into two different objects, so the comparison has to follow
    // them; comparing the map pairs directly would compare addresses and fail for equal themes.
    if (!std::equal(colorsById.begin(), colorsById.end(), other.colorsById.begin(),
                    [](const auto& a, const auto& b) { return a.first == b.first && a.second->color == b.second->color; }))
        return false;
    if (!std::equal(gradientsById.begin(), gradientsById.end(), other.gradientsById.begin(),
                    [](const auto& a, const auto& b) { return a.first == b.first && *a.second == *b.second; }))
        return false;
    return matchedStringText == other.matchedStringText;
}

}  // namespace qorThemes
