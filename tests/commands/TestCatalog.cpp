/*
 * Installs a German wxTranslations object as the global one for the object's lifetime; Set takes
 * ownership, so Set(nullptr) in the destructor deletes it.
 */
#include "tests/commands/TestCatalog.h"

#include <wx/translation.h>

namespace olvex::test {

ScopedTestCatalog::ScopedTestCatalog()
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(OLVEX_TEST_CATALOG_DIR);
    auto* translations = new wxTranslations;
    translations->SetLanguage("de");
    m_loaded = translations->AddCatalog("ovx");
    wxTranslations::Set(translations);
}

ScopedTestCatalog::~ScopedTestCatalog()
{
    wxTranslations::Set(nullptr);
}

}  // namespace olvex::test
