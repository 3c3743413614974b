#include "QORThemes/editorcolors.h"

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

// In the order the section is written.
const struct {
    ColorBgFg EditorColors::*member;
    const char* category;
} kPairs[] = {
    {&EditorColors::text, "Text"},
    {&EditorColors::selectedText, "Selected Text"},
    {&EditorColors::activeLine, "Active Line"},
    {&EditorColors::activeColumn, "Active Column"},
    {&EditorColors::highlightAll, "Highlight All"},
    {&EditorColors::htmlXmlTags, "HTML/XML Tags"},
    {&EditorColors::autoTemplates, "Auto Templates"},
    {&EditorColors::foldingControls, "Folding Controls"},
    {&EditorColors::braceHighlight, "Brace Highlight"},
    {&EditorColors::lineNumbersAndRuler, "Line Numbers and Ruler"},
    {&EditorColors::highlightedControlItem, "Highlighted Control Item"},
    {&EditorColors::highlightedControlItemInactive, "Highlighted Control Item Inactive"},
};

const struct {
    Color EditorColors::*member;
    const char* category;
} kColors[] = {
    {&EditorColors::spacesTabsLineTerminators, "Spaces, Tabs, Line Terminators"},
    {&EditorColors::bookmarks, "Bookmarks"},
    {&EditorColors::columnMarkers, "Column Markers"},
    {&EditorColors::readOnlyBackground, "Read-Only Background"},
    {&EditorColors::lciSaved, "LCI Saved"},
    {&EditorColors::lciUnsaved, "LCI Unsaved"},
};

const char kActiveLineCategory[] = "Active Line";

}  // namespace

bool EditorColors::ReadXml(const _xmlNode* section)
{
    highlightedControlItem.foreground = Color(255, 255, 255);
    highlightedControlItem.background = Color(9, 80, 208);
    highlightedControlItemInactive.foreground = Color(0, 0, 0);
    highlightedControlItemInactive.background = Color(176, 176, 176);
    for (const xmlNode* child = section->children; child != nullptr; child = child->next) {
        ColorPairElement pair;
        std::string category;
        Color value;
        if (ReadColorPairElement(child, "Category", pair) && !pair.key.empty()) {
            for (const auto& entry : kPairs)
                if (pair.key == entry.category) {
                    (this->*entry.member).foreground = pair.colors.foreground;
                    (this->*entry.member).background = pair.colors.background;
                }
        } else if (ReadColorElement(child, "Category", category, value)) {
            for (const auto& entry : kColors)
                if (category == entry.category)
                    this->*entry.member = value;
        } else if (IsXmlElement(child, "Boolean")) {
            if (GetXmlAttributeText(child, "Category") == kActiveLineCategory)
                activeLineColoring = ReadXmlBool(GetXmlAttributeText(child, "Value"));
        }
    }
    return true;
}

void EditorColors::WriteXml(_xmlNode* parent) const
{
    _xmlNode* section = AppendXmlElement(parent, "Editor");
    for (const auto& entry : kPairs)
        (this->*entry.member).WriteXml(section, entry.category);
    for (const auto& entry : kColors)
        WriteColorElement(section, "Category", entry.category, this->*entry.member);
    _xmlNode* element = AppendXmlElement(section, "Boolean");
    AddXmlAttribute(element, "Category", kActiveLineCategory);
    AddXmlAttribute(element, "Value", XmlBoolText(activeLineColoring));
}

bool EditorColors::operator==(const EditorColors& other) const
{
    for (const auto& entry : kPairs)
        if (this->*entry.member != other.*entry.member)
            return false;
    for (const auto& entry : kColors)
        if (this->*entry.member != other.*entry.member)
            return false;
    return activeLineColoring == other.activeLineColoring;
}

}  // namespace qorThemes
