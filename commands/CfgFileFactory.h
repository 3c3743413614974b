#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "commands/CfgText.h"
#include "commands/XmlConfigDocument.h"

// The choice of form shared by the menu and the toolbar configuration files:
// forced XML gives an XML object that is not loaded; a file that libxml2
// reads gives a loaded XML object (whatever its layout); otherwise a text
// object, returned only when it loads. The file is read once, and parsed as
// XML once.
template <class Base, class XmlForm, class TextForm>
std::unique_ptr<Base> CreateCfgFile(const wxString& fileName, bool forceXml)
{
    if (forceXml)
        return std::make_unique<XmlForm>(fileName);
    std::string bytes;
    if (!ReadConfigFile(fileName, bytes))
        return nullptr;
    if (const auto doc = XmlConfigDocument::Parse(bytes)) {
        auto file = std::make_unique<XmlForm>(fileName);
        file->LoadDocument(*doc);
        return file;
    }
    auto file = std::make_unique<TextForm>(fileName);
    if (!file->LoadText(bytes))
        return nullptr;
    return file;
}
