/*
 * Appends fixed names to the settings folder's path, adding no separator of its own.
 */
#include "dialogs/themes/ThemeFolders.h"

#include "config/ovConfig.h"

wxString GetDefaultThemeFolder()
{
    return ovConfig::GetConfigDir(true) + "DefaultThemeFiles";
}

wxString GetCustomThemeFolder()
{
    return ovConfig::GetConfigDir(true) + "CustomThemeFiles";
}
