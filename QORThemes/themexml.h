#pragma once

// The XML side of theme files: parsing a theme text, writing a document back
// to text, and the small helpers the theme values read and write their
// elements with. libxml2's headers stay out of this header.

#include <cstddef>
#include <memory>
#include <string>

struct _xmlDoc;
struct _xmlNode;
struct _xmlAttr;

namespace qorThemes {

struct XmlDocumentFree {
    void operator()(_xmlDoc* document) const;
};
using XmlDocument = std::unique_ptr<_xmlDoc, XmlDocumentFree>;

// Theme files are a few kilobytes; a text above this is refused unparsed.
constexpr std::size_t kMaxThemeTextSize = 4 * 1024 * 1024;

// Parses a theme text; typographic double quotes count as ASCII ones, so
// that values typed with them parse. Nothing is fetched from the network,
// no entity or DTD is loaded and no diagnostic is printed. Null when the
// text does not parse or is too large.
XmlDocument ParseXmlText(const std::string& text);
// Indented UTF-8 text with the XML declaration; empty on failure.
std::string SerializeXmlDocument(_xmlDoc* document);
// The text of an element or the value of an attribute; empty for none.
std::string GetXmlNodeText(const _xmlNode* node);
std::string GetXmlNodeText(const _xmlAttr* attribute);

// Whether `node` is an element named `name` (exact, case-sensitive).
bool IsXmlElement(const _xmlNode* node, const char* name);
// The element's first attribute named `name`, null when it has none.
const _xmlAttr* FindXmlAttribute(const _xmlNode* element, const char* name);
bool IsXmlAttribute(const _xmlAttr* attribute, const char* name);
// The value of the element's attribute `name`; empty when it has none.
std::string GetXmlAttributeText(const _xmlNode* element, const char* name);
// Appends a new element as the last child of `parent` and returns it.
_xmlNode* AppendXmlElement(_xmlNode* parent, const char* name);
// Adds an attribute after the element's other attributes.
void AddXmlAttribute(_xmlNode* element, const char* name, const std::string& value);
// "true" is true; any other text, "TRUE" among them, is false.
bool ReadXmlBool(const std::string& text);
const char* XmlBoolText(bool value);
// A decimal integer after leading white space and an optional sign, read up
// to the first non-digit and held at the int range; 0 when there is none.
int ReadLeadingInteger(const std::string& text);

}  // namespace qorThemes
