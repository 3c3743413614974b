#include "QORThemes/systemcolors.h"

namespace qorThemes {

namespace {

SystemColors NeutralColors()
{
    return SystemColors{Color(240, 240, 240), Color(109, 109, 109), Color(0, 120, 215)};
}

SystemColorProvider g_provider = nullptr;

}  // namespace

void SetSystemColorProvider(SystemColorProvider provider)
{
    g_provider = provider;
}

SystemColors ReadSystemColors()
{
    return g_provider != nullptr ? g_provider() : NeutralColors();
}

}  // namespace qorThemes
