/*
 * Wraps the libxml2 calls that read, build and write configuration documents. Read gets the bytes
 * and Parse makes a document of them, while the constructor with a root name starts an empty one
 * for XmlAddElement and XmlSetAttribute to fill before Save. Nodes belong to the document's tree
 * and must not be used after it is destroyed.
 */
#include "commands/XmlConfigDocument.h"

#include <libxml/parser.h>

#include "commands/CfgText.h"
#include "platform/StagedFile.h"

namespace {

// The pointer lasts as long as the buffer. Callers pass a temporary within one call, during which
// libxml2 copies the text.
const xmlChar* Utf8(const wxScopedCharBuffer& text)
{
    return reinterpret_cast<const xmlChar*>(text.data());
}

// Takes a text that libxml2 allocated, freeing it.
wxString TakeXmlText(xmlChar* text)
{
    if (text == nullptr)
        return wxString();
    const wxString result = wxString::FromUTF8(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

}  // namespace

XmlConfigDocument::XmlConfigDocument(const char* rootName) : m_doc(xmlNewDoc(BAD_CAST "1.0"))
{
    xmlDocSetRootElement(m_doc, xmlNewNode(nullptr, BAD_CAST rootName));
}

XmlConfigDocument::~XmlConfigDocument()
{
    xmlFreeDoc(m_doc);
}

std::unique_ptr<XmlConfigDocument> XmlConfigDocument::Parse(const std::string& bytes)
{
    // Blank text nodes are kept, since XML_PARSE_NOBLANKS is not given; XmlSecondChild and
    // XmlNextButOne count on them.
    const xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr)
        return nullptr;
    return std::unique_ptr<XmlConfigDocument>(new XmlConfigDocument(doc));
}

std::unique_ptr<XmlConfigDocument> XmlConfigDocument::Read(const wxString& path)
{
    std::string bytes;
    return ReadConfigFile(path, bytes) ? Parse(bytes) : nullptr;
}

bool XmlConfigDocument::Save(const wxString& path) const
{
    xmlChar* text = nullptr;
    int size = 0;
    // The final 1 asks for indentation, which the readers' two-node steps need. On failure the
    // text stays null.
    xmlDocDumpFormatMemoryEnc(m_doc, &text, &size, "ASCII", 1);
    if (text == nullptr)
        return false;
    platform::StagedFile file(path);
    bool ok = file.IsOk();
    if (ok) {
        file.Stream().Write(text, static_cast<size_t>(size));
        // Commit runs only after Finish has succeeded.
        ok = file.Finish() && file.Commit();
    }
    xmlFree(text);
    return ok;
}

wxString XmlName(xmlNodePtr node)
{
    return node->name == nullptr ? wxString() : wxString::FromUTF8(reinterpret_cast<const char*>(node->name));
}

wxString XmlAttribute(xmlNodePtr node, const char* name)
{
    return TakeXmlText(xmlGetProp(node, BAD_CAST name));
}

wxString XmlFirstAttribute(xmlNodePtr node)
{
    // Only element nodes have a property list, so the type is tested before the field is read.
    if (node->type != XML_ELEMENT_NODE || node->properties == nullptr)
        return wxString();
    return TakeXmlText(xmlNodeListGetString(node->doc, node->properties->children, 1));
}

wxString XmlContent(xmlNodePtr node)
{
    return TakeXmlText(xmlNodeGetContent(node));
}

xmlNodePtr XmlSecondChild(xmlNodePtr node)
{
    return node->children == nullptr ? nullptr : node->children->next;
}

xmlNodePtr XmlNextButOne(xmlNodePtr node)
{
    return node->next == nullptr ? nullptr : node->next->next;
}

xmlNodePtr XmlAddElement(xmlNodePtr parent, const char* name, const wxString& content)
{
    if (content.empty())
        return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
    // xmlNewTextChild escapes characters such as "&" in the content, where xmlNewChild would take
    // them as the start of an entity.
    return xmlNewTextChild(parent, nullptr, BAD_CAST name, Utf8(content.utf8_str()));
}

void XmlSetAttribute(xmlNodePtr node, const char* name, const wxString& value)
{
    // xmlNewProp appends without looking for an attribute of the same name, so set each name once
    // per element.
    xmlNewProp(node, BAD_CAST name, Utf8(value.utf8_str()));
}
