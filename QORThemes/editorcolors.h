#pragma once

// The editor colours of a theme (the "Editor" section of a theme file).
// This program paints with `text` and the two highlighted-control-item
// pairs; the others are kept so that theme files survive unchanged.

#include "QORThemes/colorbgfg.h"

struct _xmlNode;

namespace qorThemes {

class EditorColors {
public:
    // Gives the two highlighted-control-item pairs their defaults, then
    // takes every pair, colour and switch the section names by category.
    bool ReadXml(const _xmlNode* section);
    // Appends the "Editor" section.
    void WriteXml(_xmlNode* parent) const;

    bool operator==(const EditorColors& other) const;
    bool operator!=(const EditorColors& other) const { return !(*this == other); }

    ColorBgFg text;
    ColorBgFg selectedText;
    ColorBgFg activeLine;
    ColorBgFg activeColumn;
    ColorBgFg highlightAll;
    ColorBgFg htmlXmlTags;
    ColorBgFg autoTemplates;
    ColorBgFg foldingControls;
    ColorBgFg braceHighlight;
    ColorBgFg lineNumbersAndRuler;
    Color spacesTabsLineTerminators;
    Color bookmarks;
    Color columnMarkers;
    Color readOnlyBackground;
    Color lciSaved;
    Color lciUnsaved;
    // File category "Active Line" of a "Boolean" element.
    bool activeLineColoring = true;
    ColorBgFg highlightedControlItem;
    ColorBgFg highlightedControlItemInactive;
};

}  // namespace qorThemes
