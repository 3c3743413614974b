#pragma once

#include <memory>
#include <string>

#include <libxml/tree.h>
#include <wx/string.h>

// A libxml2 document of a menu or toolbar configuration, freed with the object.
// Texts and file names pass to and from libxml2 as UTF-8.
class XmlConfigDocument {
public:
    // A new document of version "1.0" with an empty root element `rootName`.
    explicit XmlConfigDocument(const char* rootName);
    ~XmlConfigDocument();
    XmlConfigDocument(const XmlConfigDocument&) = delete;
    XmlConfigDocument& operator=(const XmlConfigDocument&) = delete;

    // The document in the bytes of a file; null when they are not
    // well-formed XML. Nothing is fetched from the network, no external DTD
    // is loaded and entities are not substituted.
    static std::unique_ptr<XmlConfigDocument> Parse(const std::string& bytes);
    // The same for the configuration file at `path` (ReadConfigFile); null
    // also when it is missing or refused.
    static std::unique_ptr<XmlConfigDocument> Read(const wxString& path);

    xmlNodePtr Root() const { return xmlDocGetRootElement(m_doc); }

    // Writes the document indented, in the encoding "ASCII" (other characters
    // as character references), replacing the file at `path` only once the
    // whole text is written.
    bool Save(const wxString& path) const;

private:
    explicit XmlConfigDocument(xmlDocPtr doc) : m_doc(doc) {}

    xmlDocPtr m_doc;
};

// The node's name ("text" for text nodes).
wxString XmlName(xmlNodePtr node);
// The value of the attribute `name`; empty when it is missing.
wxString XmlAttribute(xmlNodePtr node, const char* name);
// The value of the node's first attribute; empty when it has none.
wxString XmlFirstAttribute(xmlNodePtr node);
// The text content of the node and everything below it.
wxString XmlContent(xmlNodePtr node);
// The second child node, where the element's own list of children starts in
// the indented layout; null when there is none.
xmlNodePtr XmlSecondChild(xmlNodePtr node);
// The sibling two nodes further on, skipping the indentation between
// elements; null when there is none.
xmlNodePtr XmlNextButOne(xmlNodePtr node);

// Appends an element `name` to `parent`, holding `content` as text when it is
// not empty.
xmlNodePtr XmlAddElement(xmlNodePtr parent, const char* name, const wxString& content = wxString());
void XmlSetAttribute(xmlNodePtr node, const char* name, const wxString& value);
