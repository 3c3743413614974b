/*
 * Checks that the text constants stay English in memory while wxGetTranslation follows whichever
 * catalog is loaded at the call.
 */
#include <gtest/gtest.h>
#include <wx/translation.h>

#include "util/GlobalTexts.h"
#include "tests/commands/TestCatalog.h"

namespace {

TEST(GlobalTextsTest, HoldEnglishAndTranslateWhenShown)
{
    EXPECT_EQ(wxGetTranslation(ovText::Ready), "Ready");
    {
        olvex::test::ScopedTestCatalog catalog;
        ASSERT_TRUE(catalog.Loaded());
        EXPECT_EQ(ovText::Ready, "Ready");
        EXPECT_EQ(wxGetTranslation(ovText::Ready), "Bereit");
        // The quotes are not ASCII, so a plain literal would depend on the locale.
        EXPECT_EQ(wxGetTranslation(ovText::MatchesInFileHeader), wxString::FromUTF8("$F in „$P“ suchen:"));
        EXPECT_EQ(wxGetTranslation(ovText::CannotOpenZip), "Cannot open zip archive _(");
    }
    // With the catalog's scope over, the lookup falls back to its key.
    EXPECT_EQ(wxGetTranslation(ovText::Ready), "Ready");
}

}  // namespace
