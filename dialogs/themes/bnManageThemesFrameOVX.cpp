/*
 * Connects the general theme manager window to this program. The overrides pass the base class's
 * requests on: refreshes to the main frame through m_host, folder questions to ThemeFolders, and
 * the theme name and window position to ovConfig.
 */
#include "dialogs/themes/bnManageThemesFrameOVX.h"

#include <wx/iconbndl.h>

#include "QORThemes/wx/appimagelists.h"
#include "config/ovConfig.h"
#include "dialogs/themes/ThemeFolders.h"
#include "dialogs/themes/ThemeManagerHost.h"

bool bnManageThemesFrameOVX::Create(wxWindow* parent, int initialCategory, wxWindowID id, const wxString& title,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    // The base class has to create the window first, since the icons are set on it; on failure
    // nothing more is done.
    if (!bnManageThemesFrame::Create(parent, initialCategory, id, title, pos, size, style))
        return false;
    wxIconBundle icons;
    for (const auto get : {GetAppIconExtraLarge, GetAppIconLarge, GetAppIconMedium, GetAppIconSmall}) {
        wxIcon icon;
        get(icon, kAppIconImageIndex, 0);
        // An image that did not load is skipped, so the bundle may hold fewer than four sizes.
        if (icon.IsOk())
            icons.AddIcon(icon);
    }
    SetIcons(icons);
    return true;
}

void bnManageThemesFrameOVX::RefreshApplicationTheme()
{
    m_host.RefreshLayout();
}

void bnManageThemesFrameOVX::RefreshThemesMenu()
{
    m_host.AddThemesToMenuBar();
}

wxString bnManageThemesFrameOVX::GetDefaultThemeFolder()
{
    // The "::" selects the free function; without it the method would call itself endlessly.
    return ::GetDefaultThemeFolder();
}

wxString bnManageThemesFrameOVX::GetCustomThemeFolder()
{
    return ::GetCustomThemeFolder();
}

void bnManageThemesFrameOVX::SetSelectedThemeName(const wxString& name)
{
    ovConfig::Get()->SetSelectedTheme(name);
}

qorThemes::ThemeManagerModel::Rect bnManageThemesFrameOVX::LoadWindowPosition()
{
    // The settings and the theme library have separate rectangle types, so the fields are copied
    // across one by one.
    const ovConfigRect stored = ovConfig::Get()->GetThemeManagerDialogPosition();
    return {stored.x, stored.y, stored.width, stored.height};
}

void bnManageThemesFrameOVX::SaveWindowPosition(const qorThemes::ThemeManagerModel::Rect& rect)
{
    ovConfig::Get()->SetThemeManagerDialogPosition({rect.x, rect.y, rect.width, rect.height});
}
