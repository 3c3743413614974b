#pragma once

// The interface languages installed next to the program: each sub-folder of
// "translations" that holds both "ovx.mo" and "wxstd.mo" and is named after a
// language the toolkit knows.

#include <map>

#include <wx/string.h>

using TranslationFolders = std::map<int, wxString>;

// Refills `folders` (language number to sub-folder path with a trailing
// separator) from the sub-folders of `translationFolder`.
void ScanTranslationFolders(const wxString& translationFolder, TranslationFolders& folders);

// The language the interface is built for, widened to its generic form
// ("de_AT" to German) except for the two Chinese scripts.
int InterfaceLanguageOf(int buildLanguage);
