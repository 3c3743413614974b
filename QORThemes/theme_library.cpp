#include "QORThemes/theme_library.h"

#include <wx/settings.h>

#include "QORThemes/themehost.h"

namespace qorThemes {

const char* const kSystemColorThemeName = "Slate";

namespace {

std::unique_ptr<ThemeLibrary> g_library;

Color FromSystem(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return Color(colour.Red(), colour.Green(), colour.Blue());
}

std::unique_ptr<Theme> MakeSystemColorTheme()
{
    auto theme = std::make_unique<Theme>();
    theme->useSystemColors = true;
    theme->windowColors.matchedStringText.background = FromSystem(wxSYS_COLOUR_HIGHLIGHT);
    theme->windowColors.matchedStringText.foreground = FromSystem(wxSYS_COLOUR_HIGHLIGHTTEXT);
    return theme;
}

}  // namespace

void ThemeLibrary::Init(int hostKind)
{
    GetThemeHost().kind = hostKind;
    if (!g_library)
        g_library = std::make_unique<ThemeLibrary>();
}

void ThemeLibrary::Done()
{
    g_library.reset();
}

ThemeLibrary* ThemeLibrary::Get()
{
    return g_library.get();
}

void ThemeLibrary::InitDefaultThemes(const std::string& selectedName)
{
    const iterator added = AddTheme(kSystemColorThemeName, MakeSystemColorTheme(), false);
    if (m_current == end() || selectedName == kSystemColorThemeName)
        m_current = added;
}

ThemeLibrary::iterator ThemeLibrary::AddTheme(const std::string& name, std::unique_ptr<Theme> theme,
                                              bool makeCurrent)
{
    auto entry = std::make_unique<ThemeLibraryEntry>();
    entry->name = name;
    entry->useSystemColors = theme->useSystemColors;
    entry->theme_ = std::move(theme);
    const iterator added = m_entries.insert(m_entries.end(), std::move(entry));
    if (makeCurrent)
        m_current = added;
    return added;
}

Theme* ThemeLibrary::GetCurrentTheme()
{
    return m_current == end() ? nullptr : (*m_current)->theme_.get();
}

void ThemeLibrary::Clear()
{
    m_entries.clear();
    m_current = m_entries.end();
}

bool IsSystemColorThemeActive()
{
    ThemeLibrary* library = ThemeLibrary::Get();
    const Theme* theme = library != nullptr ? library->GetCurrentTheme() : nullptr;
    return theme == nullptr || theme->useSystemColors;
}

void LoadDefaultThemeOverrides(const wxString& /*folder*/) {}

void LoadCustomThemes(const wxString& /*folder*/) {}

}  // namespace qorThemes
