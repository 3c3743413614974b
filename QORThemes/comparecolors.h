#pragma once

// The "Compare" section of a theme: the colours and fonts of the text,
// binary and folder comparison views, 20 single colours and 9 pairs, each
// named by an ID and numbered by its place in `colorList`.

#include <string>
#include <utility>
#include <vector>

#include "QORThemes/colorbgfg.h"
#include "QORThemes/themefont.h"

struct _xmlNode;

namespace qorThemes {

class CompareColors {
public:
    CompareColors();
    // The lists point into their own object: copies and assignments copy
    // values and keep each object's registrations and positions.
    CompareColors(const CompareColors& other);
    CompareColors& operator=(const CompareColors& other);

    // Lists every colour and pair in registration order and numbers the
    // colours, a pair's foreground before its background.
    void RegisterIds();
    // Copies both fonts, every colour and both colours of every pair.
    void CopyValues(const CompareColors& other);

    bool ReadXml(const _xmlNode* section);
    // Appends the "Compare" section.
    void WriteXml(_xmlNode* parent) const;

    bool operator==(const CompareColors& other) const;
    bool operator!=(const CompareColors& other) const { return !(*this == other); }

    // Every compare colour; each one's `index` is its position here.
    std::vector<Color*> colorList;
    std::vector<std::pair<Color*, std::string>> colors;
    std::vector<std::pair<ColorBgFg*, std::string>> pairs;

    ThemeFont textCompareFont;
    Color textActiveLine;
    Color text3WaySplitter;
    Color textAlignedBlock;
    Color textCommon12;
    Color textCommon123;
    Color textCommon23;
    Color textDifferenceIndicator;
    ColorBgFg textDifferencePair;
    Color textEditedBlock;
    Color textLineNumber;
    ColorBgFg textMatchPair;
    ColorBgFg textNavigation12Pair;
    ColorBgFg textNavigation23Pair;
    Color textMergedBlock;
    Color textRelationalLines;

    ThemeFont binaryCompareFont;
    ColorBgFg binaryDifferencePair;
    Color binaryLineNumber;
    ColorBgFg binaryMatchPair;
    ColorBgFg binaryNavigationPair;

    Color folderDifference;
    Color folderExisting;
    Color folderMarked;
    ColorBgFg folderMatchPair;
    ColorBgFg folderNavigationPair;
    Color folderNewer;
    Color folderOlder;
    Color folderSplitter;
    Color folderStripe;
    Color folderStcd;

private:
    void Number(Color& color);
};

}  // namespace qorThemes
