/*
 * Checks which subfolders ScanTranslationFolders takes for translations, and which language
 * InterfaceLanguageOf picks for the interface.
 */
#include "app/AppLanguages.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include "tests/support/TempDir.h"

namespace {

TEST(AppLanguages, ATranslationNeedsBothCatalogsAndAKnownName)
{
    olvex::test::TempDir dir;
    // Only `de` qualifies: `fr` lacks wxstd.mo, `xx` names no language and stray.mo lies in no
    // subfolder.
    for (const char* file : {"de/ovx.mo", "de/wxstd.mo", "fr/ovx.mo", "xx/ovx.mo", "xx/wxstd.mo", "stray.mo"})
        dir.WriteFile(file, "");
    // The old entry must vanish, as a scan replaces the map's content, even when the folder is
    // missing.
    TranslationFolders folders{{1, "left over"}};
    ScanTranslationFolders(dir.WxPath(), folders);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders.begin()->first, wxLANGUAGE_GERMAN);
    EXPECT_EQ(folders.begin()->second, dir.WxPath() + "/de/");

    ScanTranslationFolders(dir.WxPath() + "/missing", folders);
    EXPECT_TRUE(folders.empty());
}

TEST(AppLanguages, TheInterfaceLanguageIsWidenedExceptChinese)
{
    EXPECT_EQ(InterfaceLanguageOf(wxLANGUAGE_GERMAN_AUSTRIAN), wxLANGUAGE_GERMAN);
    EXPECT_EQ(InterfaceLanguageOf(wxLANGUAGE_CHINESE_TRADITIONAL), wxLANGUAGE_CHINESE_TRADITIONAL);
    EXPECT_EQ(InterfaceLanguageOf(wxLANGUAGE_CHINESE_SIMPLIFIED), wxLANGUAGE_CHINESE_SIMPLIFIED);
}

}  // namespace
