/*
 * Hands out the single ThemeHost, built on the first call.
 */
#include "QORThemes/themehost.h"

namespace qorThemes {

ThemeHost& GetThemeHost()
{
    static ThemeHost host;
    return host;
}

}  // namespace qorThemes
