/*
 * Finds the installed interface languages by looking up each complete translation folder's name in
 * the wx language table, and maps a regional language to its general one.
 */
#include "app/AppLanguages.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

// The map is cleared first, so a missing or unreadable folder leaves it empty. If two folder names
// resolve to one language, the one listed later wins.
void ScanTranslationFolders(const wxString& translationFolder, TranslationFolders& folders)
{
    folders.clear();
    if (!wxDirExists(translationFolder))
        return;
    wxDir dir(translationFolder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name)) {
        const wxString folder = translationFolder + wxFILE_SEP_PATH + name + wxFILE_SEP_PATH;
        if (!wxFileExists(folder + "wxstd.mo") || !wxFileExists(folder + "ovx.mo"))
            continue;
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (info != nullptr && info->Language != wxLANGUAGE_UNKNOWN)
            folders[info->Language] = folder;
    }
}

// "de_AT" is cut to "de" and looked up again. A number or short code wx does not know returns the
// argument unchanged.
int InterfaceLanguageOf(int buildLanguage)
{
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(buildLanguage);
    if (info == nullptr)
        return buildLanguage;
    const wxString name = info->CanonicalName;
    if (name.StartsWith("zh_CN") || name.StartsWith("zh_TW"))
        return buildLanguage;
    const wxLanguageInfo* generic = wxLocale::FindLanguageInfo(name.Left(2));
    return generic != nullptr ? generic->Language : buildLanguage;
}
