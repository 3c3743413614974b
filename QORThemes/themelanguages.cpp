/*
 * Loads, copies, compares and writes the languages of one theme. Each language is owned by a
 * unique_ptr, while languagesByLibraryOrder holds plain pointers to the languages in languageList,
 * so BuildIndex has to run again once the list has changed. ReadXml and assignment start from
 * Clear and call BuildIndex as their last step.
 */
#include "QORThemes/themelanguages.h"

#include <map>

#include <libxml/tree.h>

#include "QORThemes/themehost.h"
#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

const char kDefaultLanguageName[] = "Default";

}  // namespace

ThemeLanguages::ThemeLanguages(const ThemeLanguages& other)
{
    *this = other;
}

ThemeLanguages& ThemeLanguages::operator=(const ThemeLanguages& other)
{
    // Clear below would destroy the languages about to be copied if both sides were the same
    // object.
    if (this == &other)
        return *this;
    Clear();
    if (other.defaultLanguage)
        defaultLanguage = std::make_unique<ThemeLanguage>(*other.defaultLanguage);
    languageList.reserve(other.languageList.size());
    for (const auto& language : other.languageList)
        languageList.push_back(std::make_unique<ThemeLanguage>(*language));
    BuildIndex();
    return *this;
}

void ThemeLanguages::Clear()
{
    defaultLanguage.reset();
    languageList.clear();
    languagesByLibraryOrder.clear();
}

void ThemeLanguages::BuildIndex()
{
    std::map<std::string, ThemeLanguage*> byName;
    // emplace leaves an existing key alone, so of two languages with one name the earlier in the
    // list wins.
    for (const auto& language : languageList)
        byName.emplace(language->name, language.get());
    const std::vector<std::string>& names = GetThemeHost().languageNames;
    languagesByLibraryOrder.assign(names.size(), nullptr);
    for (size_t slot = 0; slot < names.size(); ++slot)
        if (const auto found = byName.find(names[slot]); found != byName.end())
            languagesByLibraryOrder[slot] = found->second;
}

bool ThemeLanguages::ReadXml(const _xmlNode* section)
{
    Clear();
    languageList.reserve(xmlChildElementCount(const_cast<xmlNode*>(section)));
    for (const xmlNode* child = section->children; child != nullptr; child = child->next) {
        if (!IsXmlElement(child, "Language"))
            continue;
        auto language = std::make_unique<ThemeLanguage>();
        // Returning here skips BuildIndex, so the index stays empty, without even its null slots.
        if (!language->ReadXml(child))
            return false;
        // A second language of this name replaces the first.
        if (language->name == kDefaultLanguageName)
            defaultLanguage = std::move(language);
        else
            languageList.push_back(std::move(language));
    }
    BuildIndex();
    return true;
}

void ThemeLanguages::WriteXml(_xmlNode* parent) const
{
    _xmlNode* section = AppendXmlElement(parent, "Languages");
    for (const auto& language : languageList)
        language->WriteXml(section);
    if (defaultLanguage)
        defaultLanguage->WriteXml(section);
}

bool ThemeLanguages::operator==(const ThemeLanguages& other) const
{
    // The order of the list counts; the index is not compared.
    if (languageList.size() != other.languageList.size())
        return false;
    for (size_t at = 0; at < languageList.size(); ++at)
        if (*languageList[at] != *other.languageList[at])
            return false;
    // With either default missing, the two sides are equal only when both are missing.
    if (!defaultLanguage || !other.defaultLanguage)
        return !defaultLanguage && !other.defaultLanguage;
    return *defaultLanguage == *other.defaultLanguage;
}

}  // namespace qorThemes
