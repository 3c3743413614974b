#pragma once

// Theme texts of the tests: the fixtures of tests/data/QORThemes and
// elements parsed from short snippets.

#include <fstream>
#include <sstream>
#include <string>

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

inline std::string ReadThemeFixture(const std::string& name)
{
    std::ifstream file(std::string(OLVEX_TEST_DATA_DIR) + "/QORThemes/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A parsed snippet; `Root()` is its one element.
class XmlSnippet {
public:
    explicit XmlSnippet(const std::string& text) : m_document(ParseXmlText(text)) {}
    xmlNode* Root() const { return m_document ? xmlDocGetRootElement(m_document.get()) : nullptr; }
    xmlDoc* Document() const { return m_document.get(); }

private:
    XmlDocument m_document;
};

}  // namespace qorThemes
