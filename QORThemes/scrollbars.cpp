#include "QORThemes/scrollbars.h"

namespace qorThemes {

namespace {

bool g_themed = false;

}  // namespace

bool InstallScrollBarHooks()
{
    return true;
}

bool RemoveScrollBarHooks()
{
    return true;
}

void UseNativeScrollBars()
{
    g_themed = false;
}

void UseThemedScrollBars()
{
    g_themed = true;
}

bool AreThemedScrollBarsInUse()
{
    return g_themed;
}

}  // namespace qorThemes
