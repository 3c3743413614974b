#include "QORThemes/wx/menustylesheet.h"

#include <sstream>

#include <gtk/gtk.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/readabletext.h"
#include "QORThemes/theme_library.h"

namespace qorThemes {

namespace {

std::string Hex(const ThemeColor& color)
{
    return color.color.ToString();
}

// A mark's sign: black, or white where black would not read on its box.
std::string SignOn(const ThemeColor& box)
{
    return ReadableTextOn(box.color, Color(0, 0, 0)).ToString();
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

void ForgetSizes(GtkWidget* widget, gpointer)
{
    gtk_widget_queue_resize(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), ForgetSizes, nullptr);
}

// A closed menu keeps the sizes its items had under the sheet before, and
// would open at that size under the new one: too short, with scroll arrows
// and items out of reach. Every closed menu forgets them.
void ForgetClosedMenuSizes()
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next) {
        GtkWidget* window = GTK_WIDGET(each->data);
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (child != nullptr && GTK_IS_MENU(child) && !gtk_widget_get_visible(window))
            ForgetSizes(window, nullptr);
    }
    g_list_free(windows);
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
    // Popup menus framed in the menu border colour, with a gutter for the
    // marks whose edge is a line in the separator colour. Items are clear,
    // so the line runs down the whole menu; a selected item draws it again
    // over its own background.
    const int gutter = scale * 30 / 100 - scale * 5 / 100;
    const int itemHeight = 20 * scale / 100;
    const auto gutterLine = [&](int at) {
        return "linear-gradient(to right, transparent " + std::to_string(at) + "px, " + Hex(c.menuSeparator) + " " +
               std::to_string(at) + "px, " + Hex(c.menuSeparator) + " " + std::to_string(at + 1) +
               "px, transparent " + std::to_string(at + 1) + "px)";
    };
    // The text begins after the gutter and a gap of two spaces.
    const int textStart = scale * 30 / 100 + 8 * scale / 100;
    css << "menu, .menu, .context-menu { background-color: " << Hex(c.menuBackground)
        << "; background-image: " << gutterLine(gutter) << "; color: " << Hex(c.menuText)
        << "; border: 1px solid " << Hex(c.menuBorder) << "; padding: 0; }\n"
        << "menu menuitem { color: " << Hex(c.menuText)
        << "; background-color: transparent; background-image: none; border: 1px solid transparent; min-height: "
        << px(20) << "; padding: 0 " << px(6) << " 0 " << textStart - 1 << "px; }\n"
        << "menu menuitem:hover { background-color: " << Hex(c.menuItemBackgroundHighlight)
        << "; background-image: " << gutterLine(gutter) << "; background-origin: border-box; color: "
        << Hex(c.menuItemTextHighlight) << "; border-color: " << Hex(c.menuItemBorderHighlight) << "; }\n"
        << "menu menuitem:disabled, menu menuitem:disabled:hover { color: " << Hex(c.menuTextDisabled)
        << "; background-color: transparent; border-color: transparent; }\n"
        << "menu menuitem:disabled label, menu menuitem:disabled accelerator { color: " << Hex(c.menuTextDisabled)
        << "; }\n"
        << "menu separator { background-color: " << Hex(c.menuSeparator) << "; min-height: 1px; margin: " << px(3)
        << " 0; }\n"
        << "menu menuitem arrow { color: inherit; min-width: " << px(6) << "; min-height: " << px(6) << "; }\n";
    // Marks: a sign that reads on its framed box, which fills the gutter from 4
    // pixels on and leaves 2 above and below; the box is pulled back from
    // the text into the gutter, so that it takes no room of its own. A menu
    // without a mark of its own measures one on an item outside any menu and
    // keeps that room before its texts: the rule matches that item too.
    const int boxWidth = gutter - 4 - 2;
    const int pullBack = textStart - 4;
    css << "menuitem check, menuitem radio { background-image: none; "
           "background-color: transparent; border: 1px solid transparent; min-width: "
        << boxWidth << "px; min-height: " << itemHeight - 4 - 2 << "px; margin: 0 " << pullBack - boxWidth - 2
        << "px 0 -" << pullBack << "px; }\n"
        << "menu menuitem check:checked, menu menuitem radio:checked { color: " << SignOn(c.menuItemCheckedBackground)
        << "; background-color: " << Hex(c.menuItemCheckedBackground) << "; border-color: "
        << Hex(c.menuItemCheckedBorder) << "; }\n"
        << "menu menuitem:hover check:checked, menu menuitem:hover radio:checked { color: "
        << SignOn(c.menuItemCheckedBackgroundHighlight) << "; background-color: "
        << Hex(c.menuItemCheckedBackgroundHighlight) << "; border-color: " << Hex(c.menuItemCheckedBorderHighlight)
        << "; }\n";
    return css.str();
}

void UpdateMenuStyleSheet()
{
    Installed& installed = GetInstalled();
    Theme* theme = ThemeLibrary::Get() ? ThemeLibrary::Get()->GetCurrentTheme() : nullptr;
    GdkScreen* screen = gdk_screen_get_default();
    // None under the desktop's colours.
    std::string sheet;
    if (theme != nullptr && !IsSystemColorThemeActive() && screen != nullptr)
        sheet = MakeMenuStyleSheet(theme->windowColors, GetDpiScalePercent());
    if (sheet == installed.sheet)
        return;
    Remove(installed);
    if (!sheet.empty()) {
        installed.provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(installed.provider, sheet.data(), static_cast<gssize>(sheet.size()), nullptr);
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(installed.provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        installed.sheet = std::move(sheet);
    }
    ForgetClosedMenuSizes();
}

const std::string& GetInstalledMenuStyleSheet()
{
    return GetInstalled().sheet;
}

}  // namespace qorThemes
