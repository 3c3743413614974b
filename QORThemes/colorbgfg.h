#pragma once

// Background and foreground colour pairs, with and without an automatic
// flag, and how a theme file's "ColorPair" and "Color" elements are read.

#include <string>

#include "QORThemes/color.h"

struct _xmlNode;

namespace qorThemes {

class ColorBgFg {
public:
    ColorBgFg() = default;
    ColorBgFg(const ColorBgFg&) = default;
    ColorBgFg& operator=(const ColorBgFg&) = default;
    virtual ~ColorBgFg() = default;

    // Appends a "ColorPair" element under `parent` and returns it.
    virtual _xmlNode* WriteXml(_xmlNode* parent, const std::string& category) const;

    bool operator==(const ColorBgFg& other) const
    {
        return background == other.background && foreground == other.foreground;
    }
    bool operator!=(const ColorBgFg& other) const { return !(*this == other); }

    Color background;
    Color foreground;
};

class ColorBgFgAuto : public ColorBgFg {
public:
    _xmlNode* WriteXml(_xmlNode* parent, const std::string& category) const override;

    bool operator==(const ColorBgFgAuto& other) const
    {
        return ColorBgFg::operator==(other) && isAuto == other.isAuto;
    }
    bool operator!=(const ColorBgFgAuto& other) const { return !(*this == other); }

    bool isAuto = true;
};

// A "ColorPair" element as read: the text of its key attribute ("Category"
// or "ID"), its colours (black where missing) and its "Auto" flag.
struct ColorPairElement {
    std::string key;
    ColorBgFgAuto colors;
};
// False unless `element` is a "ColorPair".
bool ReadColorPairElement(const _xmlNode* element, const char* keyAttribute, ColorPairElement& read);

// A "Color" element keyed by `keyAttribute`: its key text and its "Value"
// (black where missing). False unless `element` is a "Color".
bool ReadColorElement(const _xmlNode* element, const char* keyAttribute, std::string& key, Color& value);
// Appends a "ColorPair" element with the key attribute, "Foreground" and
// "Background", and returns it.
_xmlNode* WriteColorPairElement(_xmlNode* parent, const char* keyAttribute, const std::string& key,
                                const ColorBgFg& pair);
// Appends a "Color" element with the key attribute and "Value".
void WriteColorElement(_xmlNode* parent, const char* keyAttribute, const std::string& key, const Color& value);

}  // namespace qorThemes
