/*
 * Draws the marks that open and close a tree's folders, recoloured where the desktop's colour
 * would not read. DrawTreeItemButton rebuilds the desktop's expander style, takes its colour and
 * compares it with the readable one for the tree's background. When they are equal the replaced
 * renderer draws; otherwise a style sheet with the readable colour is laid over the style for that
 * one drawing. The sheet is shared by all marks, while the style is built anew for each call.
 */
#include "QORThemes/wx/themedtreerenderer.h"

#include <string>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include "QORThemes/readabletext.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

// The desktop's style of a tree's expander in `state`, as the toolkit's own
// renderer builds it: a tree view, then its expander node.
class ExpanderStyle {
public:
    ExpanderStyle(int scale, GtkStateFlags state)
    {
        GtkWidgetPath* path = gtk_widget_path_new();
        gtk_widget_path_append_type(path, GTK_TYPE_TREE_VIEW);
        gtk_widget_path_iter_set_object_name(path, -1, "treeview");
        gtk_widget_path_iter_add_class(path, -1, "view");
        // The context takes a copy of the path, so the same path can be extended below for the
        // expander without changing the tree's context.
        m_tree = NewContext(path, nullptr, scale);
        // The expander is a style node without a widget class of its own, hence no type; the
        // object name alone lets style rules match it.
        gtk_widget_path_append_type(path, G_TYPE_NONE);
        gtk_widget_path_iter_set_object_name(path, -1, "expander");
        m_expander = NewContext(path, m_tree, scale);
        gtk_widget_path_unref(path);
        // Set before Colour is called, which reads the colour for the context's current state.
        gtk_style_context_set_state(m_expander, state);
    }
    ~ExpanderStyle()
    {
        g_object_unref(m_expander);
        g_object_unref(m_tree);
    }
    ExpanderStyle(const ExpanderStyle&) = delete;
    ExpanderStyle& operator=(const ExpanderStyle&) = delete;

    GtkStyleContext* Context() const { return m_expander; }

    Color Colour() const
    {
        GdkRGBA rgba;
        gtk_style_context_get_color(m_expander, gtk_style_context_get_state(m_expander), &rgba);
        // Maps 0..1 to 0..255; the added half rounds to nearest, so 0.5 gives 128 where plain
        // truncation would give 127.
        const auto channel = [](double value) { return static_cast<unsigned char>(value * 255 + 0.5); };
        return Color(channel(rgba.red), channel(rgba.green), channel(rgba.blue));
    }

private:
    static GtkStyleContext* NewContext(GtkWidgetPath* path, GtkStyleContext* parent, int scale)
    {
        GtkStyleContext* context = gtk_style_context_new();
        gtk_style_context_set_path(context, path);
        if (parent != nullptr)
            gtk_style_context_set_parent(context, parent);
        gtk_style_context_set_scale(context, scale);
        return context;
    }

    GtkStyleContext* m_tree = nullptr;
    GtkStyleContext* m_expander = nullptr;
};

// The style sheet that gives a mark its colour; kept for the program's
// life and loaded again only when the colour changes.
GtkCssProvider* MarkColourSheet(const Color& colour)
{
    static GtkCssProvider* const sheet = gtk_css_provider_new();
    static std::string loaded;
    const std::string rule = "* { color: " + colour.ToString() + "; }";
    // Parsing a sheet at each mark would be wasteful, as the marks of one tree share a background.
    // Loading replaces the earlier rule, so the sheet holds one colour at a time.
    if (rule != loaded) {
        gtk_css_provider_load_from_data(sheet, rule.c_str(), -1, nullptr);
        loaded = rule;
    }
    return sheet;
}

}  // namespace

void ThemedTreeRenderer::Install()
{
    // The renderer it replaces serves on inside it: kept for the program's
    // life.
    static const wxRendererNative* const replaced =
        wxRendererNative::Set(new ThemedTreeRenderer(wxRendererNative::Get()));
    (void)replaced;
}

void ThemedTreeRenderer::DrawTreeItemButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags)
{
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    // GTK draws through cairo, so without a graphics context there is nothing to render on and the
    // replaced renderer takes over.
    cairo_t* cairo = graphics != nullptr ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
    if (win == nullptr || cairo == nullptr) {
        wxDelegateRendererNative::DrawTreeItemButton(win, dc, rect, flags);
        return;
    }
    // In GTK an open expander is the checked state and one under the mouse is prelight; the flags
    // combine, so an open mark can be both.
    int state = (flags & wxCONTROL_EXPANDED) ? GTK_STATE_FLAG_CHECKED : GTK_STATE_FLAG_NORMAL;
    if (flags & wxCONTROL_CURRENT)
        state |= GTK_STATE_FLAG_PRELIGHT;
    // The style takes whole scales only: a factor of 1.5 becomes 1.
    ExpanderStyle style(static_cast<int>(dc.GetContentScaleFactor()), static_cast<GtkStateFlags>(state));
    const Color desktop = style.Colour();
    const Color readable = ReadableTextOn(ColorFromWxColour(win->GetBackgroundColour()), desktop);
    if (readable == desktop) {
        wxDelegateRendererNative::DrawTreeItemButton(win, dc, rect, flags);
        return;
    }
    GtkStyleProvider* sheet = GTK_STYLE_PROVIDER(MarkColourSheet(readable));
    // Application priority ranks above the desktop theme's own rules, so even the broad "*"
    // selector wins the colour.
    gtk_style_context_add_provider(style.Context(), sheet, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // Right to left, the toolkit's trees give the mark's right edge.
    const int x = win->GetLayoutDirection() == wxLayout_RightToLeft ? rect.x - rect.width : rect.x;
    gtk_render_expander(style.Context(), cairo, x, rect.y, rect.width, rect.height);
    gtk_style_context_remove_provider(style.Context(), sheet);
}

}  // namespace qorThemes
