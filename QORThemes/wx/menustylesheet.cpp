#include "QORThemes/wx/menustylesheet.h"

#include <sstream>

#include <gtk/gtk.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"

namespace qorThemes {

namespace {

std::string Hex(const ThemeColor& color)
{
    return color.color.ToString();
}

// The program's own provider, over the desktop theme's rules.
struct Installed {
    GtkCssProvider* provider = nullptr;
    std::string sheet;
};

Installed& GetInstalled()
{
    static Installed installed;
    return installed;
}

void Remove(Installed& installed)
{
    if (installed.provider == nullptr)
        return;
    if (GdkScreen* screen = gdk_screen_get_default())
        gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(installed.provider));
    g_object_unref(installed.provider);
    installed.provider = nullptr;
    installed.sheet.clear();
}

}  // namespace

std::string MakeMenuStyleSheet(const WindowColors& c, int scale)
{
    const auto px = [scale](int pixels) { return std::to_string(pixels * scale / 100) + "px"; };
    std::ostringstream css;
    // The bar: one colour, the open item highlighted without a frame.
    css << "menubar { background-image: none; background-color: " << c.menuBarBackgroundGradient.finish.ToString()
        << "; border: none; box-shadow: none; }\n"
        << "menubar > menuitem { color: " << Hex(c.menuTopLevelText) << "; padding: " << px(2) << " " << px(6)
        << "; border: none; }\n"
        << "menubar > menuitem:hover { background-color: " << Hex(c.menuTopLevelBackgroundActive) << "; color: "
        << Hex(c.menuTopLevelTextActive) << "; box-shadow: none; }\n"
        << "menubar > menuitem:disabled { color: " << Hex(c.menuTopLevelTextDisabled) << "; }\n";
    // Popup menus framed in the menu border colour.
    css << "menu, .menu, .context-menu { background-image: none; background-color: " << Hex(c.menuBackground)
        << "; color: " << Hex(c.menuText) << "; border: 1px solid " << Hex(c.menuBorder) << "; padding: 0; }\n"
        << "menu menuitem { color: " << Hex(c.menuText) << "; background-color: " << Hex(c.menuBackground)
        << "; border: 1px solid " << Hex(c.menuBackground) << "; min-height: " << px(20) << "; padding: 0 " << px(6)
        << "; }\n"
        << "menu menuitem:hover { background-color: " << Hex(c.menuItemBackgroundHighlight) << "; color: "
        << Hex(c.menuItemTextHighlight) << "; border-color: " << Hex(c.menuItemBorderHighlight) << "; }\n"
        << "menu menuitem:disabled, menu menuitem:disabled:hover { color: " << Hex(c.menuTextDisabled)
        << "; background-color: " << Hex(c.menuBackground) << "; border-color: " << Hex(c.menuBackground) << "; }\n"
        << "menu menuitem:disabled label, menu menuitem:disabled accelerator { color: " << Hex(c.menuTextDisabled)
        << "; }\n"
        << "menu separator { background-color: " << Hex(c.menuSeparator) << "; min-height: 1px; margin: " << px(3)
        << " 0; }\n"
        << "menu menuitem arrow { color: inherit; min-width: " << px(6) << "; min-height: " << px(6) << "; }\n";
    // Marks: a black sign in a framed box.
    css << "menu menuitem check, menu menuitem radio { color: #000000; background-image: none; background-color: "
        << Hex(c.menuItemCheckedBackground) << "; border: 1px solid " << Hex(c.menuItemCheckedBorder)
        << "; min-width: " << px(11) << "; min-height: " << px(11) << "; }\n"
        << "menu menuitem:hover check, menu menuitem:hover radio { background-color: "
        << Hex(c.menuItemCheckedBackgroundHighlight) << "; border-color: " << Hex(c.menuItemCheckedBorderHighlight)
        << "; }\n";
    return css.str();
}

void UpdateMenuStyleSheet()
{
    Installed& installed = GetInstalled();
    Theme* theme = ThemeLibrary::Get() ? ThemeLibrary::Get()->GetCurrentTheme() : nullptr;
    GdkScreen* screen = gdk_screen_get_default();
    if (theme == nullptr || IsSystemColorThemeActive() || screen == nullptr) {
        Remove(installed);
        return;
    }
    std::string sheet = MakeMenuStyleSheet(theme->windowColors, GetDpiScalePercent());
    if (installed.provider != nullptr && sheet == installed.sheet)
        return;
    Remove(installed);
    installed.provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(installed.provider, sheet.data(), static_cast<gssize>(sheet.size()), nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(installed.provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    installed.sheet = std::move(sheet);
}

const std::string& GetInstalledMenuStyleSheet()
{
    return GetInstalled().sheet;
}

}  // namespace qorThemes
