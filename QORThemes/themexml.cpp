/*
 * Wraps libxml2 so that callers deal in std::string and an owning document pointer. ParseXmlText
 * yields the document, whose nodes the find and get helpers read; the append and add helpers
 * extend a tree that SerializeXmlDocument turns into text. Strings allocated by libxml2 are copied
 * and freed here.
 */
#include "QORThemes/themexml.h"

#include <cctype>
#include <climits>
#include <cstring>

#include <boost/algorithm/string/replace.hpp>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace qorThemes {

namespace {

// Takes ownership of the text: it is copied, then released with xmlFree, so callers must not use
// it again.
std::string TakeXmlText(xmlChar* text)
{
    if (text == nullptr)
        return std::string();
    std::string result(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

}  // namespace

// Frees the whole tree, so node and attribute pointers taken from the document end with it.
void XmlDocumentFree::operator()(_xmlDoc* document) const
{
    xmlFreeDoc(document);
}

XmlDocument ParseXmlText(const std::string& text)
{
    // This limit also keeps the cast to int below in range, since the replacements only shorten
    // the text.
    if (text.size() > kMaxThemeTextSize)
        return nullptr;
    std::string plain = text;
    boost::algorithm::replace_all(plain, "\xE2\x80\x9C", "\"");
    boost::algorithm::replace_all(plain, "\xE2\x80\x9D", "\"");
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr)
        return nullptr;
    XmlDocument document(xmlCtxtReadMemory(context, plain.data(), static_cast<int>(plain.size()), nullptr, nullptr,
                                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // The context does not own the finished document, which outlives it.
    xmlFreeParserCtxt(context);
    return document;
}

std::string SerializeXmlDocument(_xmlDoc* document)
{
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document, &text, &size, "UTF-8", 1);
    if (text == nullptr)
        return std::string();
    std::string result(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    xmlFree(text);
    return result;
}

std::string GetXmlNodeText(const _xmlNode* node)
{
    return node == nullptr ? std::string() : TakeXmlText(xmlNodeGetContent(node));
}

std::string GetXmlNodeText(const _xmlAttr* attribute)
{
    // libxml2 attributes begin with the same fields as nodes, and xmlNodeGetContent goes by the
    // type field. A null attribute stays null and gives an empty string.
    return GetXmlNodeText(reinterpret_cast<const xmlNode*>(attribute));
}

bool IsXmlElement(const _xmlNode* node, const char* name)
{
    // The type test skips the white space text between elements.
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->name != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool IsXmlAttribute(const _xmlAttr* attribute, const char* name)
{
    return attribute->name != nullptr && std::strcmp(reinterpret_cast<const char*>(attribute->name), name) == 0;
}

const _xmlAttr* FindXmlAttribute(const _xmlNode* element, const char* name)
{
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next)
        if (IsXmlAttribute(attribute, name))
            return attribute;
    return nullptr;
}

std::string GetXmlAttributeText(const _xmlNode* element, const char* name)
{
    const xmlAttr* attribute = FindXmlAttribute(element, name);
    return attribute == nullptr ? std::string() : GetXmlNodeText(attribute);
}

_xmlNode* AppendXmlElement(_xmlNode* parent, const char* name)
{
    // A null namespace makes the child inherit its parent's.
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

void AddXmlAttribute(_xmlNode* element, const char* name, const std::string& value)
{
    // Does not look for an existing attribute of this name; FindXmlAttribute would return the
    // earlier one.
    xmlNewProp(element, BAD_CAST name, BAD_CAST value.c_str());
}

bool ReadXmlBool(const std::string& text)
{
    return text == "true";
}

const char* XmlBoolText(bool value)
{
    return value ? "true" : "false";
}

int ReadLeadingInteger(const std::string& text)
{
    size_t at = 0;
    // The cast is needed because isspace is undefined for negative char values.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Testing after each digit keeps value from overflowing. "2147483648" reaches 2147483648
        // and returns INT_MAX; with a minus sign it returns INT_MIN, while " -12px" gives -12.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace qorThemes
